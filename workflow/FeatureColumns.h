#pragma once
// The feature columns of the inspection options window: which calculation each of the 25
// columns shows, and how each zone's check box starts.
#include "foundation/ZoneState.h"
#include "workflow/InspOptionsModel.h"

namespace zantrel {

// Headings lbl(1 .. 25) in catalogue order from the zones' offers and their flavor files'
// LABEL1/LABEL2 lines; sets maxCalcs and the heading frame's caption.
void AssignFeatureColumns(InspOptionsModel& model, const Zones& zones);
// Visibility, enabled state and tick of every zone's boxes from the zone's flavor and the
// settings FEATURE_SEL, FEATURE_CHECKALL, <code>_SEL, <code> and <code>_<flavor>.
void InitFeatureBoxes(InspOptionsModel& model, const Zones& zones);

}  // namespace zantrel
