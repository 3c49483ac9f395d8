/*
 * Turns a statistics definition into a list field. loadStat parses the definition, chooses the
 * list file and passes it to PopList, which loads trimmed lines and shows the first one.
 * ValidateCombo then checks the list's text against its entries unless ValidateON is 0.
 */
#include "workflow/StatFields.h"

#include <algorithm>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "workflow/SettingValue.h"

namespace zantrel {

void loadStat(BladeContext& blade, Control& label, Control& list, const std::string& definition) {
  DebugLog("loadStat: Start: StatStr: " + definition, 7);
  const Words words = Tokenize(std::string_view(definition));
  // An empty definition leaves the label and list unchanged.
  if (words.empty()) {
    DebugLog("loadStat : End: Combo Name: " + list.name, 7);
    return;
  }
  list.tag = words[0];
  if (words.size() > 1) {
    std::string caption;
    // Words after the first are joined with single blanks. "OPER Operator name" gives tag "OPER",
    // caption "Operator name" and list file OPER.lst. A single word becomes both tag and caption.
    for (size_t i = 1; i < words.size(); ++i) caption += (i > 1 ? " " : "") + words[i];
    label.text = Trim(caption);
  } else {
    label.text = words[0];
  }
  // An out-of-range gzone is written back as 1 in the shared zone state, so later readers see zone
  // 1 too.
  if (blade.zones.gzone < 1 || blade.zones.gzone > kZones) blade.zones.gzone = 1;
  const std::string fileName = words[0] + ".lst";
  std::string path = JoinPath(Ctx().programFolder.string(), fileName);
  // A part's own list wins over the program folder's; a part number that names no folder inside
  // the blades folder has no list of its own.
  const std::string part = Trim(blade.Zone().PartNo);
  // The file name is checked as well as the part, since it comes from the definition text.
  if (!part.empty() && SafeFolderName(part) && SafeFolderName(fileName)) {
    const std::string own = JoinPath(JoinPath(blade.localBlades, part), fileName);
    if (FileExists(own, true)) path = own;
  }
  PopList(list, path);
  DebugLog("loadStat : End: Combo Name: " + list.name, 7);
}

void PopList(Control& list, const std::string& path) {
  // A missing file leaves both entries and text as they were; only the log line is written.
  if (FileExists(path, true)) {
    // Blanks around a value are no part of it: "Smith " in a list still matches "Smith".
    list.entries.clear();
    for (const std::string& line : getaFile(NativePath(path)).value_or(std::vector<std::string>{}))
      list.entries.push_back(Trim(line));
    // A file with no lines empties the entries but keeps the old text.
    if (!list.entries.empty()) list.text = list.entries.front();
  }
  DebugLog("PopList End: List: " + list.name + " File: " + path, 7);
}

bool ValidateCombo(const Control& list) {
  DebugLog("ValidateCombo: ComboBox validated: " + list.name, 7);
  const auto validate = SettingNumber("ValidateON");
  // Only a numeric ValidateON of 0 turns the check off; an absent or non-numeric value leaves it
  // on. A list with no entries accepts any text, including empty text.
  if ((validate && *validate == 0) || list.entries.empty()) return true;
  // The match is exact and case-sensitive, and list.text is not trimmed here.
  if (std::find(list.entries.begin(), list.entries.end(), list.text) != list.entries.end())
    return true;
  // An empty entry gets the "missing" message; a non-matching entry gets one that quotes the text.
  if (!list.text.empty()) {
    DebugLog(Translate("Data entered:") + " " + list.text + " " +
                 Translate("not found in data list).  Please re-enter") + ".",
             0, true);
  } else {
    DebugLog(Translate("Missing key data.  Please retry") + ".", 0, true);
  }
  return false;
}

}  // namespace zantrel
