#pragma once
// The handlers of the main window's zones: the fixture, part-number and operation lists, the
// frames and the pop-up menu's "Copy settings to all zones". They work on the window's model,
// the zone state, the platform and the host; the window only forwards its events here.
#include <functional>
#include <string>

#include "console/ConsoleState.h"
#include "foundation/ZoneState.h"
#include "workflow/MainWindowModel.h"

namespace zantrel {

class Kormet;
class StartupStatus;

class ZoneCommands : public ZoneObserver {
 public:
  // Loads a statistics list and its label from a statistics definition (the options window's
  // statistics fields); unset, only the label's caption is taken from the definition's name.
  using StatLoader =
      std::function<void(Control& list, Control& label, const std::string& definition)>;

  // kormet: none runs no routine (as in TEST mode). Becomes the zones' observer.
  ZoneCommands(Zones& zones, MainWindowModel& model, ConsoleState& state, Kormet* kormet);
  ~ZoneCommands() override;

  // The options window hides the column of a dropped zone.
  ZoneObserver* optionsColumns = nullptr;
  StatLoader loadStat;
  StartupStatus* splash = nullptr;

  // The configured (possibly network) folders of the directory check; the local one while the
  // registry names none.
  std::string ConfiguredFolder(const std::string& kind) const;

  void PopulateFixtureListBox();
  // Fills every zone's part-number list and selects zone 1's first part.
  void PopulateBlades();
  void PopulateOps(int zone);

  void cmbFixture_Click(int zone);
  void comboBlade_Click(int zone);
  void cmbOp_Click(int zone);
  void cmbOp_GotFocus(int zone);

  void ActivateFrame(int zone, bool enabled);
  // The fixture, part and operation lists and labels of the zone.
  void EnableZoneLists(int zone, bool enabled);
  // rightButton: the right mouse button (the pop-up menu).
  void Frame1_MouseDown(int zone, bool rightButton);
  void Form_MouseDown(bool rightButton);
  void mnuCopy_Click();
  // Empties the right-clicked zone: its lists and serial field lose their texts and the zone
  // takes no part in the next run.
  void mnuClear_Click();

  void SetVisible(Control& control, bool visible);
  // Zone 1's router and statistics fields in single-zone mode.
  void SingleZoneFields();

  // Zones::DisZone tells here: the zone's lists lose their texts and the options window its
  // column.
  void ZoneDisabled(int zone) override;

  // The zone's disable key ZoneN_DISABLE is 1.
  bool ZoneDisabledInSettings(int zone) const;

 private:
  std::string Setting(const std::string& key) const;
  long long Number(const std::string& key) const;
  void Mirror(const std::string& parameter, int waitMs);

  Zones& zones_;
  MainWindowModel& model_;
  ConsoleState& state_;
  Kormet* kormet_;
};

}  // namespace zantrel
