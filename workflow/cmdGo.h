#pragma once
// Measure on the main window: validates the zones, resolves every zone's part, lays out the
// feature columns and prepares the inspection options window, or presses its Measure at once.
#include <functional>
#include <string>

#include "bladefiles/BladeContext.h"
#include "workflow/InspOpt.h"
#include "workflow/InspOptionsModel.h"
#include "workflow/MainWindowModel.h"

namespace zantrel {

// What start-up settled that Measure depends on.
struct RunMode {
  std::string interfaceMode = "CMM1";
  bool normalRun = true;  // false: probe qualification run ("/PQ")
  bool singleZone = false;
};

class MeasureCommand {
 public:
  MeasureCommand(MainWindowModel& main, InspOptionsModel& options, InspOpt& handlers,
                 BladeContext& blade);

  RunMode mode;
  // Enables or disables a zone's frame and lists (the main window's zone handler).
  std::function<void(int zone, bool enabled)> ActivateFrame;
  // Loads the options window; may throw, which ends Measure with a message.
  std::function<void()> LoadOptionsWindow;

  // cmdGo_Click; Enter in cmbRoute runs it too. Ignored while Measure is preparing or a run
  // is going; cmdGo is disabled meanwhile.
  void cmdGo_Click();

 private:
  void Run();
  bool ValidateZones(int& active);
  void ReadFlavors();
  bool LoadWindow();
  void ReportOptions();
  void LotPlotAndStatistics();
  void LogParts(const std::string& stage) const;
  void ShowOptions();
  void EnableAllFrames();
  void NormalPointer();

  MainWindowModel& main_;
  InspOptionsModel& options_;
  InspOpt& handlers_;
  BladeContext& blade_;
  bool preparing_ = false;
};

}  // namespace zantrel
