/*
 * Small shared helpers for report creation and the analysis monitor. Result showing is wired to
 * the printing module through std::function seams in ReportServices. Routine files are looked up
 * across the three local folders. Callers can block until the host's helper windows close.
 * Result-file names are derived from a report name.
 */
#include "reports/Reporting.h"

#include <chrono>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/StringM.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"
#include "reports/PrintShow.h"
#include "reports/ReportViewer.h"

namespace zantrel {

namespace fs = std::filesystem;
using Ms = std::chrono::milliseconds;

std::string Reporting::HostVersion() const {
  // A null kormet means no host is attached, as in tests; the version text then comes from the
  // literal instead of the host state.
  return job.kormet ? job.kormet->state.version : std::string("TEST");
}

std::string Reporting::AnalysisProgram() {
  return GetIniVal("directories", "camberixexe", "");
}

void UsePrinting(ReportServices& services, PrintMod& print, ReportViewer& viewer) {
  // Report creation and the monitor pass no default mode: the type's mode setting decides.
  services.printShow = [&print](const std::string& file, const std::string& type, int zone) {
    print.PrintShow(type, file, "", zone);
  };
  services.viewerVisible = [&viewer] { return viewer.IsVisible(); };
}

std::string FindRoutine(const ReportFolders& folders, const std::string& part,
                        const std::string& routine, const std::string& extension) {
  // found is overwritten on every hit, so the later folder in the list wins; it stays empty when
  // no folder holds the file.
  std::string found;
  for (const fs::path& folder : {fs::path(folders.localPrograms), fs::path(folders.localFixtures),
                                 fs::path(folders.localBlades) / part}) {
    const fs::path file = folder / (routine + extension);
    // The error_code overload makes an unreachable or missing folder count as "not found" instead
    // of throwing.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) found = file.string();
  }
  return found;
}

void WaitForHostHelpers(const std::string& caller) {
  Clock& clock = *Ctx().platform.clock;
  WindowRegistry* windows = Ctx().platform.windows;
  // With no window registry there is nothing to search, so the caller is not delayed at all.
  if (!windows) return;
  struct Helper {
    const char* title;
    const char* name;
  };
  for (const Helper helper :
       {Helper{"Devtab", "Devtab"}, Helper{"Updating Database:", "LumistatUpdate"}}) {
    // open queries the registry afresh on each call, which lets WaitWhile notice the moment the
    // window closes.
    const auto open = [&] { return windows->FindByTitle(helper.title).has_value(); };
    if (open()) {
      DebugLog(caller + ": Found " + helper.name + "... pause 2 seconds.", 9);
      clock.Wait(Ms(2000));
      clock.WaitWhile(open, Ms(-1), Ms(250));
    }
    DebugLog(caller + ": After window search for " + helper.name, 9);
  }
}

std::string ResultFile(const std::string& report, const std::string& extension) {
  // The 4 is the length of ".rpt": "Part.RPT" with ".txt" gives "Part.txt", while "Part" gives
  // "Part.txt" by appending.
  if (EndsWithNoCase(report, ".rpt")) return report.substr(0, report.size() - 4) + extension;
  return report + extension;
}

}  // namespace zantrel
