/*
 * AssignFeatureColumns walks the calculation catalogue and gives each row that some zone offers
 * the next heading column. The heading text comes from the first zone offering that row, either
 * its offer or its flavor file's LABEL1/LABEL2 line, and its tag is the row's code.
 * InitFeatureBoxes reads those tags and maxCalcs, so it must run after AssignFeatureColumns. It
 * resets every zone's boxes, then enables and ticks them from the settings, with flavor-specific
 * keys overriding general ones.
 */
#include "workflow/FeatureColumns.h"

#include "workflow/SettingValue.h"

#include <algorithm>
#include <optional>
#include <string>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace {

// A settings value that is a number; text values are ignored.
std::optional<double> Number(std::string_view key) {
  return SettingNumber(key);
}

const char* Bool(bool value) {
  return value ? "True" : "False";
}

// The flavor's own keys: <code>_<flavor>, where a flavor named by its file ("QUENBY1.flv") is
// also reached by its name without the extension, the way the settings file speaks of it.
std::optional<double> FlavorValue(const std::string& code, const std::string& flavor) {
  // Example: code "TWIST", flavor " QUENBY1.flv " is trimmed; TWIST_QUENBY1 is read first, then
  // TWIST_QUENBY1.flv, which wins when both exist; a flavor without ".flv" tries only the exact
  // key.
  const std::string name = Trim(flavor);
  // A blank flavor has no keys of its own, so the caller keeps its general value.
  if (name.empty()) return std::nullopt;
  std::optional<double> value;
  if (EndsWithNoCase(name, ".flv")) value = Number(code + "_" + name.substr(0, name.size() - 4));
  if (auto exact = Number(code + "_" + name)) value = exact;
  return value;
}

// The rest of the first flavor line that holds the code and the word as whole words. A
// containment test would let "RELTWIST LABEL1 ..." name the TWIST column.
std::string HeadingLabel(const std::string& flavorFile, const std::string& code, const char* word) {
  if (flavorFile.empty()) return "";
  // A file that cannot be read counts as empty and yields no label.
  for (const std::string& line :
       getaFile(NativePath(flavorFile)).value_or(std::vector<std::string>{})) {
    const Words words = Tokenize(std::string_view(line));
    const auto has = [&](std::string_view w) {
      return std::find(words.begin(), words.end(), w) != words.end();
    };
    if (words.size() < 2 || !has(code) || !has(word)) continue;
    std::string label;
    // The label is the other words in their order, so "TWIST LABEL1 Blade Twist" gives "Blade
    // Twist"; every copy of the code and the word is dropped.
    for (const std::string& w : words)
      if (w != code && w != word) label += w + " ";
    // The first matching line wins; later lines are not read.
    return Trim(label);
  }
  return "";
}

}  // namespace

void AssignFeatureColumns(InspOptionsModel& model, const Zones& zones) {
  int columns = 0;
  // Column numbers never run ahead of row numbers, so heading r is hidden here before this row or
  // a later one can fill it again.
  for (int r = 1; r <= kCalcRows; ++r) {
    if (r <= kFeatureColumns) model.lbl[r].visible = false;
    int offering = 0;
    // The lowest-numbered zone that offers the row supplies the heading text and flavor file.
    for (int z = 1; z <= kZones && offering == 0; ++z) {
      if (!zones.Zone(z).CalcOffer[r].empty()) offering = z;
    }
    if (offering == 0) continue;
    ++columns;
    // Rows beyond the 25th are still counted, so maxCalcs can exceed 25. Example: rows 2, 5 and 9
    // offered give headings 1, 2 and 3 and maxCalcs 3.
    if (columns > kFeatureColumns) continue;
    const ZoneState& zone = zones.Zone(offering);
    const std::string& code = zones.calcTable.Code(r);
    Control& heading = model.lbl[columns];
    heading.text = zone.CalcOffer[r];
    // LABEL1 is read last, so it wins over LABEL2.
    for (const char* word : {"LABEL2", "LABEL1"}) {
      std::string label = HeadingLabel(zone.FlavorFile, code, word);
      if (!label.empty()) heading.text = label;
    }
    heading.visible = true;
    heading.tag = code;
  }
  // Unused headings lose any code left from an earlier assignment.
  for (int n = columns + 1; n <= kFeatureColumns; ++n) model.lbl[n].tag.clear();
  model.maxCalcs = columns;
  DebugLog("cmdGo: Max calcs: " + std::to_string(columns), 3);
  // "NONE" stays untranslated because SetInspPos compares the caption with exactly that text.
  model.framFeatSel0.text = columns > 0 ? Translate("Feature Selection") : "NONE";
}

void InitFeatureBoxes(InspOptionsModel& model, const Zones& zones) {
  std::string featureSel = Setting("FEATURE_SEL");
  // A blank FEATURE_SEL is read as "1", so the boxes are enabled by default.
  if (Trim(featureSel).empty()) featureSel = "1";
  const std::optional<double> featureNumber = ToDouble(Trim(featureSel));
  if (!featureNumber) {
    DebugLog("cmdGo: FEATURE_SEL value " + featureSel +
                 " is neither ON, OFF nor a number: the feature boxes stay enabled",
             0);
  }
  // Only a number that is exactly zero disables every box; an unreadable value or any other number
  // does not.
  const bool allDisabled = featureNumber && *featureNumber == 0;
  const bool checkAll = Number("FEATURE_CHECKALL").value_or(0) != 0;

  for (int z = 1; z <= kZones; ++z) {
    const ZoneState& zone = zones.Zone(z);
    // A zone without flavor calculations, whether null or empty, keeps all its boxes disabled and
    // unticked, though the boxes up to maxCalcs are still visible.
    const bool hasCalcs = zone.FlavorCalcs && !zone.FlavorCalcs->empty();
    for (int n = 1; n <= kFeatureColumns; ++n) {
      FeatureBox& box = model.Feature(z, n);
      // Every box is reset first, so nothing from an earlier call survives.
      box.enabled = false;
      box.visible = false;
      box.checked = false;
      if (n <= model.maxCalcs) {
        box.visible = true;
        box.tag = model.lbl[n].tag;
      } else {
        box.tag.clear();
      }
      const int r = zones.calcTable.Row(box.tag);
      // A box is enabled only when this zone itself offers the column's row; a column offered only
      // by another zone shows a visible but disabled box here.
      if (hasCalcs && n <= model.maxCalcs && r > 0 && !zone.CalcOffer[r].empty()) {
        box.enabled = true;
        // The disabling switches come after enabling; for ticks the last readable value wins, in
        // the order FEATURE_CHECKALL, <code>, then <code>_<flavor>. Example: CHECKALL 1, TWIST 0,
        // TWIST_QUENBY1 1 leaves the box ticked. Disabled boxes are still ticked this way.
        if (auto sel = Number(box.tag + "_SEL"); sel && *sel == 0) box.enabled = false;
        if (allDisabled) box.enabled = false;
        box.checked = checkAll;
        if (auto value = Number(box.tag)) box.checked = *value != 0;
        if (auto value = FlavorValue(box.tag, zone.Flavor)) box.checked = *value != 0;
      }
      DebugLog("chkFeat" + std::to_string(n) + "(" + std::to_string(z) + ") tag " + box.tag +
                   " in zone " + std::to_string(z) + " enabled is " + Bool(box.enabled) +
                   " and checked is " + (box.checked ? "1" : "0") + " and visible is " +
                   Bool(box.visible),
               3);
    }
  }
}

}  // namespace zantrel
