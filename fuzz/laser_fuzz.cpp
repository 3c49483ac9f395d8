// Laser section files: each part of the input is one SectionN.xyz; the last byte (and the
// number of parts) says how many collections are expected.
#include "fuzz/FuzzSupport.h"
#include "geometry/Points.h"
#include "geometry/Progress.h"
#include "geometry/ReadLaser.h"
#include "platform/rtf/RtfRichText.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 4);
  fuzz::Run run;
  long files = 0;
  for (const std::string& part : parts)
    if (!part.empty()) run.Write("Section" + std::to_string(++files) + ".xyz", part);
  long expected = 2 * files + (size > 0 ? data[size - 1] % 5 - 2 : 0);
  RtfRichText richText;
  MemoryProgress progress;
  readDataLaser(richText, "", expected, progress);
  return 0;
}
