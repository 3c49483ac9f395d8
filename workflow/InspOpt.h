#pragma once
// The handlers of the inspection options window, over its model and the zone state.
#include <functional>

#include "bladefiles/BladeContext.h"
#include "bladefiles/CustomSections.h"
#include "workflow/InspOptionsModel.h"
#include "workflow/Rotors.h"

namespace zantrel {

class InspOpt : public ZoneObserver {
 public:
  InspOpt(InspOptionsModel& model, BladeContext& blade, CustomSections& sections);

  // Seams: the run behind cmdMeasure (true when every zone was measured), and what the window
  // opens.
  std::function<bool()> cmdMeasure;
  std::function<void()> cmdExit;
  std::function<void()> resetRunCounter;  // the host's run counter
  MbrView* mbrView = nullptr;
  CustSectionsView* sectionsView = nullptr;

  // Prepares every zone column from the zone state, then arranges the window.
  void resetOpt();
  // Shows or hides one zone's column and applies the report switches.
  void ActivateZone2(int zone, bool visible);
  // Applies the window-wide switches and the "NONE" heading.
  void SetInspPos();

  // The operator ticks or clears chkFeat<column>(zone).
  void chkFeat_Click(int zone, int column, bool checked);
  void Option1_Click(int zone);  // Default sections
  void Option2_Click(int zone);  // All
  void Option3_Click(int zone);  // Base and Tip
  void optCust_Click(int zone);  // Custom Sections
  // Starts the run, one at a time; logs that it is not available when no run is built in.
  // A run that measured every zone ends with the window's Exit.
  void cmdMeasure_Click();
  // Cancels the options: the run's clean-up when one is built in, else the window hides.
  // Ignored while a run is going.
  void cmdExit_Click();
  void cmbSN_Enter(int zone);
  // The operator left a part counter: a whole number of 0 or more is kept, anything else is
  // refused with a message and the counter keeps its previous value (the model's text).
  void txtPcnt_Change(int zone, const std::string& text);
  void txtLotSize_Change(const std::string& text);
  // After each report while lot plot is ticked: next sample, or the lot is complete.
  void LotProgress();
  void cmdMBR_Click(int zone);

  // DisZone: the zone's column goes.
  void ZoneDisabled(int zone) override;

  InspOptionsModel& model() { return model_; }

 private:
  InspOptionsModel& model_;
  BladeContext& blade_;
  CustomSections& sections_;
  bool inResetOpt_ = false;
};

// The sample size that follows a lot quantity: "50", "25", "15", "7"; empty below 7.
std::string SampleSize(long long lotQuantity);

}  // namespace zantrel
