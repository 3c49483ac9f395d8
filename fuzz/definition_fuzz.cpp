// A whole part as the console reads it for the generic routine: nominal, tolerance and
// definition files, the settings file, and the operator's answers (a ".pts" file without a
// ".nom" is converted first). The last byte chooses ".ua"/".nom", ".te"/".tol" and ".pts".
#include "bladefiles/BladeTxt.h"
#include "bladefiles/NominalFile.h"
#include "bladefiles/ToleranceFile.h"
#include "fuzz/BladeRun.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 5);
  const unsigned choice = size > 0 ? data[size - 1] : 0;
  fuzz::BladeRun run(fuzz::Lines(parts[4]));
  run.run.Write("zantrel.ini", parts[3]);
  run.Part((choice & 4) ? "P1.pts" : (choice & 1) ? "P1.ua" : "P1.nom", parts[0]);
  run.Part((choice & 2) ? "P1.te" : "P1.tol", parts[1]);
  run.Part("P1.def", parts[2]);
  run.Zone().Flavor = "F";
  if (!NomsExist(run.blade, "P1", "P1")) return 0;
  SectionSet(run.blade);
  WriteBladeTxt(run.blade, (choice & 8) != 0);
  return 0;
}
