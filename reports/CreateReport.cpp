/*
 * Carries one zone's measurement through to a queued report. CreateReport checks the part number
 * and writes the header and fixture files. It then runs the zone's host routines, or simulates
 * them in test mode, and picks a report path that no waiting report uses. After checking that the
 * folder is writable, it moves the host's RTF/TXT results beside the report, writes the .rpt,
 * starts the analysis program, and shows the host reports. Last, it appends the report to the
 * shared queue and starts the monitor if it is not running. Optional service callbacks in
 * Reporting are tested before they are called.
 */
#include "reports/CreateReport.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/SafeFileName.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Shell.h"
#include "reports/AutoPlot.h"
#include "reports/GetOutName.h"
#include "reports/ReportWriter.h"

namespace zantrel {

namespace fs = std::filesystem;
using Ms = std::chrono::milliseconds;

namespace {

// Compares the full path string exactly with every queued entry, so paths that differ only in case
// or separators count as different.
bool Queued(const AnalysisQueue& queue, const std::string& report) {
  for (std::size_t i = 0; i < queue.Count(); ++i)
    if (queue.At(i).report == report) return true;
  return false;
}

// A name whose report still waits for its analysis is not given again (two rotor blades in
// the same second, a name without the time): the new report gets "_2", "_3", ... so neither
// the waiting report nor its results are overwritten.
std::string UnusedName(const AnalysisQueue& queue, ReportJob& job, const std::string& report) {
  if (!Queued(queue, report)) return report;
  const fs::path path(report);
  const std::string stem = path.stem().string();
  // The loop ends at the first free name. With a.rpt and a_2.rpt waiting, a new a.rpt becomes
  // a_3.rpt. job.outputName takes the new stem so the other result files follow it.
  for (int n = 2;; ++n) {
    const std::string name = stem + "_" + std::to_string(n);
    const std::string other = (path.parent_path() / (name + path.extension().string())).string();
    if (Queued(queue, other)) continue;
    DebugLog("CreateReport: " + report + " still waits for its analysis; this report is " + other,
             0);
    job.outputName = name;
    return other;
  }
}

void CopyExisting(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  // A missing source is skipped without a log line. Errors from creating the folder are ignored,
  // and the copy itself decides the outcome.
  if (!fs::is_regular_file(source, ec)) return;
  fs::create_directories(destination.parent_path(), ec);
  FCopy(source.string(), destination.string());
}

// Fresh routines from the network copies, where the network answers.
void RefreshRoutines(Reporting& r, const std::vector<std::string>& routines) {
  const ReportFolders& f = r.job.folders;
  const std::string& part = r.job.State().PartNo;
  auto reachable = r.services.reachableNetworkFolder;
  // Without a reachability callback, no routine is refreshed and the local copies are used as they
  // are.
  if (!reachable) return;
  if (!f.programs.empty() && reachable(f.programs))
    for (const auto& routine : routines)
      CopyExisting(fs::path(f.programs) / (routine + ".prg"),
                   fs::path(f.localPrograms) / (routine + ".prg"));
  // Blade routines are refreshed from and into the part-number subfolder; general programs are
  // kept flat.
  if (!f.blades.empty() && reachable(f.blades))
    for (const auto& routine : routines)
      CopyExisting(fs::path(f.blades) / part / (routine + ".prg"),
                   fs::path(f.localBlades) / part / (routine + ".prg"));
}

// Runs the zone's routines in the host; false when the zone failed.
bool RunRoutines(Reporting& r, const std::vector<std::string>& routines) {
  ReportJob& job = r.job;
  Kormet* kormet = job.kormet;
  const ZoneState& zone = job.State();
  const std::string serial = job.Serial().text;
  RefreshRoutines(r, routines);
  for (const auto& routine : routines) {
    if (kormet) DeleteFileIfExists((fs::path(kormet->state.folder) / "xstats11.tmp").string());
    std::string prg = FindRoutine(job.folders, zone.PartNo, routine, ".prg");
    const std::string cad = FindRoutine(job.folders, zone.PartNo, routine, ".cad");
    if (prg.empty()) {
      DebugLog(Translate("Kormet program") + " " + routine +
                   Translate(".prg not found in system.  Contact System Administrator") + ".",
               0, true, kErrr);
      return false;
    }
    // Unless the setting is exactly 1, the routine is copied into localPrograms/temp and run from
    // there. If that copy fails, the original path is run. The result of the .cad copy is not
    // checked.
    if (SettingNumber("ForbidCopyingFilesToTempFolderBeforeRun") != 1) {
      const fs::path temp = fs::path(job.folders.localPrograms) / "temp";
      std::error_code ec;
      fs::create_directories(temp, ec);
      const std::string copy = (temp / fs::path(prg).filename()).string();
      if (FCopy(prg, copy)) prg = copy;
      if (!cad.empty()) FCopy(cad, (temp / fs::path(cad).filename()).string());
    }
    // A missing host or a failed run disables the zone. A cancelled run, below, leaves the zone
    // chosen.
    if (!kormet || !kormet->RunKormetProg(prg, true, nullptr, zone.PartNo, serial)) {
      DebugLog("CreateReport: " + r.HostVersion() + " failed during run of " + routine, 0);
      job.zones.DisZone(job.Zone());
      return false;
    }
    // A routine stopped before its end measured only part of the blade: nothing of it may
    // reach a report. The zone stays chosen, so the operator can measure it again.
    if (kormet->state.cancelled) {
      DebugLog("CreateReport: " + r.HostVersion() + " did not finish " + routine +
                   "; the zone is not reported.",
               0);
      return false;
    }
    WaitForHostHelpers("CreateReport");
    // A SaveAs failure is only logged; the routine still counts as run.
    if (NumberOr(GetIniVal("Kormet", "SaveAs", "0"), 0) == 1 && kormet->state.HostPart) {
      const std::string name =
          serial.empty() ? "LastRun.prg" : SafeFileName(serial) + "_LastRun.prg";
      try {
        kormet->state.HostPart->SaveAs((fs::path(job.PartFolder()) / name).string());
      } catch (const std::exception& e) {
        DebugLog("CreateReport: " + ErrorText(e), 0);
      }
    }
  }
  return true;
}

void SimulateRoutines(Reporting& r, const std::vector<std::string>& routines) {
  ReportJob& job = r.job;
  std::string names;
  for (const auto& routine : routines) {
    // Test mode waits 5 s per routine, so three routines take about 15 s. The existing
    // bladeOLD.rtf is then copied to the blade RTF path for the steps that follow.
    Ctx().platform.clock->Wait(Ms(5000));
    names += routine + " ";
  }
  DebugLog("CreateReport: Zone " + std::to_string(job.Zone()) +
               " Interface is in TEST mode Kormet programs that would have just run: " +
               r.HostVersion() + " " + names + "in zone: " + std::to_string(job.Zone()),
           5);
  CopyExisting(fs::path(job.PartFolder()) / "bladeOLD.rtf", job.BladeRtf());
}

// Why no file can be written in the folder; empty when one can.
std::string WriteRefusal(const fs::path& folder) {
  const fs::path probe = folder / ".zantrel-write-check";
  // errno is reset so that an earlier value is not reported. If the stream fails without setting
  // errno, EACCES is reported. The probe file is removed afterwards, and errors from that removal
  // are ignored.
  errno = 0;
  if (!std::ofstream(probe, std::ios::binary))
    return ErrorText(std::error_code(errno ? errno : EACCES, std::generic_category()));
  std::error_code ec;
  fs::remove(probe, ec);
  return "";
}

bool TrimFlag(Reporting& r) {
  const std::string trim = UCase(Trim(Setting("Trim")));
  bool on = false;
  // With "READ", trim is on only when a host exists, the job is not in test mode, and the host
  // finds SHNKVAL. Any other value except empty or "0" turns it on. An override of 1 forces it on,
  // 2 forces it off, and other values leave it.
  if (trim == "READ")
    on = r.job.kormet && !r.job.testMode && r.job.kormet->FindVar("SHNKVAL");
  else
    on = !(trim.empty() || trim == "0");
  if (r.job.zones.trimOverride == 1) on = true;
  if (r.job.zones.trimOverride == 2) on = false;
  return on;
}

// The report file; false when the zone has no sections or the file cannot be written.
// wrote tells whether measured data went into it.
bool WriteReport(Reporting& r, const std::string& report, bool& wrote) {
  ReportJob& job = r.job;
  if (job.State().SectionCount == 0) {
    DebugLog(Translate("Error: Blade file was found when blade commanded had no sections.  "
                       "Contact System Administrator") +
                 ".",
             0, true, kErrr);
    return false;
  }
  // An existing file at this path is truncated.
  std::ofstream file(NativePath(report), std::ios::binary | std::ios::trunc);
  if (!file) {
    DebugLog(Translate("Error: report file") + " " + report + " " + Translate("not written") + ".",
             0, true, kErrr);
    return false;
  }
  // Read while the host's routine is still open: the header's tip radius closes it.
  const bool trim = TrimFlag(r);
  writeReportHeader(file, job);
  writeInspectionOptions(file, job);
  wrote = writeData(file, job, trim);
  return true;
}

void StartAnalysis(Reporting& r, const std::string& report) {
  Clock& clock = *Ctx().platform.clock;
  // Starting the analysis waits for as long as the viewer callback reports the viewer as visible.
  if (r.services.viewerVisible) clock.WaitWhile(r.services.viewerVisible, Ms(-1), Ms(250));
  const std::string program = Reporting::AnalysisProgram();
  // A report path with blanks stays one parameter.
  const std::string quoted = report.find(' ') == std::string::npos ? report : "\"" + report + "\"";
  // Trim drops the leading blank when analysisOption is empty. For example, an empty option with
  // C:\a b.rpt gives just "C:\a b.rpt" in quotes.
  const std::string parameters = Trim(r.analysisOption + " " + quoted);
  DebugLog("CreateReport: Full command: " + program + " " + parameters, 0);
  // With noBladeReport set, the command is only logged and not started.
  if (!r.job.zones.noBladeReport) {
    const ShellResult result = Ctx().platform.shell->Open("Open", program, parameters, "", 1);
    if (result != ShellResult::Ok)
      DebugLog("CreateReport: the analysis program did not start: " + program, 0);
  }
}

void ShowHostReports(Reporting& r, const std::string& report) {
  ReportJob& job = r.job;
  const std::string txt = ResultFile(report, ".txt");
  const std::string rtf = ResultFile(report, ".rtf");
  std::error_code ec;
  if (r.services.printShow && fs::exists(NativePath(txt), ec))
    r.services.printShow(txt, "TXT", job.Zone());
  if (fs::exists(NativePath(rtf), ec)) {
    if (r.services.printShow) r.services.printShow(rtf, "RTF", job.Zone());
    // When both settings are 1, the code waits 15 s and then copies the mapped c:\zantrel.pdf to a
    // file named after outputName with "_RT.pdf".
    if (SettingNumber("Zeph4ZoneBarCodeScan") == 1 && SettingNumber("Zeph_Final_Insp_CMM") == 1) {
      Ctx().platform.clock->Wait(Ms(15000));
      Drives& drives = *Ctx().platform.drives;
      FCopy(drives.Map("c:\\zantrel.pdf"), drives.Map("c:\\" + job.outputName + "_RT.pdf"));
    }
  }
}

}  // namespace

bool CreateReport(Reporting& r) {
  ReportJob& job = r.job;
  const int zoneNumber = job.Zone();
  const ZoneState& zone = job.State();
  const std::string zoneText = std::to_string(zoneNumber);
  const auto started = Ctx().platform.clock->Now();
  DebugLog("CreateReport: Zone is " + zoneText + " and part number is " + zone.PartNo, 3);
  if (zone.PartNo.empty()) {
    DebugLog("CreateReport: Part number for zone " + zoneText + " was found to be NULL.", 0);
    return false;
  }
  // A network failure only logs and checks the directories again; report creation goes on.
  if (r.services.networkFailed && r.services.networkFailed()) {
    DebugLog("CreateReport: Error: Network failed since Checkdirectories.", 0);
    if (r.services.checkDirectories) r.services.checkDirectories();
  }
  if (SettingNumber("HeaderON") == 1) WriteHeaderFile(job);
  WriteFixtureFile(job);

  const std::vector<std::string> routines = zone.Programs.value_or(std::vector<std::string>{});
  if (job.testMode) {
    SimulateRoutines(r, routines);
  } else if (!RunRoutines(r, routines)) {
    return false;
  }

  // started was taken before the routines ran, so the Date and Time pieces of the name mark the
  // start of creation, not its end.
  const std::string report = UnusedName(r.queue, job, GetOutName(job, started));
  DebugLog("CreateReport report name: " + report, 0);
  // Checked before anything is moved: the host's reports and the measured data stay where they
  // are, and the next Measure keeps them as backups.
  if (const std::string refusal = WriteRefusal(fs::path(NativePath(report)).parent_path());
      !refusal.empty()) {
    DebugLog(Translate("Error: report file") + " " + report + " " + Translate("not written") + "." +
                 refusal,
             0, true, kErrr);
    return false;
  }

  const fs::path program(job.folders.programFolder);
  std::error_code ec;
  // KORMET.RTF is moved: it is deleted only after a successful copy. KORMET.TXT is copied and left
  // where it is.
  if (fs::is_regular_file(program / "KORMET.RTF", ec)) {
    DebugLog("Found Kormet Rich text file.", 9);
    const std::string rtf = ResultFile(report, ".rtf");
    if (FCopy((program / "KORMET.RTF").string(), rtf)) {
      DebugLog("Copied Kormet rich text file to " + rtf, 7);
      DeleteFileIfExists((program / "KORMET.RTF").string());
    }
  }
  if (fs::is_regular_file(program / "KORMET.TXT", ec)) {
    DebugLog("Found Kormet text file.", 9);
    FCopy((program / "KORMET.TXT").string(), ResultFile(report, ".txt"));
  }

  // The flag is stored in job.zones, so it stays set on the job beyond this call.
  if (SettingNumber("KormetWritesRptFile") != 0) job.zones.noBladeReport = true;
  const bool noBladeReport = job.zones.noBladeReport;

  bool result = false;
  bool handOn = false;  // the report goes to the analysis monitor
  const std::string bladeRtf = job.BladeRtf();
  // With a blade report expected but no blade RTF present, only a part without flavor counts as
  // success.
  if (!noBladeReport && !fs::is_regular_file(NativePath(bladeRtf), ec)) {
    // A part without flavor has no sections to hand on: its measurement is complete.
    result = zone.Flavor.empty();
    if (!result) {
      DebugLog(Translate("Error:") + " " + r.HostVersion() + " " + Translate("report file") + " " +
                   bladeRtf + " " + Translate("not found") + ".",
               0, true, kErrr);
      // substr tolerates serials shorter than five characters, which simply never match.
      if (UCase(job.Serial().text.substr(0, 5)) == "XSTAT") {
        DebugLog("XSTAT halted", 0);
        job.Serial().text = Translate("XSTAT halted") + ".";
      }
    }
  } else {
    bool wrote = true;
    // With noBladeReport set, no .rpt is written and wrote stays true. The report is still handed
    // on and queued, while StartAnalysis skips launching the program.
    if (!noBladeReport && !WriteReport(r, report, wrote)) return false;
    // No measured data written means success, but nothing is started or queued.
    if (!wrote) {
      result = true;
    } else {
      StartAnalysis(r, report);
      handOn = true;
      // In test mode at debug level 9 or above, the written .rpt is opened, except for the Demo
      // part.
      if (job.testMode && zone.PartNo != "Demo" && !noBladeReport && r.debugLevel >= 9)
        Ctx().platform.shell->Open("Open", report, "", "", 1);
      result = true;
    }
  }

  ShowHostReports(r, report);
  // Queued only once the host's reports are shown: the monitor, whose timer runs while a report
  // is on screen, would otherwise hand the report on and clear those files away first.
  if (handOn) {
    r.queue.Add(report, zoneNumber, PlotChoiceOf(job.Options()));
    // The monitor is started only when it is not already running; the log line records whether it
    // is running afterwards.
    if (!r.services.monitorRunning || !r.services.monitorRunning()) {
      if (r.services.startMonitor) r.services.startMonitor();
      DebugLog(std::string("CreateReport: BAnTimer turned on and Status is: ") +
                   (r.services.monitorRunning && r.services.monitorRunning() ? "True" : "False"),
               7);
    }
  }
  DebugLog("CreateReport: End.", 7);
  // True covers a part without flavor, a report without data, and a handed-on report. Every
  // earlier failure has already returned false.
  return result;
}

}  // namespace zantrel
