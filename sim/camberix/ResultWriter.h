#pragma once
// The analysis result as the inspector reads it (".cmm") and as statistics programs take it
// (".csv").
#include <string>
#include <vector>

#include "sim/camberix/Analysis.h"

namespace zantrel::camberix {

struct AnalysisResult {
  std::string reportPath;
  ReportHeader header;
  std::string units;       // of the nominal file
  std::string analysedAt;  // "mm/dd/yy hh:mm:ss"
  std::string radiusNote;  // how the probe radius was used
  std::vector<std::string> notComputed;
  std::vector<std::string> warnings;
  std::vector<SectionResult> sections;
};

// The text of the ".cmm" file, lines ended by CR LF.
std::string CmmText(const AnalysisResult& result);
// The text of the ".csv" file, one line per section and value.
std::string CsvText(const AnalysisResult& result);

// The deviation bar: the tolerance band between brackets, "|" at the nominal, "#" out to the
// deviation, "<<" or ">>" outside the band.
std::string Bar(double deviation, double plus, double minus);

}  // namespace zantrel::camberix
