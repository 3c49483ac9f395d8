#pragma once
// The main window frmMain as logic sees it: the controls of the four zones, zone 1's single-zone
// fields, the window-wide controls and the pop-up menu mnugo. Handlers change it through the
// setters, which tell the observers (the window) what to show.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ZoneState.h"
#include "workflow/Control.h"

namespace zantrel {

// The controls of one zone's frame Frame1(n).
struct ZoneControls {
  Control Frame1;  // caption "Zone n"
  Control cmbFixture;
  Control lblFix;  // "Fixture"
  Control comboBlade;
  Control lblPart;  // "Part #"
  Control cmbOp;
  Control lblOp;  // "Operation"
  Control cmb_zephsn;
  Control lbl_zephsn;        // "Serial #"
  bool highlighted = false;  // the bar-code zone highlight: light grey frame
};

// The pop-up menu mnugo, in menu order; indented entries are sub-menus of the entry above.
struct MainMenus {
  Control mnugo{"mnugo", "file"};
  Control mnuCopy{"mnuCopy", "Copy settings to all zones"};
  Control mnuClear{"mnuClear", "Clear zone"};  // empties the right-clicked zone
  Control mnuCamberixStart{"mnuCamberixStart", "Camberix"};
  Control mnuReports{"mnuReports", "Reports"};
  Control mnuBlade{"mnuBlade", "Reanalyze a Blade"};
  Control mnuReprint{"mnuReprint", "Reprint a report"};
  Control mnuPlot{"mnuPlot", "Plot a report"};
  Control mnuReprintPlot{"mnuReprintPlot", "Reprint a plot"};
  Control mnuStatistics{"mnuStatistics", "Statistics"};  // the statistics window
  Control mnuProbeCal{"mnuProbeCal", "Run Probe Calibration"};
  Control mnuUpdate{"mnuUpdate", "Check Network"};
  Control mnuProg{"mnuProg", "Programming"};
  Control mnuSettings{"mnuSettings", "Settings"};
  Control mnuMakePart{"mnuMakePart", "Make New Part"};
  Control mnuConvertPTS{"mnuConvertPTS", "Convert Text File"};
  Control mnuAssoc{"mnuAssoc", "Reassociate Data Files"};
  Control mnuReset{"mnuReset", "Reset Directory Settings"};
  Control mnuProgHelp{"mnuProgHelp", "Help"};
  Control mnuUtilities{"mnuUtilities", "Utilities"};
  Control mnuRunKormetProg{"mnuRunKormetProg", "Run Kormet Program..."};
  Control mnuLang{"mnuLang", "Languages"};
  Control mnuEnglish{"mnuEnglish", "English"};
  Control mnuFrench{"mnuFrench", "French"};
  Control mnuItalian{"mnuItalian", "Italian"};
  Control mnuGerman{"mnuGerman", "German"};
  Control mnuSpanish{"mnuSpanish", "Spanish"};
  Control mnuHelp{"mnuHelp", "Help"};
  Control mnuExit{"mnuExit", "Exit"};

  // Language items 1 English … 5 Spanish.
  Control& Language(int language);
};

// What the window does for the model.
class MainWindowObserver {
 public:
  virtual ~MainWindowObserver() = default;
  // A control's fields changed: show them.
  virtual void ControlChanged(const Control& control) = 0;
  // Window-wide state changed: layout, highlight, caption, window state, logo.
  virtual void WindowChanged() = 0;
  // Pops up mnugo at the pointer and returns when it closes.
  virtual void PopupMenu() {}
  // Puts the keyboard focus on the control.
  virtual void Focus(const Control& /*control*/) {}
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class MainWindowModel {
 public:
  MainWindowModel();
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  // Zones 1 to 4; other numbers throw.
  ZoneControls& Zone(int zone);
  const ZoneControls& Zone(int zone) const;

  // Zone 1's single-zone fields.
  Control cmbRoute{"cmbRoute"};
  Control lblRoute{"lblRoute", "Router #"};
  Control cmbSTAT1{"cmbSTAT1"};
  Control lblSTAT1{"lblSTAT1", "STAT1"};
  Control cmbSTAT2{"cmbSTAT2"};
  Control lblSTAT2{"lblSTAT2", "STAT2"};

  // Window-wide controls.
  Control cmdGo{"cmdGo", "Measure"};
  Control cmdExit{"cmdExit", "Exit"};
  Control pBkgnd{"pBkgnd"};
  Control lblProbe{"lblProbe", "Click to Qualify"};
  Control Image1{"Image1"};  // text: the logo picture file, empty for none
  Control lblLogo{"lblLogo", "Click Logo for Help"};
  Control RichTextBox_BarCode{"RichTextBox_BarCode"};
  MainMenus menus;

  // Window-wide state.
  std::string caption;      // the window's title
  bool singleZone = false;  // only zone 1 is shown, with its router and statistics fields
  WindowState windowState = WindowState::Normal;
  std::string helpFile;  // what the help commands open

  // The control of that objectName ("comboBlade(2)", "cmdGo", "mnuCopy"), or null.
  Control* Find(const std::string& name);
  // Every control, zones first.
  std::vector<Control*> All();
  // The first list the operator can use in the first enabled zone (fixture, part number,
  // operation), or null.
  const Control* FirstZoneField() const;

  // Setters that tell the observers.
  void SetText(Control& control, const std::string& text);
  void SetEntries(Control& control, std::vector<std::string> entries);
  void AddEntry(Control& control, const std::string& entry);
  void SetEnabled(Control& control, bool enabled);
  // Shows or hides; the tag is left alone (SetVisible of the zone handlers records it).
  void Show(Control& control, bool visible);
  void SetChecked(Control& control, bool checked);
  // After changing several fields of a control directly.
  void Changed(const Control& control);
  // After changing window-wide state.
  void WindowChanged();

  void PopupMenu();
  void Focus(const Control& control);

  void AddObserver(MainWindowObserver* observer);
  void RemoveObserver(MainWindowObserver* observer);

 private:
  std::array<ZoneControls, kZones + 1> zones_;
  std::vector<MainWindowObserver*> observers_;
};

}  // namespace zantrel
