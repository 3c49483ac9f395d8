// The host's report of measured points (RTF or plain) read into sections; the second part's
// first line is the number of collections expected, its second the settings file.
#include "foundation/Format.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/Points.h"
#include "geometry/Progress.h"
#include "geometry/ReadPts.h"
#include "platform/rtf/RtfRichText.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  auto lines = fuzz::Lines(parts[1]);
  lines.resize(2);
  fuzz::Run run;
  run.Write("zantrel.ini", lines[1]);
  const auto report = run.Write("report.rtf", parts[0]);
  for (const std::string& line : fuzz::Lines(parts[0])) {
    PointValues values;
    try {
      Parseline(line, values);
    } catch (const PointConversionError&) {
    }
  }
  RtfRichText richText;
  MemoryProgress progress;
  const long expected = static_cast<long>(ToWholeNumber(lines[0]).value_or(1));
  readData(richText, report.string(), expected, progress);
  return 0;
}
