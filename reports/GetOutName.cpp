/*
 * Builds the report path from settings. OutFileName lists parameters that Piece resolves to job
 * values; each one is made file-safe, and they are joined with "_". Without that setting, the name
 * is the part, the computer, and a twelve-digit timestamp. The folder is the blades folder or the
 * configured results folder, plus the part and the subfolder, and it is created when missing.
 */
#include "reports/GetOutName.h"

#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/SafeFileName.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Drives.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// When the platform has no drives object, the code falls back to the plain calls.
std::string ComputerNameOf() {
  Drives* drives = Ctx().platform.drives;
  return drives ? drives->ComputerName() : ComputerName();
}

std::string NativeFolder(const std::string& text) {
  Drives* drives = Ctx().platform.drives;
  return drives ? drives->Map(text) : NativePath(text).string();
}

std::string Piece(const ReportJob& job, const std::string& parameter,
                  std::chrono::system_clock::time_point when) {
  const ZoneState& zone = job.State();
  if (parameter == "PartNo") return zone.PartNo;
  if (parameter == "PartCount") return job.Options().txtPcnt.text;
  if (parameter == "CompName") return ComputerNameOf();
  if (parameter == "Date") return FormatTime(when, "yymmdd");
  if (parameter == "Time") return FormatTime(when, "hhmmss");
  if (parameter == "KeyLabel") return job.Serial().text;
  if (parameter == "Operation") return zone.Operation;
  if (parameter == "MBRNo") return std::to_string(job.CurrentBladeNo);
  // STAT1 to STAT8 select cmbStat[1] to cmbStat[8], so index 0 is never read. STAT9 and unknown
  // parameters give an empty piece.
  if (parameter.size() == 5 && parameter.compare(0, 4, "STAT") == 0 && parameter[4] >= '1' &&
      parameter[4] <= '8')
    return job.options.cmbStat[static_cast<size_t>(parameter[4] - '0')].text;
  return "";
}

void CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) DebugLog("GetOutName: " + folder.string() + " " + ErrorText(ec), 5);
}

}  // namespace

std::string GetOutName(ReportJob& job, std::chrono::system_clock::time_point when) {
  const std::string subFolder = GetIniVal("directories", "ResultsSubFolder", "Results");
  const std::string resultsFolder = GetIniVal("directories", "ResultsFolder", "NONE");
  const std::string& part = job.State().PartNo;

  std::string name;
  const Words parameters = Tokenize(std::string_view(Setting("OutFileName")));
  if (parameters.empty()) {
    // For example, part P1 on computer CMM gives "P1_CMM_" followed by yymmddhhmmss.
    name = SafeFileName(part) + "_" + SafeFileName(ComputerNameOf()) + "_" +
           FormatTime(when, "yymmddhhmmss");
  } else {
    for (size_t i = 0; i < parameters.size(); ++i) {
      DebugLog("GetOutName: Parameter #: " + std::to_string(i + 1) + " is: " + parameters[i], 0);
      // Operator text must neither leave the results folder nor name a device.
      name = Trim(name + SafeFileName(Piece(job, parameters[i], when)));
      if (i + 1 < parameters.size()) name += "_";
    }
  }
  // Blanks become "_" in the name only: the folder keeps the spelling it was created with.
  name = Underscore(name);
  job.outputName = name;

  fs::path folder;
  // The default "NONE", matched without regard to case, places results under the blades folder.
  if (EqualsNoCase(resultsFolder, "NONE")) {
    folder = fs::path(job.folders.blades) / part;
    if (!subFolder.empty()) folder /= subFolder;
    CreateFolder(folder);
  } else {
    const fs::path root = NativeFolder(resultsFolder);
    folder = root / part;
    if (!subFolder.empty()) folder /= subFolder;
    std::error_code ec;
    // An unreachable root is only reported; creating the folder is still tried, and a failure
    // there is logged at level 5.
    if (!fs::is_directory(folder, ec)) {
      if (!fs::is_directory(root, ec))
        DebugLog(Translate("Error - Can not access file path ") + resultsFolder + ".", 0, true,
                 kErrr);
      // The whole chain, so the report always has a folder to land in.
      CreateFolder(folder);
    }
  }
  return (folder / (name + ".rpt")).string();
}

}  // namespace zantrel
