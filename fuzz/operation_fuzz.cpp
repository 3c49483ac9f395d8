// Operation files: the file, then the operations resolved, one a line (every operation of the
// file when none is named).
#include "bladefiles/BLookup.h"
#include "bladefiles/OperationFile.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::BladeRun run;
  const std::string path = run.Part("P1.op", parts[0]);
  auto operations = fuzz::Lines(parts[1]);
  const auto named = parseOP(path);
  if (operations.empty()) operations = named;
  for (const std::string& operation : operations) {
    run.Zone().Operation = operation;
    run.Zone().Programs.reset();
    run.Zone().Flavor.clear();
    cparseOP(run.blade);
  }
  BLookup(run.blade);
  return 0;
}
