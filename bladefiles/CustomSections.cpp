/*
 * Keeps the custom sections list in step with the current zone's section table. The table, indexed
 * from 1, holds the stored choice; lstSect, indexed from 0, is the working copy the operator
 * edits. The quick-choice buttons write to the table and then rebuild the list through
 * SectionUpdate, while Choose changes only the list. cmdOK_Click copies the list back into the
 * table, and Cancel rebuilds the list, dropping any edits. Construction registers the object as
 * the context's section observer, and every change ends in Changed, which calls the view's
 * listener when one is set.
 */
#include "bladefiles/CustomSections.h"

#include "bladefiles/ToleranceFile.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"

namespace zantrel {

CustomSections::CustomSections(BladeContext& blade) : blade_(blade) {
  blade_.sectionObserver = this;
}

CustomSections::~CustomSections() {
  // Another observer may have registered since; in that case it stays registered.
  if (blade_.sectionObserver == this) blade_.sectionObserver = nullptr;
}

void CustomSections::SectionUpdate() {
  DebugLog("SectionUpdate: lstsect count: " + std::to_string(lstSect.entries.size()), 9);
  const ZoneState& zone = blade_.Zone();
  lstSect.entries.clear();
  lstSect.chosen.clear();
  // List entry i-1 mirrors table slot i, with both capped at kMaxSections.
  for (int i = 1; i <= zone.SectionCount && i <= kMaxSections; ++i) {
    lstSect.entries.push_back(zone.SectionName[i]);
    lstSect.chosen.push_back(zone.SectionSelected[i]);
  }
  Changed();
}

void CustomSections::selAll() {
  ZoneState& zone = blade_.Zone();
  for (int i = 1; i <= zone.SectionCount && i <= kMaxSections; ++i) zone.SectionSelected[i] = true;
  SectionUpdate();
}

void CustomSections::Form_Load() {
  lstSect = List{};
  SectionUpdate();
  shown = true;
  Changed();
}

void CustomSections::cmdAll_Click() {
  ZoneState& zone = blade_.Zone();
  // Bounded by the list's length rather than by SectionCount, so it acts on what the list shows.
  for (size_t i = 1; i <= lstSect.entries.size() && i <= kMaxSections; ++i)
    zone.SectionSelected[i] = true;
  SectionUpdate();
}

void CustomSections::cmdNone_Click() {
  ZoneState& zone = blade_.Zone();
  for (size_t i = 1; i <= lstSect.entries.size() && i <= kMaxSections; ++i)
    zone.SectionSelected[i] = false;
  SectionUpdate();
}

void CustomSections::cmdDefault_Click() {
  // The section reader refreshes the list through this object when it is done.
  SectionSet(blade_);
}

// If the tolerance file has the word, every section whose name equals that line's second word is
// selected. Otherwise the first default section is selected, searching from the start or the end;
// for example, with count 5 and fromStart false, slots 5, 4, 3, 2, 1 are checked.
void CustomSections::SelectBySetting(const std::string& path, const char* word, bool fromStart) {
  ZoneState& zone = blade_.Zone();
  const int count = std::min(zone.SectionCount, kMaxSections);
  if (!path.empty() && parseFile(NativePath(path), word, false)) {
    auto line = getaLine(NativePath(path), word, false);
    // If the word is present but names no section, nothing is selected for it, and the defaults
    // are not used either.
    if (!line || line->size() < 2) {
      DebugLog(std::string("cmdBaseTip: ") + word + " names no section", 3);
      return;
    }
    for (int i = 1; i <= count; ++i)
      if (zone.SectionName[i] == (*line)[1]) zone.SectionSelected[i] = true;
    return;
  }
  for (int k = 0; k < count; ++k) {
    const int i = fromStart ? 1 + k : count - k;
    if (zone.SectionDefault[i]) {
      zone.SectionSelected[i] = true;
      return;
    }
  }
}

void CustomSections::cmdBaseTip_Click() {
  ZoneState& zone = blade_.Zone();
  // Cleared first, so only the root and tip choices remain selected.
  zone.SectionSelected.fill(false);
  std::string path;
  // If the tolerance file name is unsafe, path stays empty and both choices fall back to the
  // default sections.
  if (auto file = blade_.PartFile(zone.TolName + zone.TolExt)) path = *file;
  SelectBySetting(path, "ROOTSECT", true);
  SelectBySetting(path, "TIPSECT", false);
  SectionUpdate();
}

void CustomSections::cmdOK_Click() {
  int chosen = 0;
  for (bool c : lstSect.chosen)
    if (c) ++chosen;
  if (chosen == 0) {
    // The zone keeps its stored choice: an empty one would leave it nothing to measure.
    DebugLog(Translate("Error. At least one section must be selected") + ".", 0, true);
    return;
  }
  ZoneState& zone = blade_.Zone();
  std::string labels;
  // Only as many slots as the list holds are written back; table slots beyond them keep their
  // values.
  for (size_t i = 0; i < lstSect.chosen.size() && i < kMaxSections; ++i) {
    zone.SectionSelected[i + 1] = lstSect.chosen[i];
    if (lstSect.chosen[i]) labels += " " + lstSect.entries[i];
  }
  DebugLog(
      "cmdOK_Click: sections chosen in zone " + std::to_string(blade_.zones.gzone) + ":" + labels,
      3);
  shown = false;
  Changed();
}

void CustomSections::cmdCancel_Click() {
  SectionUpdate();
  shown = false;
  Changed();
}

void CustomSections::Choose(int entry, bool chosen) {
  if (entry < 0 || entry >= static_cast<int>(lstSect.chosen.size())) return;
  lstSect.chosen[entry] = chosen;
}

}  // namespace zantrel
