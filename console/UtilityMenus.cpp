/*
 * Implements the menu commands that serve the installation rather than measuring. Report file
 * types are written under the per-user file-class root when notepad is found. On non-Windows
 * builds they are also handed to the desktop, through a shared-MIME file installed with xdg-mime.
 * Resetting clears the folder settings and reruns the directory check before the part lists are
 * refilled. Running a routine by hand passes the chosen file to the host, with the operator shown
 * as busy.
 */
#include "console/UtilityMenus.h"

#include <unistd.h>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Lang.h"
#include "host/Kormet.h"
#include "platform/Operator.h"
#include "platform/Shell.h"
#include "platform/UserStore.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// Does nothing without a user store, and the key is always placed under kFileClassRoot.
void SetClassValue(const std::string& key, const std::string& name, const std::string& value) {
  if (UserStore* store = Ctx().platform.store)
    store->SetUserValue(std::string(kFileClassRoot) + "\\" + key, name, value, 1);
}

// The first executable of that name in the search path; empty when there is none.
std::string FindProgram(const std::string& name, const std::string& path) {
  // Splits on ':' like PATH. The <= bound lets the last segment be read, and empty segments are
  // skipped. "/usr/bin::/bin" tries "/usr/bin" and then "/bin", while an empty path tries nothing
  // and returns "".
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string candidate = JoinPath(folder, name);
    std::error_code error;
    // The candidate must be a regular file that is executable for this process; a failed check
    // counts as not found.
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

// The desktop's file types: each report type a kind of plain text, so the desktop opens it
// with the text editor as notepad does on Windows.
std::vector<std::string> DesktopTypes(const std::vector<FileType>& types) {
  std::vector<std::string> lines{
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"};
  for (const FileType& type : types) {
    // Each extension must start with its dot, as ReportFileTypes gives it: ".Results" becomes the
    // suffix "results" and the type "text/x-zantrel-results".
    const std::string suffix = LCase(type.extension.substr(1));
    lines.push_back("  <mime-type type=\"text/x-zantrel-" + suffix + "\">");
    lines.push_back("    <sub-class-of type=\"text/plain\"/>");
    lines.push_back("    <comment>" + type.description + "</comment>");
    lines.push_back("    <glob pattern=\"*." + suffix + "\"/>");
    lines.push_back("  </mime-type>");
  }
  lines.push_back("</mime-info>");
  return lines;
}

void RegisterWithDesktop(const ConsoleState& state, const std::vector<FileType>& types,
                         const std::string& path) {
  const std::string xdgMime = FindProgram("xdg-mime", path);
  // Without xdg-mime nothing is written, so no stray XML file is left behind.
  if (xdgMime.empty()) {
    DebugLog("mnuAssoc_Click: xdg-mime not found; the desktop does not learn the file types.", 9);
    return;
  }
  const std::string file = JoinPath(state.programFolder, "zantrel-reports.xml");
  try {
    // A write failure is logged and ends the registration before xdg-mime runs.
    WriteaFile(DesktopTypes(types), NativePath(file), false);
  } catch (const FileError& error) {
    DebugLog(std::string("mnuAssoc_Click: ") + error.what(), 0);
    return;
  }
  DebugLog("mnuAssoc_Click: Registering the file types with the desktop: " + file, 3);
  Shell* shell = Ctx().platform.shell;
  // A missing shell service and a failed start are logged alike.
  if (!shell || !shell->Start(xdgMime, {"install", "--mode", "user", file}, state.programFolder))
    DebugLog("mnuAssoc_Click: xdg-mime could not be started: " + xdgMime, 0);
}

}  // namespace

void RegisterFileType(const FileType& type) {
  // A missing leading dot is added: "CMB" becomes ".CMB".
  const std::string extension =
      type.extension.rfind('.', 0) == 0 ? type.extension : "." + type.extension;
  SetClassValue(extension, "", type.typeName);
  if (!type.contentType.empty()) SetClassValue(extension, "Content Type", type.contentType);
  SetClassValue(type.typeName, "", type.description);
  const std::string icon = type.iconFile + "," + std::to_string(type.iconIndex);
  // The text is ",0" exactly when no icon file is named and the index is 0, as for every report
  // type, so no DefaultIcon is written for them.
  if (icon != ",0") SetClassValue(type.typeName + "\\DefaultIcon", "", icon);
  // Verbs and commands are paired by index, and any surplus on the longer list is ignored.
  for (size_t i = 0; i < type.verbs.size() && i < type.commands.size(); ++i)
    SetClassValue(type.typeName + "\\shell\\" + type.verbs[i] + "\\command", "", type.commands[i]);
}

std::vector<FileType> ReportFileTypes(const std::string& notepad) {
  const std::vector<std::string> verbs{"open", "print"};
  const std::vector<std::string> commands{notepad + " \"%1\"", notepad + " /P \"%1\""};
  return {
      {verbs, commands, ".CMB", "CMB Report", "Combined Blade Report", "text/plain", "", 0},
      {verbs, commands, ".CMM", "CMM File", "CMM Blade Report", "text/plain", "", 0},
      {verbs, commands, ".Results", "Results File", "Kormet Results File", "text/plain", "", 0},
  };
}

void mnuAssoc(const ConsoleState& state, const std::string& path) {
  const std::string notepad = JoinPath(JoinPath(WindowsDirectory(), "system32"), "notepad.exe");
  const std::vector<FileType> types = ReportFileTypes(notepad);
  // Registry entries are written only when notepad exists, while the desktop registration below
  // does not depend on it.
  if (FileExists(notepad, true)) {
    DebugLog("mnuAssoc_Click: Creating Registry Entries for CMM and CMB files", 0);
    for (const FileType& type : types) RegisterFileType(type);
  }
#ifndef _WIN32
  RegisterWithDesktop(state, types, path);
#else
  (void)state;
  (void)path;
#endif
}

bool mnuReset(ConsoleState& state, DirectoryChooser& chooser, PartLists& lists) {
  DebugLog("mnuReset_Click: Start", 7);
  // All seven directory keys are blanked, so the check below asks for every folder again.
  if (UserStore* store = Ctx().platform.store) {
    for (const char* key : {"blades", "fixtures", "camberixexe", "programs", "networkblades",
                            "networkfixtures", "networkprograms"})
      store->Set("directories", key, "");
  }
  if (!CheckDirectories(state, chooser, nullptr)) return false;
  lists.PopulateBlades();
  // Fixtures are refilled only with several zones.
  if (!state.singleZone) lists.PopulateFixtureListBox();
  DebugLog("mnuReset_Click: End", 7);
  return true;
}

void mnuRunKormetProg(const ConsoleState& state, Kormet* kormet, StartupStatus* splash) {
  DebugLog("mnuRunKormetProg_Click: Start:", 7);
  const std::string file = Trim(OpenFileDlg("", "Kormet Measurement Routine (*.PRG)|*.PRG", ""));
  // Nothing runs when the dialog is cancelled, in TEST mode, or without a host. The busy state is
  // set and cleared around the run even when the host reports failure.
  if (!file.empty() && !state.TestMode() && kormet) {
    Operator* op = Ctx().platform.op;
    if (op) op->SetBusy(true);
    if (!kormet->RunKormetProg(file, true, splash, ""))
      DebugLog(
          "mnuRunKormetProg_Click: Kormet failed running the Utility Measurement Routine: " + file,
          0);
    if (op) op->SetBusy(false);
  }
  DebugLog("mnuRunKormetProg_Click: End:", 7);
}

void mnuProgHelp(const std::string& helpFile) {
  ShellOpen("Open", helpFile, "", "", 3);
}

void frmOptionsApply() {
  if (Operator* op = Ctx().platform.op)
    op->Message(Translate("Place code here to set options w/o closing dialog!"), Ctx().appTitle);
}

void frmOptionsOK() {
  if (Operator* op = Ctx().platform.op)
    op->Message(Translate("Place code here to set options and close dialog!"), Ctx().appTitle);
}

}  // namespace zantrel
