// The blade lookup table: the table, then the part numbers looked up, one a line.
#include "bladefiles/BLookup.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::BladeRun run;
  run.run.Write("blade_lookup_table.txt", parts[0]);
  auto parts_asked = fuzz::Lines(parts[1]);
  if (parts_asked.empty()) parts_asked.push_back("P1");
  for (const std::string& part : parts_asked) {
    run.Zone().PartNo = part;
    run.Zone().Programs.reset();
    run.Zone().Flavor.clear();
    BLookup(run.blade);
  }
  PopulateBlades(run.blade);
  return 0;
}
