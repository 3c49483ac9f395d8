/*
 * InspOpt keeps the options model in step with the zone state. resetOpt builds each zone's column,
 * and ActivateZone2 shows or hides it. SetInspPos applies the window-wide switches last, so its
 * hiding overrides what ActivateZone2 showed. Click handlers store the operator's choice, set the
 * current zone gzone before calling section or rotor code, and call Changed so the view repaints.
 * The model's running flag fences a measurement run, and ZoneDisabled rearranges the window unless
 * resetOpt is already doing so.
 */
#include "workflow/InspOpt.h"

#include "bladefiles/ToleranceFile.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "workflow/SettingValue.h"
#include "workflow/StatFields.h"

namespace zantrel {

namespace {

// A switch of the window: OFF (or 0) switches it off; empty means its default.
bool Off(std::string_view key) {
  // Only a value that SettingNumber reads as 0 counts as off; an absent or unreadable value leaves
  // the switch on.
  auto value = SettingNumber(key);
  return value && *value == 0;
}

void SetVisible(Control& control, bool visible) {
  control.visible = visible;
  control.tag = visible ? "Visible" : "Invisible";
  DebugLog("Set object: " + control.name + " tag: " + control.tag, 0);
}

// Guards a flag for the time of one call.
class Busy {
 public:
  // The previous value is restored rather than false, so a nested guard on the same flag leaves it
  // true until the outer guard ends.
  explicit Busy(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~Busy() { flag_ = previous_; }

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

std::string SampleSize(long long lotQuantity) {
  // Example: 1000 gives "50", 300 gives "25", 100 gives "15", 10 gives "7", and 6, 0 or a negative
  // quantity gives "".
  if (lotQuantity > 500) return "50";
  if (lotQuantity >= 201) return "25";
  if (lotQuantity >= 42) return "15";
  if (lotQuantity >= 7) return "7";
  return "";
}

InspOpt::InspOpt(InspOptionsModel& model, BladeContext& blade, CustomSections& sections)
    : model_(model), blade_(blade), sections_(sections) {}

void InspOpt::resetOpt() {
  // The flag stays set through ActivateZone2 and any ZoneDisabled reached during the loop, which
  // then skips its own resetOpt.
  Busy busy(inResetOpt_);
  Zones& zones = blade_.zones;
  // Zones run from the last down to 1, so gzone is left at the lowest zone that has a part number.
  for (int z = kZones; z >= 1; --z) {
    const ZoneState& zone = zones.Zone(z);
    DebugLog("resetOpt: Part number for zone: " + std::to_string(z) + " is: " + zone.PartNo, 4);
    InspZoneOptions& column = model_.Zone(z);
    // A blank part number hides the column and skips the statistics and summary steps.
    if (Trim(zone.PartNo).empty()) {
      ActivateZone2(z, false);
      continue;
    }
    zones.gzone = z;
    loadStat(blade_, model_.framKey, model_.cmbSN[z], Setting("KeyLabel"));
    const std::string part = Trim(zone.PartNo);
    column.lblSetTip = Translate("Part Number:") + " " + part + " " +
                       Translate("Analysis Flavor:") + " " + zone.Flavor + " " +
                       Translate("Measurement Operation:") + " " + zone.Operation;
    column.lblSet.text = Translate("Part:") + " " + part + " " + Translate("F:") + " " +
                         zone.Flavor + " " + Translate("Op:") + " " + zone.Operation;
    ActivateZone2(z, true);
    SectionSet(blade_);
    // When the serial label or the zone's key is still empty, the serial number becomes the
    // default key "SERNO".
    if (model_.framKey.text.empty() || model_.cmbSN[z].tag.empty()) {
      model_.framKey.text = "Serial Number";
      model_.cmbSN[z].tag = "SERNO";
    }
  }
  // This runs after every column is built, so its window-wide hiding is final.
  SetInspPos();
}

void InspOpt::ActivateZone2(int zone, bool visible) {
  DebugLog("ActivateZone2: Begin", 7);
  InspZoneOptions& column = model_.Zone(zone);
  SetVisible(column.framFeatSel, visible);
  SetVisible(column.framRpt, visible);
  SetVisible(column.chkPlot, visible);
  SetVisible(column.chkSaveDP, visible);
  SetVisible(column.framSec, visible);
  SetVisible(column.cmdMBR, visible);
  SetVisible(column.lblSet, visible);
  SetVisible(column.LblSetZ, visible);
  SetVisible(column.txtPcnt, visible);
  SetVisible(column.lblz, visible);
  model_.cmbSN[zone].visible = visible;
  const bool plotOff = Off("PLOT_SEL");
  const bool databaseOff = Off("DATABASE_SEL");
  if (Off("REPORT_SEL")) column.framRpt.visible = false;
  // Example: with REPORT_SEL 0 and PLOT_SEL 1, a visible zone shows its report frame again here;
  // SetInspPos later hides it when REPORT_SEL is off.
  if (visible && (!plotOff || !databaseOff)) column.framRpt.visible = true;
  column.chkSaveDP.enabled = !databaseOff;
  column.chkPlot.enabled = !plotOff;
  // The shared caption frames are only ever shown here; SetInspPos is what hides them.
  if (visible) {
    model_.framRpt0.visible = true;
    model_.framSec0.visible = true;
    model_.framFeatSel0.visible = true;
  }
  DebugLog("ActivateZone2: End", 7);
}

void InspOpt::SetInspPos() {
  DebugLog("SetInspPos: Start:", 7);
  const bool reportOff = Off("REPORT_SEL");
  const bool sectionOff = Off("SECTION_SEL");
  // AssignFeatureColumns sets this caption when no calculation is offered, and then every option
  // frame is hidden.
  const bool none = model_.framFeatSel0.text == "NONE";
  const bool featureOff = Off("FEATURE_SEL");
  bool anyZone = false;
  for (int z = 1; z <= kZones; ++z) {
    InspZoneOptions& column = model_.Zone(z);
    // A zone counts as shown through its lblz, which ActivateZone2 sets.
    anyZone = anyZone || column.lblz.visible;
    if (reportOff || none) column.framRpt.visible = false;
    if (sectionOff || none) column.framSec.visible = false;
    if (none || featureOff) column.framFeatSel.visible = false;
  }
  if (reportOff || none) model_.framRpt0.visible = false;
  if (sectionOff || none) model_.framSec0.visible = false;
  if (none || featureOff) model_.framLot.visible = false;
  // The rotor frame needs the MBR setting to trim to exactly "1" and at least one zone shown.
  model_.framMBR.visible = Trim(Setting("MBR")) == "1" && anyZone;
  model_.framPcnt.visible = !Off("PARTCOUNT_SEL") && anyZone;
  model_.framKey.visible = anyZone;
  model_.Changed();
  DebugLog("SetInspPos: End:", 7);
}

void InspOpt::chkFeat_Click(int zone, int column, bool checked) {
  FeatureBox& box = model_.Feature(zone, column);
  box.checked = checked;
  DebugLog("chkFeat" + std::to_string(column) + "(" + std::to_string(zone) + ") tag " + box.tag +
               " checked is " + (checked ? "1" : "0"),
           7);
}

void InspOpt::Option1_Click(int zone) {
  // Each section choice first makes the zone current, and only then runs the section code.
  model_.Zone(zone).section = SectionChoice::Option1;
  blade_.zones.gzone = zone;
  SectionSet(blade_);
  model_.Changed();
}

void InspOpt::Option2_Click(int zone) {
  model_.Zone(zone).section = SectionChoice::Option2;
  blade_.zones.gzone = zone;
  sections_.selAll();
  model_.Changed();
}

void InspOpt::Option3_Click(int zone) {
  model_.Zone(zone).section = SectionChoice::Option3;
  blade_.zones.gzone = zone;
  sections_.cmdBaseTip_Click();
  model_.Changed();
}

void InspOpt::optCust_Click(int zone) {
  model_.Zone(zone).section = SectionChoice::optCust;
  if (resetRunCounter) resetRunCounter();
  blade_.zones.gzone = zone;
  SectionSet(blade_);
  sections_.caption =
      Translate("Zone") + " " + std::to_string(zone) + " " + Translate("section selection");
  sections_.Form_Load();
  model_.Changed();
  if (sectionsView != nullptr) sectionsView->Show(sections_);
}

void InspOpt::cmdMeasure_Click() {
  if (model_.running) {
    DebugLog("cmdMeasure_Click: A measurement is running; this press is ignored.", 3);
    return;
  }
  if (!cmdMeasure) {
    DebugLog("cmdMeasure_Click: the measurement run is not available in this version.", 0);
    return;
  }
  bool done = false;
  {
    // The buttons show that they are not available until the run has returned, however it ends.
    struct Running {
      InspOptionsModel& model;
      explicit Running(InspOptionsModel& m) : model(m) { Set(true); }
      ~Running() { Set(false); }
      void Set(bool on) {
        model.running = on;
        model.cmdMeasure.enabled = !on;
        model.cmdExit.enabled = !on;
        model.Changed();
      }
    } running(model_);
    done = cmdMeasure();
  }
  // Exit runs after the guard is gone, so running is false again and cmdExit_Click does not
  // refuse.
  if (done) cmdExit_Click();
}

void InspOpt::cmdExit_Click() {
  if (model_.running) {
    DebugLog("cmdExit_Click: A measurement is running; Exit is not available.", 3);
    return;
  }
  DebugLog("cmdExit_Click: Start:", 7);
  if (cmdExit) {
    cmdExit();
    return;
  }
  model_.shown = false;
  model_.Changed();
}

void InspOpt::cmbSN_Enter(int zone) {
  DebugLog("cmbSN_KeyPress: Enter in zone " + std::to_string(zone), 7);
  // Enter goes through the same running check as the Measure button.
  cmdMeasure_Click();
}

void InspOpt::txtPcnt_Change(int zone, const std::string& text) {
  Control& counter = model_.Zone(zone).txtPcnt;
  const auto count = ToLong(text);
  // Example: "12" is kept and "-3" or "abc" is refused; the model keeps its previous text.
  const bool accepted = count && *count >= 0;
  if (accepted) counter.text = text;
  model_.Changed();
  if (!accepted) DebugLog(Translate("Incorrect Part Count Entered") + ".", 0, true);
}

void InspOpt::txtLotSize_Change(const std::string& text) {
  model_.txtLotSize.text = text;
  const auto quantity = ToLong(text);
  // Example: "300" gives sample size "25" and restarts the count at sample "1"; "5" or unreadable
  // text clears the field.
  const std::string sample = quantity ? SampleSize(*quantity) : "";
  if (sample.empty()) {
    model_.txtLotSize.text.clear();
    model_.Changed();
    DebugLog(Translate("Incorrect Lot Size Entered") + ".", 0, true);
    return;
  }
  model_.txtLot2.text = sample;
  model_.txtLot1.text = "1";
  model_.Changed();
}

void InspOpt::LotProgress() {
  if (!model_.chkLotPlot.checked) return;
  // Unreadable counters count as 0.
  const long long sample = ToLong(model_.txtLot1.text).value_or(0);
  const long long size = ToLong(model_.txtLot2.text).value_or(0);
  // Example: sample "3" of "7" becomes "4"; at "7" of "7" lot plot unticks and the lot number
  // clears.
  if (sample < size) {
    model_.txtLot1.text = std::to_string(sample + 1);
  } else {
    DebugLog("Lotplot finished.", 0);
    model_.chkLotPlot.checked = false;
    model_.txtLotNo.text.clear();
  }
  model_.Changed();
}

void InspOpt::cmdMBR_Click(int zone) {
  blade_.zones.gzone = zone;
  auto file = RotorFile(blade_, zone);
  if (!file || !FileExists(*file, true)) {
    DebugLog("cmdMBR_Click: no rotor file for zone " + std::to_string(zone), 5);
    return;
  }
  // The form lives only for this call, so the view gets it inside ShowModal.
  MbrSelection form(blade_);
  form.Form_Load();
  if (mbrView != nullptr) mbrView->ShowModal(form);
  model_.Changed();
}

void InspOpt::ZoneDisabled(int zone) {
  ActivateZone2(zone, false);
  // Inside resetOpt the loop goes on with the other zones and arranges the window itself.
  if (!inResetOpt_) resetOpt();
}

}  // namespace zantrel
