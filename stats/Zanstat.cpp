/*
 * Parses zanstat's command line into a Job and builds the Measurement for the analysis and host
 * forms. An analysis measurement joins the report's head with the values CSV and is named by the
 * report file's stem. A host measurement takes the header's details only when its serial agrees
 * with the routine's. Otherwise it is built from the given part and serial and the current time.
 */
#include "stats/Zanstat.h"

#include <chrono>
#include <filesystem>

#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel::stats {

std::string UsageText() {
  return "zanstat: stores results in the statistics database\n"
         "  zanstat --analysis <report.rpt> <values.csv>   the analysis of a report\n"
         "  zanstat --host <Header.txt> <dimension>...     dimensions of the host's routine\n"
         "  zanstat --flush                                write the spooled results\n"
         "  zanstat --window [<part> [<operation>]]        the statistics window\n"
         "Settings (zantrel.ini beside the program): StatsDatabase, StatsServer, StatsPassword,\n"
         "StatsSpool.\n";
}

std::optional<Job> ParseJob(const std::vector<std::string>& args, std::string& error) {
  Job job;
  // No arguments, --help or -h return a default-constructed Job.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") return job;
  // Each form needs its exact argument count: --analysis two files, --host a header and at least
  // one dimension, --window at most part and operation, --flush none. Anything else is an error.
  if (args[0] == "--analysis" && args.size() == 3) {
    job.kind = Job::Kind::Analysis;
    job.report = args[1];
    job.values = args[2];
    return job;
  }
  if (args[0] == "--host" && args.size() >= 3) {
    job.kind = Job::Kind::Host;
    job.header = args[1];
    job.dimensions.assign(args.begin() + 2, args.end());
    return job;
  }
  if (args[0] == "--window" && args.size() <= 3) {
    job.kind = Job::Kind::Window;
    if (args.size() > 1) job.part = args[1];
    if (args.size() > 2) job.operation = args[2];
    return job;
  }
  if (args[0] == "--flush" && args.size() == 1) {
    job.kind = Job::Kind::Flush;
    return job;
  }
  error = "zanstat: the command line is not understood (--help lists the forms).";
  return std::nullopt;
}

std::string NowText() {
  // The time is formatted as mm/dd/yy hh:mm:ss and then converted by IsoDate; a text it cannot
  // convert gives empty.
  return IsoDate(FormatTime(std::chrono::system_clock::now(), "mm/dd/yy hh:mm:ss")).value_or("");
}

std::optional<Measurement> AnalysisMeasurement(const std::string& report,
                                               const std::string& valuesFile, std::string& error) {
  const auto head = ReadReportHead(NativePath(report), error);
  if (!head) return std::nullopt;
  const auto text = ReadAll(NativePath(valuesFile));
  if (!text) {
    error = "Cannot read the analysis values " + valuesFile + ".";
    return std::nullopt;
  }
  Measurement m;
  if (!ReadValuesCsv(*text, m.values, error)) {
    error = "The analysis values " + valuesFile + " are not understood: " + error + ".";
    return std::nullopt;
  }
  // The report's own name (part, computer and time): the same report analysed again, from
  // wherever, replaces its values.
  m.report = NativePath(report).stem().string();
  m.source = "analysis";
  Trace(m, *head, NowText());
  return m;
}

Measurement HostMeasurement(const std::optional<ReportTexts>& header, const std::string& partName,
                            const std::string& serial, std::vector<Value> values) {
  Measurement m;
  if (header) Trace(m, *header, NowText());
  // A header file left from another zone's run (its serial is not the routine's) tells
  // nothing about this one.
  if (header && !Trim(serial).empty() && m.serial != Underscore(Trim(serial))) m = Measurement();
  // Each field is filled from the arguments or the clock only when the header left it empty.
  if (m.part.empty()) m.part = Trim(partName);
  if (m.serial.empty()) m.serial = Trim(serial);
  if (m.measuredAt.empty()) m.measuredAt = NowText();
  m.source = "host";
  // One routine run: part, serial, rotor blade and time name it.
  m.report =
      m.part + " " + m.serial + (m.blade.empty() ? "" : " blade " + m.blade) + " " + m.measuredAt;
  m.values = std::move(values);
  return m;
}

}  // namespace zantrel::stats
