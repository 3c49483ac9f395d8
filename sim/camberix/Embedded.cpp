/*
 * Keeps the help text and the sample part as null-terminated lists of text pieces from the
 * included data. WriteSample writes the sample's nominal, tolerance and flavor files, reads the
 * nominal back with ReadNominal, and generates a measured report from it whose header names those
 * three files.
 */
#include "sim/camberix/Embedded.h"

#include <filesystem>

#include "foundation/TextFile.h"
#include "sim/camberix/SampleReport.h"

namespace zantrel::camberix {

namespace {

#include "CamberixData.inc"

// The list ends with a null pointer; pieces are joined with nothing in between.
std::string Join(const char* const* pieces) {
  std::string text;
  for (; *pieces; ++pieces) text += *pieces;
  return text;
}

}  // namespace

std::string HelpText() {
  return Join(kHelp);
}

bool WriteSample(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  try {
    fs::create_directories(NativePath(folder));
    const std::string nominalPath = JoinPath(folder, "Sample.nom");
    const std::string tolerancePath = JoinPath(folder, "Sample.tol");
    const std::string flavorPath = JoinPath(folder, "Sample.flv");
    const std::string nominalText = Join(kSampleNominal);
    WriteAll(NativePath(nominalPath), nominalText);
    WriteAll(NativePath(tolerancePath), Join(kSampleTolerance));
    WriteAll(NativePath(flavorPath), Join(kSampleFlavor));
    // The report is generated from the nominal as the analysis will parse it, not from the raw
    // text.
    auto nominal = ReadNominal(nominalPath, error);
    if (!nominal) return false;
    ReportFields fields{flavorPath,
                        "Sample",
                        "01/02/26 08:30:00",
                        nominalPath,
                        tolerancePath,
                        0.02,
                        {"SERNO=SAMPLE-001", "OPERATION=Final_Inspection", "PARTCOUNT=1"}};
    // A blade a little off: shifted, turned and wavy, so the report shows values out.
    const ScanShape shape{0.002, -0.001, 0.05, 0.001};
    WriteAll(NativePath(JoinPath(folder, "Sample.rpt")),
             SampleReportText(*nominal, fields, 200, shape));
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace zantrel::camberix
