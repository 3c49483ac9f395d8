/*
 * Finds a part's rotor file, presets a zone's blade list from it, and runs the blade selection
 * window. PresetRotorBlades adds the file's numeric lines to the zone's MbrBlades when the MBR
 * setting is "1". MbrSelection::Form_Load builds one entry per file line for gzone, and lines that
 * are not whole numbers can never be selected. The click handlers only change selection flags.
 * cmdOK_Click writes the chosen texts to the zone from Zones::Current().
 */
#include "workflow/Rotors.h"

#include <algorithm>
#include <climits>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "workflow/SettingValue.h"

namespace zantrel {

namespace {

// Nullopt when the part gives no safe folder name or the file is absent; otherwise the lines as
// getaFile reads them.
std::optional<std::vector<std::string>> RotorLines(const BladeContext& blade, int zone) {
  auto path = RotorFile(blade, zone);
  if (!path || !FileExists(*path, true)) return std::nullopt;
  return getaFile(NativePath(*path));
}

// Digits only, and within the range of a blade number the run can hold.
bool WholeNumber(const std::string& text) {
  // Trimmed first, so " 12 " counts. The range check rejects a digit string beyond INT_MAX, such
  // as 3000000000.
  const std::string t = Trim(text);
  return !t.empty() &&
         std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) &&
         ToWholeNumber(t, 0, INT_MAX).has_value();
}

}  // namespace

std::optional<std::string> RotorFile(const BladeContext& blade, int zone) {
  const std::string part = Trim(blade.zones.Zone(zone).PartNo);
  // Part text that SafeFolderName rejects yields no path at all instead of one joined outside the
  // blades folder.
  if (!SafeFolderName(part)) return std::nullopt;
  return JoinPath(JoinPath(blade.localBlades, part), part + ".mbr");
}

void PresetRotorBlades(BladeContext& blade, int zone) {
  // Only a trimmed value of exactly "1" turns the preset on; "ON" or "2" leaves the blades
  // untouched.
  if (Trim(Setting("MBR")) != "1") return;
  auto lines = RotorLines(blade, zone);
  if (!lines) return;
  NameList& blades = blade.zones.Zone(zone).MbrBlades;
  // An absent list is created empty, but an existing list is appended to, so calling this twice
  // lists each blade twice.
  if (!blades) blades.emplace();
  // The blades as the file numbers them, as a choice in the window would give them: a file that
  // skips numbers must not make the run measure blades it does not list.
  for (const std::string& line : *lines) {
    if (WholeNumber(line)) {
      blades->push_back(Trim(line));
    } else {
      DebugLog("cmdGo_Click: rotor file line " + Trim(line) + " is not a blade number, skipped", 0);
    }
  }
}

void MbrSelection::Form_Load() {
  lstBlades.clear();
  const int zone = blade_.zones.gzone;
  const NameList& current = blade_.zones.Zone(zone).MbrBlades;
  // With no current blades, every selectable line starts selected. With current {"2"} and file
  // lines "1", "2", "x", only "2" starts selected, and "x" never can be.
  const bool preselect = current && !current->empty();
  for (const std::string& line : RotorLines(blade_, zone).value_or(std::vector<std::string>{})) {
    Entry entry;
    entry.text = Trim(line);
    entry.selectable = WholeNumber(entry.text);
    if (!entry.selectable) {
      DebugLog(
          "frmMBR: rotor file line " + entry.text + " is not a blade number and cannot be chosen",
          0);
    }
    // Stored blades are trimmed before comparing, so " 2" matches the line "2".
    const bool inList =
        preselect && std::any_of(current->begin(), current->end(),
                                 [&](const std::string& b) { return Trim(b) == entry.text; });
    entry.selected = entry.selectable && (!preselect || inList);
    lstBlades.push_back(entry);
  }
  open = true;
}

void MbrSelection::cmdAll_Click() {
  // Unselectable entries stay unselected.
  for (Entry& entry : lstBlades) entry.selected = entry.selectable;
}

void MbrSelection::cmdNone_Click() {
  for (Entry& entry : lstBlades) entry.selected = false;
}

void MbrSelection::Select(int entry, bool selected) {
  // An index outside the list is ignored, and asking to select an unselectable entry leaves it
  // unselected.
  if (entry < 0 || entry >= static_cast<int>(lstBlades.size())) return;
  lstBlades[entry].selected = selected && lstBlades[entry].selectable;
}

void MbrSelection::cmdOK_Click() {
  std::vector<std::string> chosen;
  for (const Entry& entry : lstBlades)
    if (entry.selected && entry.selectable) chosen.push_back(entry.text);
  NameList& blades = blade_.zones.Current().MbrBlades;
  // An empty choice leaves the zone with no list rather than an empty one. The next Form_Load
  // treats both the same way and preselects all.
  if (chosen.empty()) {
    blades.reset();
  } else {
    blades = chosen;
  }
  open = false;
}

// Neither lstBlades nor the zone's blades change.
void MbrSelection::cmdCancel_Click() {
  open = false;
}

}  // namespace zantrel
