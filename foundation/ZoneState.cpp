/*
 * Holds the per-zone section queries and the bounds-checked access to the zone records. Dropping a
 * zone clears its part and file names, then tells the observer, around which gzone is saved and
 * restored.
 */
#include "foundation/ZoneState.h"

#include <stdexcept>

#include "foundation/Debug.h"

namespace zantrel {

int ZoneState::SelectedCount() const {
  int count = 0;
  // Both bounds hold, so a SectionCount above kMaxSections never reads past the arrays, and a
  // count below 1 gives 0.
  for (int n = 1; n <= SectionCount && n <= kMaxSections; ++n) {
    if (SectionSelected[n]) ++count;
  }
  return count;
}

bool ZoneState::IsSectionSelected(const std::string& label) const {
  for (int n = 1; n <= SectionCount && n <= kMaxSections; ++n) {
    if (SectionSelected[n] && SectionName[n] == label) return true;
  }
  return false;
}

ZoneState& Zones::Zone(int zone) {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

const ZoneState& Zones::Zone(int zone) const {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

void Zones::DisZone(int zone) {
  DebugLog("DisZone disabling zone: " + std::to_string(zone), 0);
  DebugLog(
      "DisZone Start Zone is: " + std::to_string(zone) + " and gzone is: " + std::to_string(gzone),
      4);
  // Unlike Zone, a bad number here is logged and ignored instead of thrown.
  if (zone < 1 || zone > kZones) {
    DebugLog("DisZone: no such zone: " + std::to_string(zone), 0);
    return;
  }
  // Saved before the observer runs and written back after it, whatever the observer left in gzone.
  const int entry = gzone;
  ZoneState& z = zones_[zone];
  // Only these four fields are cleared; extensions, sections, flavor and name lists keep their
  // values.
  z.PartNo.clear();
  z.NomName.clear();
  z.TolName.clear();
  z.Operation.clear();
  // The windows re-arrange the options per zone, which moves gzone on the way.
  if (observer_ != nullptr) observer_->ZoneDisabled(zone);
  gzone = entry;
  DebugLog(
      "DisZone end Zone is: " + std::to_string(zone) + " and gzone is: " + std::to_string(gzone),
      4);
}

}  // namespace zantrel
