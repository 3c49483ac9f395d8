/*
 * Runs Measure from the main window as one fixed sequence. cmdGo_Click guards against a second
 * press and catches failures. Run clears every zone's flavor state, checks and looks up each
 * zone's part and reads the flavor files. It then loads the options window, lays out the feature
 * columns and sets the report and statistics options. Last, it either shows the options window or
 * presses its Measure at once. The steps share the zone states in the blade context and the
 * options model, and a failing step puts the pointer back and ends the run early.
 */
#include "workflow/cmdGo.h"

#include <exception>

#include "bladefiles/BLookup.h"
#include "bladefiles/FlavorFile.h"
#include "bladefiles/NominalFile.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "platform/Operator.h"
#include "workflow/FeatureColumns.h"
#include "workflow/Rotors.h"
#include "workflow/SettingValue.h"
#include "workflow/StatFields.h"

namespace zantrel {

namespace {

// A numeric setting; empty or text gives the fallback.
double Number(std::string_view key, double fallback) {
  // value_or gives the fallback for a missing or non-numeric setting: Number("4ZoneQueueing", 1)
  // is 1 when the key is unset.
  return SettingNumber(key).value_or(fallback);
}

void Busy(bool busy) {
  // With no operator on the platform, the pointer is left as it is.
  if (Operator* op = Ctx().platform.op) op->SetBusy(busy);
}

}  // namespace

MeasureCommand::MeasureCommand(MainWindowModel& main, InspOptionsModel& options, InspOpt& handlers,
                               BladeContext& blade)
    : main_(main), options_(options), handlers_(handlers), blade_(blade) {}

void MeasureCommand::NormalPointer() {
  Busy(false);
}

void MeasureCommand::EnableAllFrames() {
  // Does nothing while no frame handler is set; zones are numbered 1 to kZones.
  for (int n = 1; n <= kZones; ++n)
    if (ActivateFrame) ActivateFrame(n, true);
}

void MeasureCommand::LogParts(const std::string& stage) const {
  for (int z = 1; z <= kZones; ++z) {
    // Logged at level 10 and tagged with the stage, so the log shows how each zone's part changes
    // through Run.
    DebugLog("cmdGo_Click:  " + stage + ": Part number for zone: " + std::to_string(z) +
                 " is: " + blade_.zones.Zone(z).PartNo,
             10);
  }
}

void MeasureCommand::cmdGo_Click() {
  // A second press would start the zone setup again, clearing the flavor state that the first
  // press or the running measurement is using.
  if (preparing_ || options_.running) {
    DebugLog("cmdGo_Click: Measure is preparing or a run is going; this press is ignored.", 3);
    return;
  }
  // cmdGo shows that it is not available until Measure has returned, however it ends.
  struct Preparing {
    MeasureCommand& command;
    bool enabled;
    // The guard restores cmdGo's state from entry rather than plain enabled, so a button that was
    // already disabled stays disabled; it does this on every return and while an exception
    // unwinds.
    explicit Preparing(MeasureCommand& c) : command(c), enabled(c.main_.cmdGo.enabled) {
      command.preparing_ = true;
      command.main_.SetEnabled(command.main_.cmdGo, false);
    }
    ~Preparing() {
      command.main_.SetEnabled(command.main_.cmdGo, enabled);
      command.preparing_ = false;
    }
  } preparing(*this);
  // An unexpected failure ends this Measure with a message; the console stays up.
  try {
    Run();
  } catch (const std::exception& error) {
    DebugLog("cmdGo_Click: Error occurred: " + std::string(error.what()), 0, true);
    NormalPointer();
  }
}

void MeasureCommand::Run() {
  Zones& zones = blade_.zones;
  Busy(true);
  DebugLog("cmdGo_Click: Start:", 0);

  for (int z = 1; z <= kZones; ++z) {
    ZoneState& zone = zones.Zone(z);
    // Every zone starts from an empty flavor state, so a zone left empty in this run keeps nothing
    // from the previous part.
    zone.FlavorCalcs.reset();
    zone.CalcOffer.fill("");
    zone.Flavor.clear();
    zone.FlavorFile.clear();
    zone.MbrBlades.reset();
  }
  zones.calcTable.Fill();

  // Zone 1's count restarts at 1, and each zone's section choice is reset through its first
  // option's handler, last zone first.
  options_.Zone(1).txtPcnt.text = "1";
  for (int z = kZones; z >= 1; --z) handlers_.Option1_Click(z);

  int active = 0;
  // active counts the zones whose part passed BLookup; false means a failure that has already put
  // the pointer back.
  if (!ValidateZones(active)) return;
  LogParts("After Blookup");
  // No zone named a part: the frames are enabled again and nothing else is prepared.
  if (active == 0) {
    EnableAllFrames();
    NormalPointer();
    return;
  }

  ReadFlavors();
  LogParts("After parsing flavors");
  if (!LoadWindow()) return;

  AssignFeatureColumns(options_, zones);
  LogParts("After maxcalc");
  InitFeatureBoxes(options_, zones);
  LogParts("After label checking");
  ReportOptions();
  LotPlotAndStatistics();
  LogParts("After lotplot/stats");
  handlers_.resetOpt();

  // In TEST mode the window is shown for debugging when ShowOptions is 0 or this is a probe
  // qualification run, which are the cases below that press Measure without showing it.
  if (mode.interfaceMode == "TEST" && (Number("ShowOptions", 1) == 0 || !mode.normalRun)) {
    DebugLog(Translate("Now showing inspection options box for debugging") + ".", 0, true);
    ShowOptions();
  }

  // Single-zone mode with a part: the route list, zone 1's part list and, with SZ_Stats set, the
  // defined STAT1/STAT2 lists must hold valid entries. Valid statistics are copied into the
  // options window, and any invalid field ends Measure here.
  if (mode.singleZone && mode.normalRun && !Trim(zones.Zone(1).PartNo).empty()) {
    bool statsValid = true;
    if (Number("SZ_Stats", 0) != 0) {
      const std::pair<const char*, Control*> fields[] = {{"STAT1", &main_.cmbSTAT1},
                                                         {"STAT2", &main_.cmbSTAT2}};
      for (int i = 0; i < 2; ++i) {
        if (Trim(Setting(fields[i].first)).empty()) continue;
        if (ValidateCombo(*fields[i].second)) {
          options_.cmbStat[i + 1].text = fields[i].second->text;
        } else {
          statsValid = false;
        }
      }
    }
    if (!(ValidateCombo(main_.cmbRoute) && ValidateCombo(main_.Zone(1).comboBlade) && statsValid)) {
      NormalPointer();
      return;
    }
    options_.cmbSN[1].text = main_.cmbRoute.text;
    NormalPointer();
    // ShowOptions 0, or the part SetUpPrograms, presses Measure at once; otherwise the operator
    // confirms in the options window.
    if (Number("ShowOptions", 1) == 0 || Trim(zones.Zone(1).PartNo) == "SetUpPrograms") {
      options_.Changed();
      handlers_.cmdMeasure_Click();
    } else {
      ShowOptions();
    }
  } else if (!mode.normalRun) {
    NormalPointer();
    options_.Changed();
    handlers_.cmdMeasure_Click();
  } else {
    NormalPointer();
    ShowOptions();
  }
  DebugLog("cmdGo.Click: End", 7);
}

bool MeasureCommand::ValidateZones(int& active) {
  Zones& zones = blade_.zones;
  // Queueing (on by default) keeps each zone's PartNo as set earlier. With it off, PartNo comes
  // from the list text and only ActiveFrameZone keeps its part. Example: queueing off, parts in
  // zones 1 and 2, ActiveFrameZone 2: zone 1 is cleared after its nominal check, only zone 2 is
  // looked up, and active ends at 1.
  const bool queueing = Number("4ZoneQueueing", 1) != 0;
  for (int z = 1; z <= kZones; ++z) {
    zones.gzone = z;
    ZoneState& zone = zones.Zone(z);
    const std::string text = Trim(main_.Zone(z).comboBlade.text);
    if (!queueing) zone.PartNo = text;
    // An empty list clears the zone's part in both modes.
    if (text.empty()) {
      zone.PartNo.clear();
      continue;
    }
    if (!NomsExist(blade_, zone.NomName, zone.TolName)) {
      NormalPointer();
      return false;
    }
    if (!queueing && z != zones.ActiveFrameZone) zone.PartNo.clear();
    if (Trim(zone.PartNo).empty()) continue;
    DebugLog("cmdGo_Click: Calling Blookup...", 9);
    // A part that fails lookup is removed from both the zone and its list, so the next press does
    // not try it again.
    if (!BLookup(blade_)) {
      DebugLog(Translate("Blade not found in lookup table, or did not have operation file") + ".",
               0, true);
      zone.PartNo.clear();
      main_.SetText(main_.Zone(z).comboBlade, "");
      NormalPointer();
      return false;
    }
    PresetRotorBlades(blade_, z);
    ++active;
  }
  return true;
}

void MeasureCommand::ReadFlavors() {
  Zones& zones = blade_.zones;
  for (int z = 1; z <= kZones; ++z) {
    ZoneState& zone = zones.Zone(z);
    if (zone.Flavor.empty()) continue;
    zones.gzone = z;
    // A failed parse becomes an empty list, which re-enables all frames and stops reading the
    // zones after this one.
    zone.FlavorCalcs = parseFLV(blade_).value_or(std::vector<std::string>{});
    if (zone.FlavorCalcs->empty()) {
      EnableAllFrames();
      return;
    }
    // The offer comes from the calc table that Run refilled at its start.
    zone.CalcOffer = zones.calcTable.Offer(*zone.FlavorCalcs);
  }
}

bool MeasureCommand::LoadWindow() {
  DebugLog("cmdGo: Loading Inspection Options Form", 9);
  try {
    if (LoadOptionsWindow) LoadOptionsWindow();
    return true;
  } catch (const std::exception& error) {
    std::string description = error.what();
    // An exception with a blank message is logged as an unknown error.
    if (Trim(description).empty()) description = Translate("Unknown error");
    DebugLog(Translate("An error occurred while loading inspection options") + "." +
                 std::string(kCrLf) + Translate("Contact System Administrator") + ".",
             0, true);
    DebugLog("cmdGo_Click: Error occurred: " + description, 0);
  } catch (...) {
    DebugLog(Translate("An error occurred while loading inspection options") + "." +
                 std::string(kCrLf) + Translate("Contact System Administrator") + ".",
             0, true);
    DebugLog("cmdGo_Click: Error occurred: " + Translate("Unknown error"), 0);
  }
  NormalPointer();
  DebugLog("cmdGo.Click: End", 7);
  return false;
}

void MeasureCommand::ReportOptions() {
  // The global settings are read once; each zone's flavor file may then override them.
  const std::string plotMode = Trim(Setting("PLOTMODE"));
  const std::string printMode = Trim(Setting("PRINTMODE"));
  const std::string saveDP = Trim(Setting("SAVEDP"));
  for (int z = 1; z <= kZones; ++z) {
    InspZoneOptions& column = options_.Zone(z);
    const std::string& flavorFile = blade_.zones.Zone(z).FlavorFile;
    const std::string autoPlot = Trim(ReadIniKey(flavorFile, "AUTOPLOT"));
    // Plot is only ever turned on here, by PLOTMODE 1, AUTOPLOT 1 or AUTOPLOT OUT.
    if (plotMode == "1" || autoPlot == "1" || EqualsNoCase(autoPlot, "OUT"))
      column.chkPlot.checked = true;

    // OFF means off, as the flavor's AUTOPRINT 0 does.
    if (printMode == "1") column.print = PrintChoice::optPrintOn;
    if (EqualsNoCase(printMode, "OOT")) column.print = PrintChoice::optPrintOOT;
    if (printMode == "0") column.print = PrintChoice::optPrintOff;
    // AUTOPRINT is applied after PRINTMODE and wins: PRINTMODE 1 with AUTOPRINT 0 ends as
    // optPrintOff. If neither is set, the column keeps its choice.
    const std::string autoPrint = Trim(ReadIniKey(flavorFile, "AUTOPRINT"));
    if (autoPrint == "1") column.print = PrintChoice::optPrintOn;
    if (EqualsNoCase(autoPrint, "OUT")) column.print = PrintChoice::optPrintOOT;
    if (autoPrint == "0") column.print = PrintChoice::optPrintOff;

    // A numeric SAVEDP sets the box either way; the flavor file's SAVEDP, found by parseFile, can
    // only turn it on.
    if (auto value = ToDouble(saveDP)) column.chkSaveDP.checked = *value != 0;
    if (!flavorFile.empty() && parseFile(flavorFile, "SAVEDP", false))
      column.chkSaveDP.checked = true;
  }
  DebugLog("cmdGo.Click: After print mode checking...", 7);
}

void MeasureCommand::LotPlotAndStatistics() {
  DebugLog("cmdGo.Click: Checking lotplot/stats...", 7);
  // Without their frame the fields are hidden too, so no check asks for a field the operator
  // cannot see (a run before may have shown them).
  const auto hideStatistics = [this] {
    options_.framStat.visible = false;
    for (int i = 1; i <= kStatFields; ++i)
      options_.cmbStat[i].visible = options_.lblStat[i].visible = false;
  };
  // With the lot-plot override and at least one calc column, the lot frame takes the place of the
  // statistics.
  if (blade_.zones.lotPlotOverride && options_.maxCalcs > 0) {
    options_.framLot.visible = true;
    hideStatistics();
    return;
  }
  // Without STAT1 there are no statistics at all, even when later STAT settings are defined.
  if (Trim(Setting("STAT1")).empty()) {
    options_.framLot.visible = false;
    hideStatistics();
    return;
  }
  options_.framLot.visible = false;
  options_.framStat.visible = true;
  // With ResetStatOnNewPart at 1, each shown field loses its previous entry before it is reloaded.
  const bool reset = Number("ResetStatOnNewPart", 0) == 1;
  for (int i = 1; i <= kStatFields; ++i) {
    const std::string definition = Setting("STAT" + std::to_string(i));
    const bool defined = !Trim(definition).empty();
    options_.cmbStat[i].visible = defined;
    options_.lblStat[i].visible = defined;
    if (!defined) continue;
    if (reset) options_.cmbStat[i].text.clear();
    loadStat(blade_, options_.lblStat[i], options_.cmbStat[i], definition);
  }
}

void MeasureCommand::ShowOptions() {
  options_.shown = true;
  // bringToFront makes ShowWindow show and activate the window even when it is already visible;
  // Changed makes the window refresh from the model.
  options_.bringToFront = true;
  options_.Changed();
}

}  // namespace zantrel
