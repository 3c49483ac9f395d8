/*
 * The main window's model holds per-zone controls, shared controls and menus, and a list of
 * observers. Each setter changes one field of a control and then tells every observer through
 * Changed which control changed. WindowChanged, PopupMenu and Focus broadcast their events the
 * same way. All gives a flat list of every control, which Find searches by name, and
 * FirstZoneField picks the first list the operator can use.
 */
#include "workflow/MainWindowModel.h"

#include <algorithm>
#include <stdexcept>

namespace zantrel {

Control& MainMenus::Language(int language) {
  // Numbers 2 to 5 pick a language; 1 and any other number give English.
  switch (language) {
    case 2:
      return mnuFrench;
    case 3:
      return mnuItalian;
    case 4:
      return mnuGerman;
    case 5:
      return mnuSpanish;
    default:
      return mnuEnglish;
  }
}

MainWindowModel::MainWindowModel() {
  // Entry 0 of zones_ stays unused.
  for (int n = 1; n <= kZones; ++n) {
    ZoneControls& z = zones_[n];
    z.Frame1 = {ArrayName("Frame1", n), "Zone " + std::to_string(n)};
    z.cmbFixture = {ArrayName("cmbFixture", n)};
    z.lblFix = {ArrayName("lblFix", n), "Fixture"};
    z.comboBlade = {ArrayName("comboBlade", n)};
    z.lblPart = {ArrayName("lblPart", n), "Part #"};
    z.cmbOp = {ArrayName("cmbOp", n)};
    z.lblOp = {ArrayName("lblOp", n), "Operation"};
    z.cmb_zephsn = {ArrayName("cmb_zephsn", n)};
    z.lbl_zephsn = {ArrayName("lbl_zephsn", n), "Serial #"};
  }
  // The window starts with English ticked and the settings menu and bar-code box hidden.
  menus.mnuEnglish.checked = true;
  menus.mnuSettings.visible = false;
  RichTextBox_BarCode.visible = false;
}

ZoneControls& MainWindowModel::Zone(int zone) {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

const ZoneControls& MainWindowModel::Zone(int zone) const {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

// The list is rebuilt on each call: zones first, then the shared controls, then the menus. The
// pointers refer to members, so they stay valid while the model lives.
std::vector<Control*> MainWindowModel::All() {
  std::vector<Control*> all;
  for (int n = 1; n <= kZones; ++n) {
    ZoneControls& z = zones_[n];
    for (Control* c : {&z.Frame1, &z.cmbFixture, &z.lblFix, &z.comboBlade, &z.lblPart, &z.cmbOp,
                       &z.lblOp, &z.cmb_zephsn, &z.lbl_zephsn})
      all.push_back(c);
  }
  for (Control* c : {&cmbRoute, &lblRoute, &cmbSTAT1, &lblSTAT1, &cmbSTAT2, &lblSTAT2, &cmdGo,
                     &cmdExit, &pBkgnd, &lblProbe, &Image1, &lblLogo, &RichTextBox_BarCode})
    all.push_back(c);
  MainMenus& m = menus;
  for (Control* c :
       {&m.mnugo,       &m.mnuCopy,      &m.mnuClear,         &m.mnuCamberixStart, &m.mnuReports,
        &m.mnuBlade,    &m.mnuReprint,   &m.mnuProbeCal,      &m.mnuUpdate,        &m.mnuProg,
        &m.mnuSettings, &m.mnuMakePart,  &m.mnuConvertPTS,    &m.mnuAssoc,         &m.mnuReset,
        &m.mnuProgHelp, &m.mnuUtilities, &m.mnuRunKormetProg, &m.mnuLang,          &m.mnuEnglish,
        &m.mnuFrench,   &m.mnuItalian,   &m.mnuGerman,        &m.mnuSpanish,       &m.mnuHelp,
        &m.mnuExit,
        &m.mnuPlot,      &m.mnuReprintPlot})
    all.push_back(c);
  all.push_back(&m.mnuStatistics);
  return all;
}

Control* MainWindowModel::Find(const std::string& name) {
  // This is a linear search where the first control with the name wins; nullptr is returned when
  // none has it.
  for (Control* c : All())
    if (c->name == name) return c;
  return nullptr;
}

void MainWindowModel::SetText(Control& control, const std::string& text) {
  control.text = text;
  Changed(control);
}

void MainWindowModel::SetEntries(Control& control, std::vector<std::string> entries) {
  control.entries = std::move(entries);
  Changed(control);
}

void MainWindowModel::AddEntry(Control& control, const std::string& entry) {
  control.entries.push_back(entry);
  Changed(control);
}

void MainWindowModel::SetEnabled(Control& control, bool enabled) {
  control.enabled = enabled;
  Changed(control);
}

void MainWindowModel::Show(Control& control, bool visible) {
  control.visible = visible;
  Changed(control);
}

void MainWindowModel::SetChecked(Control& control, bool checked) {
  control.checked = checked;
  Changed(control);
}

void MainWindowModel::Changed(const Control& control) {
  // A copy: an observer may add or remove observers while it is told.
  const auto observers = observers_;
  // Because of the copy, an observer added during this call is not told, and one removed is still
  // told.
  for (MainWindowObserver* o : observers) o->ControlChanged(control);
}

void MainWindowModel::WindowChanged() {
  const auto observers = observers_;
  for (MainWindowObserver* o : observers) o->WindowChanged();
}

void MainWindowModel::PopupMenu() {
  const auto observers = observers_;
  for (MainWindowObserver* o : observers) o->PopupMenu();
}

void MainWindowModel::Focus(const Control& control) {
  const auto observers = observers_;
  for (MainWindowObserver* o : observers) o->Focus(control);
}

void MainWindowModel::AddObserver(MainWindowObserver* observer) {
  // Adding an observer twice is ignored, so each one is told only once.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void MainWindowModel::RemoveObserver(MainWindowObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

const Control* MainWindowModel::FirstZoneField() const {
  // In single-zone mode only zone 1 is searched.
  for (int z = 1; z <= (singleZone ? 1 : kZones); ++z) {
    const ZoneControls& zone = Zone(z);
    if (!zone.Frame1.enabled || !zone.Frame1.visible) continue;
    // Lists are tried in the order fixture, part, then operation; a disabled or hidden zone frame
    // skips the whole zone.
    for (const Control* list : {&zone.cmbFixture, &zone.comboBlade, &zone.cmbOp})
      if (list->enabled && list->visible) return list;
  }
  return nullptr;
}

}  // namespace zantrel
