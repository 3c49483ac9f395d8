// The points-file conversion: the points file, then the operator's answers, one a line.
#include "fuzz/FuzzSupport.h"
#include "geometry/ConvertPts.h"
#include "geometry/Progress.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Run run(fuzz::Lines(parts[1]));
  const auto file = run.Write("points.txt", parts[0]);
  MemoryProgress progress;
  ConvertPts2(file.string(), progress);
  return 0;
}
