/*
 * Carries out the report menu commands. mnuReprint_Click lets the operator pick a stored text
 * report and passes it to PrintMod::ShowFile for printing. mnuBlade_Click lets the operator pick a
 * .rpt report, optionally copies it with a different FLAVOR line, and starts the stored analysis
 * program on it. mnuCamberixStart_Click starts that program alone. The program path comes from the
 * user store, and Chosen treats the answers a cancelled dialog gives as no choice.
 */
#include "reports/ReportMenus.h"

#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "platform/UserStore.h"
#include "reports/PrintShow.h"

namespace zantrel {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kModernGenerationSize = 958464;
constexpr int kNormalWindow = 1;

std::string StoredAnalysisProgram() {
  return Trim(Ctx().platform.store->Get("directories", "camberixexe").value_or(""));
}

// A cancelled dialog hands back its preset, the folder it started in.
bool Chosen(const std::string& answer, const std::string& preset) {
  const std::string file = Trim(answer);
  // An empty answer or the unchanged preset counts as cancelled, and so does an answer that names
  // a folder.
  if (file.empty() || file == Trim(preset)) return false;
  std::error_code ec;
  return !fs::is_directory(NativePath(file), ec);
}

}  // namespace

std::string AnalysisOptionWord(const std::string& program) {
  std::error_code ec;
  const auto size = fs::file_size(NativePath(program), ec);
  // A size that cannot be read, for example for a missing program, gives no option word.
  return !ec && size < kModernGenerationSize ? "PWF" : "";
}

void mnuReprint_Click(PrintMod& print, const std::string& bladesFolder) {
  const std::string filter = Translate("Text Reports") +
                             " (*.cmm;*.cmb;*.txt;*.rtf)|*.cmm;*.cmb;*.txt;*.rtf|" +
                             Translate("All Files") + " (*.*)|*.*";
  const std::string file = OpenFileDlg("Select Text File to Print", filter, bladesFolder);
  if (!Chosen(file, bladesFolder)) {
    DebugLog("mnuReprint_Click: No report was chosen, nothing is printed.", 0);
    return;
  }
  // A file that is gone would print the viewer's previous report instead.
  if (!FileExists(file, false)) return;
  print.ShowFile(file, "PRINT");
}

void mnuBlade_Click(const std::string& bladesFolder,
                    const std::function<void()>& checkDirectories) {
  // Without the stored program, the directory check runs instead of any dialog.
  if (!FileExists(StoredAnalysisProgram(), false)) {
    if (checkDirectories) checkDirectories();
    return;
  }
  const std::string report =
      Trim(OpenFileDlg("Select Report File", "Report Files (*.rpt)|*.rpt", bladesFolder));
  if (!Chosen(report, bladesFolder)) {
    DebugLog("mnuBlade_Click: No report was chosen, nothing is analysed.", 0);
    return;
  }
  const auto flavorLine = getaLine(report, "FLAVOR", false);
  if (!flavorLine || flavorLine->size() < 2) {
    DebugLog("mnuBlade_Click: " + report + " has no FLAVOR line, nothing is analysed.", 0);
    return;
  }
  // The second word of the FLAVOR line is the current flavor path, and its dialog starts there.
  const std::string oldFlavor = (*flavorLine)[1];
  const std::string newFlavor =
      Trim(OpenFileDlg("Select Flavor File", "Flavor Files (*.flv)|*.flv", oldFlavor));

  std::string analysed = report;
  if (!newFlavor.empty() && newFlavor != oldFlavor) {
    const std::string flavorName = NameWithoutExtension(NativePath(newFlavor).filename().string());
    // For report "a.rpt" and flavor "hot.flv" the copy is "a_hot.rpt"; the original report stays
    // untouched.
    analysed = NameWithoutExtension(report) + "_" + flavorName + ".rpt";
    if (!FCopy(report, analysed)) return;  // FCopy has said why
    ReplaceLine(analysed, "FLAVOR", "FLAVOR " + newFlavor);
  }

  const std::string program = StoredAnalysisProgram();
  // A report path with blanks stays one parameter.
  const std::string target =
      analysed.find(' ') == std::string::npos ? analysed : "\"" + analysed + "\"";
  // Trim drops the leading blank when the option word is empty, giving either "PWF a.rpt" or
  // "a.rpt".
  const std::string parameters = Trim(AnalysisOptionWord(program) + " " + target);
  DebugLog("mnuBlade_Click: Full command: " + program + " " + parameters, 0);
  ShellOpen("Open", program, parameters, "", kNormalWindow);
}

void mnuCamberixStart_Click() {
  const std::string program = StoredAnalysisProgram();
  DebugLog("mnuCamberixStart: Starting " + program, 0);
  ShellOpen("Open", program, "", "", kNormalWindow);
}

}  // namespace zantrel
