#pragma once
// The inspection options window's serial fields cmbSN(zone), which the bar-code scan fills.
// The options window's model takes these over.
#include <array>

#include "foundation/ZoneState.h"
#include "workflow/Control.h"

namespace zantrel {

struct OptionsSerialFields {
  OptionsSerialFields() {
    for (int n = 1; n <= kZones; ++n) cmbSN[n] = Control(ArrayName("cmbSN", n));
  }
  std::array<Control, kZones + 1> cmbSN;  // entry 0 unused
};

}  // namespace zantrel
