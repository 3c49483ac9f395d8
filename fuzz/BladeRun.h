#pragma once
// A fuzz run with a zone working on part "P1" and its folder in the blades folder.
#include <string>

#include "bladefiles/BladeContext.h"
#include "foundation/ZoneState.h"
#include "fuzz/FuzzSupport.h"

namespace zantrel::fuzz {

struct BladeRun {
  explicit BladeRun(std::vector<std::string> answers = {}) : run(std::move(answers)) {
    zones.gzone = 1;
    zones.Current().PartNo = "P1";
    zones.Current().NomName = "P1";
    zones.Current().TolName = "P1";
  }
  std::string Part(const std::string& name, const std::string& bytes) {
    return run.Write("blades/P1/" + name, bytes).string();
  }
  ZoneState& Zone() { return zones.Current(); }

  Run run;
  Zones zones;
  BladeContext blade{zones};
};

}  // namespace zantrel::fuzz
