// The analysis stand-in's reader of the report file ".rpt", read in pieces of 1 to 64 bytes
// (the last byte) so lines are cut everywhere, and its point-line number reader.
#include "fuzz/FuzzSupport.h"
#include "sim/camberix/Report.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t piece = size > 0 ? data[size - 1] % 64 + 1 : 1;
  for (const std::string& line : fuzz::Lines(text)) {
    double numbers[8];
    camberix::ParseNumbers(line, numbers, 8);
  }
  fuzz::Run run({}, 0);
  const auto file = run.Write("report.rpt", text);
  for (bool fromFile : {false, true}) {
    camberix::ReportReader reader(piece);
    std::string error;
    if (!(fromFile ? reader.Open(file.string(), error) : reader.OpenText(text, error))) continue;
    camberix::MeasuredSection section;
    while (reader.Next(section, error)) section = {};
  }
  return 0;
}
