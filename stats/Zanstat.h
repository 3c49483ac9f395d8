#pragma once
// The statistics program's command line and the measurements it builds from its two ways in:
//   zanstat --analysis <report.rpt> <values.csv>   the analysis program's result of a report;
//                                                  the values file is handed over (removed
//                                                  once the measurement is spooled)
//   zanstat --host <Header.txt> <dimension>...     a routine's end: the named dimensions of
//                                                  the host's active routine
//   zanstat --flush                                write what waits in the spool
//   zanstat --window [<part> [<operation>]]        the statistics window
#include <optional>
#include <string>
#include <vector>

#include "stats/Measurement.h"
#include "stats/ResultInput.h"

namespace zantrel::stats {

struct Job {
  enum class Kind { Analysis, Host, Flush, Window, Help } kind = Kind::Help;
  std::string report, values, header;
  std::vector<std::string> dimensions;
  std::string part, operation;  // the window's first choice
};

std::string UsageText();
// nullopt with the reason when the words make no job.
std::optional<Job> ParseJob(const std::vector<std::string>& args, std::string& error);

// Now, "YYYY-MM-DD HH:MM:SS".
std::string NowText();

// The analysis result of the report: traceability from its head, values from the values file;
// nullopt with the reason (naming the file) when either cannot be read.
std::optional<Measurement> AnalysisMeasurement(const std::string& report,
                                               const std::string& valuesFile, std::string& error);

// The host's values of one routine run: traceability from the header file when it was read,
// else from the routine's part name and serial number.
Measurement HostMeasurement(const std::optional<ReportTexts>& header, const std::string& partName,
                            const std::string& serial, std::vector<Value> values);

}  // namespace zantrel::stats
