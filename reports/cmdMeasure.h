#pragma once
// Measure and Exit of the inspection options window: the run over every zone with a part,
// zone 1 first, and the clean-up when the window closes.
#include <functional>

#include "bladefiles/BladeContext.h"
#include "reports/Reporting.h"
#include "workflow/InspOptionsModel.h"
#include "workflow/MainWindowModel.h"

namespace zantrel {

class MeasurementRun {
 public:
  MeasurementRun(Reporting& reporting, InspOptionsModel& options, MainWindowModel& main,
                 BladeContext& blade);

  // The keyboard focus on a control of the options window or the main window.
  std::function<void(const Control& control)> focus;
  // The main window's zone handler: enables or disables a zone's frame and lists.
  std::function<void(int zone, bool enabled)> ActivateFrame;
  // The focus back to the bar-code capture box.
  std::function<void()> focusBarCode;
  // One zone's report; CreateReport unless a test says otherwise.
  std::function<bool()> createReport;

  // Returns true when every zone was measured. The main window's cmdGo is disabled meanwhile.
  bool cmdMeasure_Click();
  // Ends with the focus on the bar-code capture box when scanning is on, else on the main
  // window's first zone.
  void cmdExit_Click();

 private:
  bool Validate();
  bool MeasureZone(int zone);
  void Focus(const Control& control);
  void Busy(bool busy);

  Reporting& reporting_;
  InspOptionsModel& options_;
  MainWindowModel& main_;
  BladeContext& blade_;
  int depth_ = 0;  // nested XSTAT repeats
};

}  // namespace zantrel
