#pragma once
// The inspection options under their earlier name, for the readers that only need the boxes.
#include "workflow/InspOptionsModel.h"

namespace zantrel {

using InspOptions = InspOptionsModel;

}  // namespace zantrel
