/*
 * Runs a measurement from the inspection options window and cleans up when it closes.
 * cmdMeasure_Click validates the entries, then visits zones 1 to kZones. For each zone with a part
 * number, MeasureZone writes the blade file and retires stale measured data. It then creates one
 * report per rotor blade and advances the zone's part counter on success. An XSTAT serial makes
 * cmdMeasure_Click call itself until that counter passes the serial's repeat count; depth_ counts
 * the nesting so only the outermost call restores the main window's Measure button. cmdExit_Click
 * clears temporary and blade folders as the settings direct, then returns the keyboard focus to
 * where the next part starts.
 */
#include "reports/cmdMeasure.h"

#include <climits>
#include <filesystem>

#include "bladefiles/BladeTxt.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "host/Kormet.h"
#include "platform/Operator.h"
#include "platform/UserStore.h"
#include "reports/CreateReport.h"
#include "workflow/StatFields.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// substr on a shorter serial returns the whole string, so "" or "XS" simply fail the comparison.
bool IsXstat(const std::string& serial) {
  return UCase(serial.substr(0, 5)) == "XSTAT";
}

// How often an XSTAT serial repeats: its second word; 1 without one, or when it is not a whole
// number.
long long XstatCount(const std::string& serial) {
  // Example: "XSTAT 3" splits into "XSTAT" and "3" and yields 3; a bare "XSTAT" yields 1.
  const Words words = Tokenize(std::string_view(serial));
  if (words.size() < 2) return 1;
  if (auto n = ToLong(words[1])) return *n;
  DebugLog("cmdMeasure_Click: XSTAT count " + words[1] + " is not a whole number: runs once.", 0);
  return 1;
}

void DeleteFolderIfEmpty(const fs::path& folder) {
  std::error_code ec;
  // A path that is not a directory, or cannot be checked, is left alone.
  if (!fs::is_directory(folder, ec)) return;
  if (!fs::is_empty(folder, ec)) {
    DebugLog("cmdExit_Click: " + folder.string() + " still holds folders and is left in place.", 0);
    return;
  }
  // Any removal error lands in ec, and the function returns without reporting it.
  fs::remove(folder, ec);
}

}  // namespace

MeasurementRun::MeasurementRun(Reporting& reporting, InspOptionsModel& options,
                               MainWindowModel& main, BladeContext& blade)
    : reporting_(reporting), options_(options), main_(main), blade_(blade) {
  // The default report step binds reporting_; a test can replace createReport after construction.
  createReport = [this] { return CreateReport(reporting_); };
}

void MeasurementRun::Focus(const Control& control) {
  // The focus hook is optional; with none set, focusing is a no-op.
  if (focus) focus(control);
}

void MeasurementRun::Busy(bool busy) {
  if (Operator* op = Ctx().platform.op) op->SetBusy(busy);
}

bool MeasurementRun::Validate() {
  Zones& zones = reporting_.job.zones;
  // Every failure clears the busy state, logs a warning and returns false so cmdMeasure_Click
  // stops before any zone is measured.
  const auto fail = [this](const std::string& message) {
    Busy(false);
    DebugLog(message, 0, true, kWarn);
    return false;
  };
  for (int z = 1; z <= kZones; ++z) {
    const ZoneState& zone = zones.Zone(z);
    if (!zone.Flavor.empty() && zone.SelectedCount() == 0)
      return fail(Translate("Zero sections selected in Zone") + " " + std::to_string(z) + ".");
  }
  if (options_.chkLotPlot.checked) {
    if (Trim(options_.txtLotNo.text).empty()) {
      Focus(options_.txtLotNo);
      return fail(Translate("Lot number must be entered") + ".");
    }
    const auto size = ToLong(options_.txtLotSize.text);
    // A lot size that is not a number, or is below 7, fails here.
    if (!size || *size < 7) {
      Focus(options_.txtLotSize);
      return fail(Translate("Lot size must be entered and Lot size must be greater than seven") +
                  ".");
    }
  }
  int xstats = 0;
  // When ValidateKeyLabel is non-zero, an empty serial in a zone with a part is an error.
  const bool validateKey = SettingNumber("ValidateKeyLabel") != 0;
  for (int z = 1; z <= kZones; ++z) {
    const ZoneState& zone = zones.Zone(z);
    if (zone.PartNo.empty()) continue;
    DebugLog("Zone " + std::to_string(z) + " part number is:" + zone.PartNo + ".", 9);
    const Control& serial = options_.cmbSN[static_cast<size_t>(z)];
    // XSTAT serials are counted across all zones with parts; more than one is rejected below.
    if (IsXstat(serial.text)) ++xstats;
    if (serial.text.empty() && validateKey) {
      Focus(reporting_.singleZone && main_.cmbRoute.visible ? main_.cmbRoute : serial);
      // The "SetUpPrograms" part still gets the focus move but is let through without a serial.
      if (zone.PartNo != "SetUpPrograms")
        return fail(Translate("Zone") + " " + std::to_string(z) + " " + options_.framKey.text +
                    " " + Translate("must be entered") + ".");
    }
  }
  if (xstats > 1) return fail(Translate("No more than one XSTAT can be run at a time"));
  // With FORCE_ENTRY at 1, the first visible blank statistics field, in field order, fails.
  if (SettingNumber("FORCE_ENTRY") == 1) {
    for (int i = 1; i <= kStatFields; ++i) {
      const Control& stat = options_.cmbStat[static_cast<size_t>(i)];
      if (!stat.visible || !Trim(stat.text).empty()) continue;
      Focus(stat);
      return fail(options_.lblStat[static_cast<size_t>(i)].text + " " +
                  Translate("must be entered") + ".");
    }
  }
  DebugLog("cmdMeasure_Click: After FORCE_ENTRY.", 7);
  for (int i = 1; i <= kStatFields; ++i) {
    const Control& stat = options_.cmbStat[static_cast<size_t>(i)];
    // ValidateCombo is left to tell the operator; this step only clears busy and stops.
    if (stat.visible && !ValidateCombo(stat)) {
      Busy(false);
      return false;
    }
  }
  DebugLog("cmdMeasure_Click: After stats validation.", 7);
  if (!reporting_.singleZone) {
    // Walking from the last zone down makes the final focus land on the lowest-numbered visible
    // serial box.
    for (int z = kZones; z >= 1; --z)
      if (options_.cmbSN[static_cast<size_t>(z)].visible)
        Focus(options_.cmbSN[static_cast<size_t>(z)]);
    DebugLog("cmdMeasure_Click: After SetFocus on Serial.", 7);
  }
  return true;
}

// Measures one zone, once per rotor blade; false ends the run.
bool MeasurementRun::MeasureZone(int z) {
  ReportJob& job = reporting_.job;
  Zones& zones = job.zones;
  Kormet* kormet = job.kormet;
  DebugLog("cmdMeasure_Click: There was a part number in zone:" + std::to_string(z), 7);
  if (!zones.Zone(z).Flavor.empty())
    WriteBladeTxt(blade_, options_.CalcTicked(z, zones.calcTable.PlatformCode()));
  // Checked again after the blade file is written; an empty part number here ends the whole run,
  // not just this zone.
  if (zones.Zone(z).PartNo.empty()) {
    DebugLog("cmdMeasure_Click: Exitted resulting from gPn being invalidated.", 0);
    return false;
  }
  if (!job.testMode) {
    // The measured data of a run that made no report is kept, and never taken for this run's.
    MakeOLD(job.BladeRtf());
    MakeOLD((fs::path(job.folders.programFolder) / "KORMET.RTF").string());
    MakeOLD((fs::path(job.folders.programFolder) / "KORMET.TXT").string());
    if (kormet) MakeOLD((fs::path(kormet->state.folder) / "xstats11.tmp").string());
  }
  // With no rotor-blade list, or an empty one, the zone is measured once as blade "1".
  const std::vector<std::string> blades =
      zones.Zone(z).MbrBlades && !zones.Zone(z).MbrBlades->empty() ? *zones.Zone(z).MbrBlades
                                                                   : std::vector<std::string>{"1"};
  // Every blade whose report failed, not only the last one: a later blade's success must not
  // hide an earlier failure.
  std::vector<std::string> failed;
  for (const auto& blade : blades) {
    // Entries that are not whole numbers from 0 to INT_MAX are recorded as failed and skipped, so
    // they still produce the "measure again" message.
    const auto number = ToWholeNumber(Trim(blade), 0, INT_MAX);
    if (!number) {
      DebugLog("cmdMeasure_Click: rotor blade " + blade + " is not a blade number: not measured.",
               0);
      failed.push_back(Trim(blade));
      continue;
    }
    job.CurrentBladeNo = static_cast<int>(*number);
    if (!createReport()) failed.push_back(Trim(blade));
    // Cancellation is checked after each blade and ends the run without the incomplete-measurement
    // warning.
    if (kormet && kormet->state.cancelled) {
      DebugLog("cmdMeasure_Click: Exited cause ESTOP condition in MBR loop.", 0);
      return false;
    }
  }
  Control& serial = options_.cmbSN[static_cast<size_t>(z)];
  if (!failed.empty()) {
    std::string message = Translate("Measurement incomplete -- Please measure") + " " +
                          options_.framKey.text + " " + serial.text + " " + Translate("again") +
                          ".";
    // Failed blades are named only for multi-blade zones. For blades 1, 2 and 3 with 2 failing,
    // the message ends "Rotor blades to measure again: 2."
    if (blades.size() > 1) {
      std::string names;
      for (const auto& blade : failed) names += (names.empty() ? "" : ", ") + blade;
      message += " " + Translate("Rotor blades to measure again:") + " " + names + ".";
    }
    DebugLog(message, 0, true, kWarn);
    return false;
  }
  Control& counter = options_.Zone(z).txtPcnt;
  // An empty counter is seeded with "1" before the increment, so the first measured part leaves it
  // at 2.
  if (Trim(counter.text).empty()) counter.text = "1";
  counter.text = std::to_string(NumberOr(counter.text, 1) + 1);
  options_.Changed();
  return true;
}

bool MeasurementRun::cmdMeasure_Click() {
  // The main window's Measure is not available while the run (with its XSTAT repeats) goes on.
  struct Running {
    MainWindowModel& main;
    int& depth;
    bool enabled;
    Running(MainWindowModel& m, int& d) : main(m), depth(d), enabled(m.cmdGo.enabled) {
      if (depth++ == 0) main.SetEnabled(main.cmdGo, false);
    }
    ~Running() {
      if (--depth == 0) main.SetEnabled(main.cmdGo, enabled);
    }
  } running(main_, depth_);
  ReportJob& job = reporting_.job;
  Zones& zones = job.zones;
  DebugLog("cmdMeasure_Click: Start.", 7);
  Busy(true);
  // The cancel flag is cleared on every call, including each nested XSTAT repeat.
  if (job.kormet) job.kormet->state.cancelled = false;
  if (!Validate()) return false;

  for (int z = 1; z <= kZones; ++z) {
    zones.gzone = z;
    // This user value is written on every zone pass, before the part check, so zones without a
    // part also trigger it.
    if (SettingNumber("ResetCamberixSettingAbortReportIfAnySectionTrimFails") == 1 &&
        Ctx().platform.store)
      Ctx().platform.store->SetUserValue("Software\\Velder\\Camberix\\Camberix", "AbortFailed", "1",
                                         4);
    if (zones.Zone(z).PartNo.empty()) continue;
    if (!MeasureZone(z)) {
      Busy(false);
      return false;
    }
    const std::string serial = options_.cmbSN[static_cast<size_t>(z)].text;
    if (IsXstat(serial)) {
      // Example with "XSTAT 3" and an empty counter: the first pass leaves it at 2. The repeats
      // then raise it to 3 and 4, at which point 4 <= 3 fails. Each repeat re-validates and
      // re-measures every zone with a part.
      const long long n = XstatCount(serial);
      // A repeat that does not complete ends the series, or it would repeat for ever.
      while (NumberOr(options_.Zone(z).txtPcnt.text, 0) <= n)
        if (!cmdMeasure_Click()) return false;
      // Nested calls walk gzone through every zone, so it is reset before the loop continues after
      // z.
      zones.gzone = z;
    }
  }
  Busy(false);
  DebugLog("cmdMeasure_Click: End.", 7);
  return true;
}

void MeasurementRun::cmdExit_Click() {
  ReportJob& job = reporting_.job;
  const fs::path programs(job.folders.localPrograms);
  const fs::path blades(job.folders.localBlades);
  DebugLog("Exitted Inspection Options Window", 7);
  if (job.kormet) job.kormet->state.runCount = 0;
  Busy(true);
  // The temp folder under the programs folder is cleared unless in test mode or forbidden by the
  // setting.
  if (!job.testMode && SettingNumber("ForbidCopyingFilesToTempFolderBeforeRun") != 1)
    DeleteFileIfExists((programs / "temp" / "*.*").string());
  if (SettingNumber("DeleteActivePartFromBladesFolderAfterRun") == 1) {
    for (int z = 1; z <= kZones; ++z) {
      const std::string& part = job.zones.Zone(z).PartNo;
      // Parts that SafeFolderName rejects are skipped, so no delete path is built from them.
      if (part.empty() || !SafeFolderName(part)) continue;
      DeleteFileIfExists((blades / part / "*.*").string());
      DeleteFolderIfEmpty(blades / part);
    }
  }
  if (SettingNumber("DeleteAll__PartsFromBladesFolderAfterRun") == 1) {
    std::error_code ec;
    // Folders are collected first and deleted afterwards, so removal does not run during the
    // directory iteration. A listing error stops collection early.
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(blades, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec)) folders.push_back(it->path());
    for (const auto& folder : folders) {
      DeleteFileIfExists((folder / "*.*").string());
      DeleteFolderIfEmpty(folder);
    }
  }
  if (SettingNumber("DeleteAll__FilesFromKormetProgramsFolderAfterRun") == 1) {
    try {
      // A failure to write junk.txt is only logged; the wildcard delete still runs.
      WriteLines(programs / "junk.txt", {"junk"});
    } catch (const FileError& e) {
      DebugLog("cmdExit_Click: " + ErrorText(e), 0);
    }
    DeleteFileIfExists((programs / "*.*").string());
  }
  if (SettingNumber("Zeph4ZoneBarCodeScan") == 1) {
    for (int z = 1; z <= kZones; ++z) {
      ZoneControls& zone = main_.Zone(z);
      main_.SetText(zone.cmb_zephsn, "");
      main_.SetText(zone.comboBlade, "");
      main_.SetText(zone.cmbOp, "");
    }
  }
  Busy(false);
  options_.shown = false;
  options_.Changed();
  // ActivateFrame is optional; when it is set and queueing is on, every zone's frame is
  // re-enabled.
  if (SettingNumber("4ZoneQueueing") == 1 && ActivateFrame)
    for (int z = 1; z <= kZones; ++z) ActivateFrame(z, true);
  // The keyboard goes where the next part starts: the scanner's box, else the first zone.
  if (SettingNumber("Zeph4ZoneBarCodeScan") == 1) {
    if (focusBarCode) focusBarCode();
  } else if (const Control* first = main_.FirstZoneField()) {
    Focus(*first);
  }
}

}  // namespace zantrel
