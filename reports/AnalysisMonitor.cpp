/*
 * Watches for analyses to finish and hands each finished report on to the follow-up steps.
 * BAnTimer_Timer walks the queue from its last entry back to its first. It learns whether an entry
 * is done either from the old program's settings file (option PWF) or from the status log beside
 * the analysis program. HandOn takes each finished entry through CSV copying, plotting, showing
 * and combining, external commands, a follow-up routine and clean-up by settings. The Reporting
 * object carries the queue and the ticking and handingOn flags, which block re-entry and let
 * AnalysesPending skip the entry being handed on.
 */
#include "reports/AnalysisMonitor.h"

#include <chrono>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/PlotModel.h"

namespace zantrel {

namespace fs = std::filesystem;
using Ms = std::chrono::milliseconds;

namespace {

// An empty path and any filesystem error count as missing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(NativePath(path), ec);
}

// A parameter holding blanks stays one parameter.
std::string Quoted(const std::string& text) {
  // Only blanks trigger quoting: C:\My Files\a.cmm becomes "C:\My Files\a.cmm".
  return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

void Open(const std::string& file, const std::string& parameters) {
  // A failed start is only logged; the hand-off goes on.
  if (Ctx().platform.shell->Open("Open", file, parameters, "", 1) != ShellResult::Ok)
    DebugLog("BAnTimer_Timer: could not start " + file, 0);
}

void CopyCsvHome(Reporting& r, const std::string& report) {
  const std::string csv = ResultFile(report, ".csv");
  // Runs only when CSV_To_Home is 1 and the CSV result exists.
  if (SettingNumber("CSV_To_Home") != 1 || !Exists(csv)) return;
  const std::string home = (fs::path(r.job.folders.programFolder) / "Blade.csv").string();
  DeleteFileIfExists(home);
  FCopy(csv, home);
  // Opened for inspection only in test mode at debug level 9 or higher.
  if (r.job.testMode && r.debugLevel >= 9) Open(home, "");
}

// False when the combined report should have been made and was not; true when it is there or
// the host left no report to combine with.
bool Combine(Reporting& r, const std::string& report, int zone) {
  const std::string cmm = ResultFile(report, ".cmm");
  // The second input is the RTF report, else the TXT report, else none.
  std::string second = ResultFile(report, ".rtf");
  if (!Exists(second))
    second = Exists(ResultFile(report, ".txt")) ? ResultFile(report, ".txt") : "";
  const std::string combine = (fs::path(r.job.folders.programFolder) / "combine.exe").string();
  if (!Exists(combine)) {
    // Combining is switched on: a missing program is an installation fault the operator must
    // hear of, not a silent lack of the combined report.
    DebugLog(Translate("Combine program not found, Combine not performed") + "." +
                 std::string(kCrLf) + Translate("File:") + " " + combine,
             0, true, kWarn);
    return false;
  }
  // A missing combine.exe fails even with no host report, because that check comes first.
  if (second.empty()) return true;
  if (!Exists(cmm)) {
    DebugLog(Translate("One of the two Combine files not found, Combine not performed") + "." +
                 std::string(kCrLf) + Translate("File 1:") + " " + cmm + std::string(kCrLf) +
                 Translate("File 2:") + " " + second,
             0, true, kWarn);
    return false;
  }
  // Both files go as one comma-joined parameter, quoted when either path has a blank.
  const std::string parameters = Quoted(cmm + "," + second);
  DebugLog("BAnTimer_Timer: Shelling Combine with command: " + combine + " " + parameters, 0);
  Open(combine, parameters);
  Clock& clock = *Ctx().platform.clock;
  // Waits a second for the window to appear, then polls every 250 ms while a window titled Combine
  // is open.
  clock.Wait(Ms(1000));
  if (WindowRegistry* windows = Ctx().platform.windows)
    clock.WaitWhile([windows] { return windows->FindByTitle("Combine").has_value(); }, Ms(-1),
                    Ms(250));
  const std::string wait = Setting("CMB_Wait");
  DebugLog("BAnTimer_Timer: CMB_Wait: " + wait, 0);
  // CMB_Wait is in seconds: "5" waits 5000 ms, while a missing, zero or negative value waits 2 s.
  long long seconds = NumberOr(wait, 2);
  if (seconds <= 0) seconds = 2;
  clock.Wait(Ms(seconds * 1000));
  if (r.services.printShow) r.services.printShow(ResultFile(report, ".cmb"), "CMB", zone);
  // Success is judged only by the .cmb file existing after the waits.
  return Exists(ResultFile(report, ".cmb"));
}

void FollowUpRoutine(Reporting& r, const std::string& report) {
  const ZoneState& zone1 = r.job.zones.Zone(1);
  const auto& programs = zone1.Programs;
  // Runs only for single-zone jobs whose zone 1 program list ends with
  // KormetAfterCamberixAnalysis.
  if (!r.singleZone || !programs || programs->empty() ||
      programs->back() != "KormetAfterCamberixAnalysis")
    return;
  // Test mode only waits 5 s and copies or runs nothing.
  if (r.job.testMode) {
    Ctx().platform.clock->Wait(Ms(5000));
    return;
  }
  const std::string bft = (fs::path(r.job.folders.programFolder) / "Blade.bft").string();
  // The report's last three characters become BFT: "C:\R\B1.rpt" gives "C:\R\B1.BFT". A report
  // shorter than three characters gives an empty path, which Exists treats as missing.
  const std::string measured =
      report.size() >= 3 ? report.substr(0, report.size() - 3) + "BFT" : "";
  if (Exists(measured)) FCopy(measured, bft);
  if (programs->size() >= 2 && r.job.kormet) {
    // The routine is the program listed just before the marker.
    const std::string routine = (*programs)[programs->size() - 2];
    const std::string prg = FindRoutine(r.job.folders, zone1.PartNo, routine, ".prg");
    if (prg.empty()) {
      DebugLog("BAnTimer_Timer: follow-up routine not found: " + routine, 0);
    } else {
      r.job.kormet->RunKormetProg(prg, true, nullptr, zone1.PartNo);
      WaitForHostHelpers("BAnTimer_Timer");
    }
  }
  // Blade.bft is removed whether or not the routine ran.
  DeleteFileIfExists(bft);
}

// keepCombineInputs: the combined report that should hold the analysis result and the host's
// report was not made, so those stay whatever the clean-up settings say.
void CleanUp(const std::string& report, bool keepCombineInputs) {
  for (const char* type : {"XYZ", "IGS", "CSV", "BCD", "RPT", "RTF", "TXT", "CMM", "CMB"}) {
    const std::string t = type;
    // A type is cleaned when either its Kill or its Clean setting is 1.
    if (SettingNumber("Kill" + t) != 1 && SettingNumber("Clean" + t) != 1) continue;
    const std::string file = ResultFile(report, "." + LCase(t));
    // The section plots are kept as the combined report is.
    if (t == "CMB") DeleteFileIfExists(PlotFile(report));
    // For example, with CleanRTF 1 and no combined report, the RTF stays and a log line says so,
    // while the other types are still deleted.
    if (keepCombineInputs && (t == "CMM" || t == "RTF" || t == "TXT")) {
      if (Exists(file)) DebugLog("BAnTimer_Timer: No combined report, so kept: " + file, 0);
      continue;
    }
    DeleteFileIfExists(file);
  }
}

// Steps after a finished analysis.
void HandOn(Reporting& r, const QueuedReport& entry) {
  const std::string& report = entry.report;
  bool combined = true;  // or not asked for
  CopyCsvHome(r, report);
  // Before the results are shown, so the viewer offers the plot with them.
  if (entry.plot.autoPlot && r.services.autoPlot) r.services.autoPlot(entry);
  // The zone is range-checked before Zone() is called.
  if (entry.zone >= 1 && entry.zone <= kZones) {
    const std::string flavorFile = r.job.zones.Zone(entry.zone).FlavorFile;
    const std::string saveCmm =
        flavorFile.empty() ? "" : Trim(ReadIniKey(NativePath(flavorFile), "SAVECMM"));
    // The zone's flavor file turns CMM output on with a SAVECMM value other than empty or "0".
    if (!saveCmm.empty() && saveCmm != "0") {
      if (r.services.printShow) r.services.printShow(ResultFile(report, ".cmm"), "CMM", entry.zone);
      if (SettingNumber("CombineON") == 1) combined = Combine(r, report, entry.zone);
    }
  }
  // Each external finish command that is set is started without parameters.
  for (const char* key : {"ExtCamberixFinish", "ExtCamberixFinish2"}) {
    const std::string command = Trim(Setting(key));
    if (command.empty()) continue;
    DebugLog("BAnTimer_Timer: Firing external: " + command, 3);
    Open(command, "");
  }
  FollowUpRoutine(r, report);
  const std::string mcl = Trim(Setting("ExternalMCL"));
  if (!mcl.empty()) {
    DebugLog("BAnTimer_Timer: Firing external for MCL: " + mcl, 3);
    Open(mcl, Quoted(ResultFile(report, ".mcl")));
  }
  // Combine inputs are kept only when Combine returned false.
  CleanUp(report, !combined);
}

// The old program's settings file: the one the directory check found, else, on an installation
// that had none at start-up, the one beside the program once the program has written it.
const std::string& OldSettingsFile(Reporting& r) {
  // Cached once found; until then each call looks beside the program again.
  if (!r.analysisSettingsFile.empty()) return r.analysisSettingsFile;
  std::string beside = Reporting::AnalysisProgram();
  // "C:\Camberix\Camberix.exe" gives "C:\Camberix\Camberix.ini".
  if (EndsWithNoCase(beside, ".exe")) beside.resize(beside.size() - 4);
  beside += ".ini";
  if (Exists(beside)) {
    r.analysisSettingsFile = beside;
    DebugLog("BAnTimer_Timer: Camberix INI found beside Camberix, used from now on: " + beside, 0);
  }
  return r.analysisSettingsFile;
}

// Sets the flag for one scope and clears it on every exit, exceptions included.
struct TickGuard {
  explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TickGuard() { flag_ = false; }
  bool& flag_;
};

}  // namespace

// The entry being handed on does not count, so a queue holding only that report gives false.
bool AnalysesPending(const Reporting& r) {
  for (size_t i = 0; i < r.queue.Count(); ++i)
    if (r.queue.At(i).report != r.handingOn) return true;
  return false;
}

// Replaces the last "EXE", found in any case, with "log": "C:\Prog\Analyzer.exe" gives
// "C:\Prog\Analyzer.log". Case changes keep the length, so the positions match; a name without EXE
// comes back unchanged.
std::string AnalysisStatusFile() {
  std::string program = Reporting::AnalysisProgram();
  const std::string upper = UCase(program);
  const size_t at = upper.rfind("EXE");
  if (at != std::string::npos) program.replace(at, 3, "log");
  return program;
}

// Gives the first word after the report path on the first line that names it, or empty when the
// file is missing or no line fits.
std::string AnalysisStatus(const std::string& statusFile, const std::string& report) {
  // The key is a path that may hold blanks, so the line is matched on the whole path.
  const auto lines = getaFile(NativePath(statusFile));
  if (!lines) return "";
  for (const auto& line : *lines) {
    if (IsCommentLine(line) || !StartsWithNoCase(Trim(line), report)) continue;
    // With report "C:\R\B 1.rpt", the line "C:\R\B 1.rpt = 1" leaves "= 1", and dropping the one
    // separator leaves "1".
    std::string rest = Trim(Trim(line).substr(report.size()));
    if (!rest.empty() && (rest[0] == '=' || rest[0] == ',')) rest = Trim(rest.substr(1));
    // A line with nothing after its separator is skipped, so a later line can still give the
    // status.
    if (rest.empty() && Trim(line).size() > report.size()) continue;
    const Words words = Tokenize(std::string_view(rest));
    return words.empty() ? "" : words[0];
  }
  return "";
}

void BAnTimer_Timer(Reporting& r) {
  // A tick that arrives while one is running returns at once.
  if (r.ticking) return;
  TickGuard guard(r.ticking);
  AnalysisQueue& queue = r.queue;
  DebugLog("BAnTimer: Start:", 0);
  DebugLog("BanTimer: gToAnalyze Count:" + std::to_string(queue.Count()), 5);
  if (queue.Empty()) {
    DebugLog("BAnTimer: End: No blades to analyze", 0);
    return;
  }
  const bool old = r.analysisOption == "PWF";
  // Counts down from the last index to 0; the i-- > 0 test stops before an unsigned wrap.
  for (size_t i = queue.Count(); i-- > 0;) {
    if (r.services.networkFailed && r.services.networkFailed()) {
      DebugLog("BAnTimer_Timer: Error: Network failed since Checkdirectories.", 0);
      DebugLog(Translate("Network failed since it was last checked, some blades may not be "
                         "analyzed.  Please Contact System Administrator."),
               0, true, kErrr);
      // The directory check may change the queue, hence the bound check that follows.
      if (r.services.checkDirectories) r.services.checkDirectories();
    }
    if (i >= queue.Count()) break;
    const QueuedReport entry = queue.At(i);
    DebugLog("BAnTimer_Timer: Looking for blade: " + entry.report, 5);
    if (old) {
      const std::string& settings = OldSettingsFile(r);
      const std::string last =
          settings.empty() ? "" : ReadIniKey(NativePath(settings), "AnalysisFile");
      // The old program names only the entry it finished; the others are skipped, not waited for.
      if (!EqualsNoCase(Trim(last), entry.report)) continue;
    } else {
      const std::string status = AnalysisStatus(AnalysisStatusFile(), entry.report);
      if (status.empty()) {
        DebugLog("BAnTimer_Timer: Blade not found yet: " + entry.report, 5);
        // A missing status stops the whole tick, and the remaining entries wait for the next one.
        break;
      }
      // "0" means failure, "1" means done, anything else is unknown; both failure cases drop the
      // entry and stop the tick.
      if (status == "0") {
        queue.Remove(i);
        DebugLog(Translate("An error occurred during Camberix Analysis, Contact System "
                           "Adminstrator.  Blade") +
                     " " + entry.report,
                 0, true, kErrr);
        break;
      }
      if (status != "1") {
        queue.Remove(i);
        DebugLog(Translate("An unknown error occurred during Camberix Analysis, Please Contact "
                           "System Adminstrator.  Blade") +
                     " " + entry.report + " " + Translate("Unknown parameter:") + " " + status,
                 0, true, kErrr);
        break;
      }
      DebugLog("BAnTimer_Timer: Blade found: " + entry.report, 5);
    }
    DebugLog("BAnTimer: Blade has been processed: " + entry.report, 0);
    // Marking the report hides it from AnalysesPending during the hand-off.
    r.handingOn = entry.report;
    HandOn(r, entry);
    r.handingOn.clear();
    // Waits inside the hand-off let report creation append; the entry keeps its place.
    if (i < queue.Count() && queue.At(i).report == entry.report) queue.Remove(i);
  }
  DebugLog("BAnTimer: End:", 7);
}

}  // namespace zantrel
