// Nominal files read section by section into blade.txt: the file (".nom", or ".ua" when the
// last byte is odd), then the tolerance file it is verified against.
#include "bladefiles/NominalFile.h"
#include "bladefiles/ToleranceFile.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  const bool ua = size > 0 && (data[size - 1] & 1);
  fuzz::BladeRun run;
  const std::string nominal = run.Part(ua ? "P1.ua" : "P1.nom", parts[0]);
  run.Part(ua ? "P1.te" : "P1.tol", parts[1]);
  run.Zone().Flavor = "F";
  run.Zone().NomExt = ua ? ".ua" : ".nom";
  run.Zone().TolExt = ua ? ".te" : ".tol";
  SectionSet(run.blade);
  if (ua) {
    ReadUAfile(run.blade, nominal);
  } else {
    ReadNOMfile3(run.blade, nominal, true);
    ReadNOMfile3(run.blade, nominal, false);
  }
  return 0;
}
