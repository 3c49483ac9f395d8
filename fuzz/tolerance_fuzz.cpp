// Tolerance files (".tol", or ".te" when the last byte is odd) read into the zone's section
// table, narrowed by the operation's sections of the second part.
#include "bladefiles/ToleranceFile.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  const bool te = size > 0 && (data[size - 1] & 1);
  fuzz::BladeRun run;
  run.Part(te ? "P1.te" : "P1.tol", parts[0]);
  run.Zone().Flavor = "F";
  run.Zone().TolExt = te ? ".te" : ".tol";
  const auto sections = fuzz::Lines(parts[1]);
  if (!sections.empty()) run.Zone().OpSections = sections;
  SectionSet(run.blade);
  return 0;
}
