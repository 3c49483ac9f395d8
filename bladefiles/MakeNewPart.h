#pragma once
// "Make New Part": a part folder in the configured blades folder with the nominal, tolerance and
// operation files the operator picks, each named after the part, converting a points file into a
// nominal file on the way.
#include <functional>
#include <string>

#include "geometry/Progress.h"

namespace zantrel {

// configuredBlades: the configured blades folder. progress: the conversion's window. refill:
// refills the part-number lists of every zone; it runs however the dialogs end.
void mnuMakePart(const std::string& configuredBlades, Progress& progress,
                 const std::function<void()>& refill);

}  // namespace zantrel
