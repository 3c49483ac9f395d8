// Plain points text files from CAD exports and the host's generic export.
#include "fuzz/FuzzSupport.h"
#include "geometry/Points.h"
#include "geometry/nReadPts.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Run run;
  const auto file = run.Write("points.txt", std::string(reinterpret_cast<const char*>(data), size));
  ReadTXTBlade(file.string());
  return 0;
}
