// Flavor files, read for zone 1 (which may call out the lot plot) and for zone 2.
#include "bladefiles/FlavorFile.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BladeRun run;
  run.Part("F.flv", std::string(reinterpret_cast<const char*>(data), size));
  for (int zone : {1, 2}) {
    run.zones.gzone = zone;
    run.Zone().PartNo = "P1";
    run.Zone().Flavor = "F";
    parseFLV(run.blade);
  }
  return 0;
}
