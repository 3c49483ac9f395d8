/*
 * Settles at start-up where the analysis program, the settings files and the three data folders
 * are, and writes the results into ConsoleState. CheckDirectories calls these in a fixed order:
 * FindAnalysisProgram, then FindSettingsFiles, then loading the configured folders from the
 * "directories" settings and asking for any that are empty, then SettleNetwork for each folder,
 * and last a check that each folder exists. Values are read through GetIniVal and written through
 * the user store, so a choice made through DirSelect is seen by the next Registry read. mnuUpdate
 * clears the three mirror dates and runs the whole check again without a splash.
 */
#include "console/CheckDirectories.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "host/HostState.h"
#include "host/StartupStatus.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Operator.h"
#include "platform/UserStore.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// The analysis executable of the second generation is at least this long.
constexpr std::uintmax_t kSecondGenerationSize = 958464;

// The context must hold a drives object, because it is dereferenced without a check.
Drives& TheDrives() {
  return *Ctx().platform.drives;
}

// A stored "W:\blades" goes through the drive map; a native path stays as it is.
std::string Native(const std::string& path) {
  const std::string trimmed = Trim(path);
  // "W:\blades" has ':' as its second character, so it goes through the drive map. A path such as
  // "/data/blades" or "\\server\x" is only trimmed.
  if (trimmed.size() >= 2 && trimmed[1] == ':') return TheDrives().Map(trimmed);
  return trimmed;
}

std::string Registry(const std::string& key) {
  return GetIniVal("directories", key, "");
}

void Store(const std::string& key, const std::string& value) {
  // Without a user store the write is silently dropped.
  if (UserStore* store = Ctx().platform.store) store->Set("directories", key, value);
}

void Box(const std::string& text) {
  DebugLog(text, 0, true);
}

void Status(const ConsoleState& state, StartupStatus* splash, const std::string& text) {
  const std::string shown = Translate(text);
  // The splash only shows text during a normal run that has one; the text is logged in every case.
  if (state.normalRun && splash) splash->Show(shown);
  DebugLog(shown, 0);
}

// The folder the path names, without trailing separators.
std::string Parent(const std::string& folder) {
  fs::path path = NativePath(folder);
  while (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
  return path.parent_path().string();
}

// "camberix.exe" in the folder, found in any case: the chooser names the folder only.
std::string AnalysisProgramIn(const std::string& folder) {
  std::error_code error;
  // Any error while listing the folder ends the search. The joined name is then returned even if
  // no such file exists, and FindAnalysisProgram checks for that after the chooser.
  for (fs::directory_iterator it(NativePath(folder), error), end; !error && it != end;
       it.increment(error)) {
    if (EqualsNoCase(it->path().filename().string(), "camberix.exe")) return it->path().string();
  }
  return JoinPath(folder, "camberix.exe");
}

// The program's path with ".exe" replaced by ".ini".
std::string SettingsFileOf(const std::string& program) {
  // "C:\X\Camberix.EXE" gives "C:\X\Camberix.ini"; a name without ".exe" gets ".ini" added.
  if (EndsWithNoCase(program, ".exe")) return program.substr(0, program.size() - 4) + ".ini";
  return program + ".ini";
}

// Returns a reference, so callers assign straight into the state field. camberixexe leaves the
// switch and falls through to camberixExe.
std::string& Configured(ConsoleState& state, DirectoryKind kind) {
  switch (kind) {
    case DirectoryKind::blades:
      return state.configuredBlades;
    case DirectoryKind::fixtures:
      return state.configuredFixtures;
    case DirectoryKind::programs:
      return state.configuredPrograms;
    case DirectoryKind::camberixexe:
      break;
  }
  return state.camberixExe;
}

const char* KeyOf(DirectoryKind kind) {
  switch (kind) {
    case DirectoryKind::blades:
      return "blades";
    case DirectoryKind::fixtures:
      return "fixtures";
    case DirectoryKind::programs:
      return "programs";
    case DirectoryKind::camberixexe:
      break;
  }
  return "camberixexe";
}

std::string Caption(const ConsoleState& state, DirectoryKind kind) {
  switch (kind) {
    case DirectoryKind::blades:
      return Translate("Select the directory containing blade DATA (nominal and tolerance files)") +
             ".";
    case DirectoryKind::fixtures:
      return Translate("Select the directory containing fixture programs") + ".";
    case DirectoryKind::camberixexe:
      return Translate("Select the directory containing Camberix Analysis Program (CAMBERIX.EXE)") +
             ".";
    case DirectoryKind::programs:
      break;
  }
  return Translate("Select the directory containing") + " " + state.hostVersion + " " +
         Translate("programs") + ".";
}

// Steps 2 to 5: the analysis program and its generation. False: the program must end.
bool FindAnalysisProgram(ConsoleState& state, DirectoryChooser& chooser) {
  // Candidates are collected drive by drive, in the order of the three places listed. The last one
  // found is used unless the registered path exists.
  std::vector<std::string> candidates;
  for (const std::string& root : TheDrives().RootsOfType(DriveType::Fixed)) {
    for (const char* place : {"Lumistat\\Camberix.exe", "Program Files\\Camberix\\Camberix.exe",
                              "Camberix\\Camberix.exe"}) {
      const std::string candidate = TheDrives().Map(root + place);
      if (FileExists(candidate, true)) candidates.push_back(candidate);
    }
  }
  if (candidates.empty()) {
    DebugLog(Translate("Zero versions of Camberix were found in system") + ".", 0);
  } else if (candidates.size() == 1) {
    DebugLog(Translate("One version of Camberix was found in system") + ".", 0);
  } else {
    DebugLog(Translate("More than one version of Camberix was found in system.  Versions:") + " " +
                 JoinList(candidates) + ".",
             0);
  }

  const std::string registered = Native(Registry("camberixexe"));
  std::string found = candidates.empty() ? "" : candidates.back();
  // An existing registered path wins over any candidate found by scanning.
  if (!registered.empty() && FileExists(registered, true)) found = registered;
  if (!found.empty()) {
    // The registry is written only when the path found differs from the stored one.
    if (found != registered) Store("camberixexe", found);
    state.camberixExe = found;
  } else {
    // DirSelect stores the program path inside the chosen folder, which is why it is read back
    // from the registry. After a cancel, the stale value that was read back fails the existence
    // test and is cleared.
    DirSelect(state, chooser, DirectoryKind::camberixexe);
    state.camberixExe = Native(Registry("camberixexe"));
    if (!FileExists(state.camberixExe, true)) {
      state.camberixExe.clear();
      Store("camberixexe", "");
      Box(Translate("Camberix not found in system. Reinstall Camberix or contact System "
                    "Administrator") +
          ".");
      return false;
    }
  }

  // Applies to a path found by scanning and to one chosen by the operator alike.
  if (IsNetDrive(state.camberixExe)) {
    state.camberixExe.clear();
    Store("camberixexe", "");
    Box(Translate("Camberix can not be run from a network. Reinstall Camberix or contact System "
                  "Administrator") +
        ".");
    return false;
  }

  DebugLog("CheckDirectories: Registry camberixexe dir is: " + state.camberixExe, 9);
  std::error_code error;
  // A size that cannot be read counts as the first generation, as does any size below 958464
  // bytes. For example, a file of exactly 958464 bytes leaves analysisVariant empty.
  const std::uintmax_t length = fs::file_size(NativePath(state.camberixExe), error);
  const std::string size = error ? "0" : std::to_string(length);
  if (error || length < kSecondGenerationSize) {
    state.analysisVariant = "PWF";
    DebugLog("CheckDirectories: Camberix Version is 1.2 or older: file size is: " + size, 5);
  } else {
    state.analysisVariant.clear();
    DebugLog("CheckDirectories: Camberix Version is 2.0 or newer: file size is: " + size, 5);
  }
  return true;
}

// Steps 6 and 7. False: the program must end.
bool FindSettingsFiles(ConsoleState& state, StartupStatus* splash) {
  Status(state, splash, "Finding initialization files...");
  state.hostSettingsFile = JoinPath(WindowsDirectory(), "KORAUTO.INI");
  // KORAUTO.INI is required only for older hosts and only outside test mode.
  if (!state.TestMode() && IsOlderHost(state.hostVersion) &&
      !FileExists(state.hostSettingsFile, true)) {
    Box(Translate("KORAUTO.INI not found in") + " " + state.hostSettingsFile + ". " +
        Translate("Please contact System Administrator") + ".");
    return false;
  }

  const std::string beside = SettingsFileOf(state.camberixExe);
  const std::string windows = JoinPath(WindowsDirectory(), "camberix.ini");
  DebugLog("CheckDirectories: Camberix directory is: " + Parent(state.camberixExe), 5);
  state.analysisSettingsFile.clear();
  // The file next to the program is tried before the one in the Windows directory, and the first
  // that exists is used. If neither exists, only a log entry is written and the check goes on.
  for (const std::string& candidate : {beside, windows}) {
    if (FileExists(candidate, true)) {
      state.analysisSettingsFile = candidate;
      DebugLog("CheckDirectories: Camberix INI is: " + candidate, 5);
      return true;
    }
  }
  DebugLog(Translate("Non-critical error.  Camberix.ini not found in") + " " + beside + " " +
               Translate("or") + " " + windows + std::string(kCrLf) +
               Translate("Either Camberix has never been run, or Camberix Version 2.0 or above is "
                         "in use."),
           0);
  return true;
}

// local is the local copy folder, networkKey is where a network folder is remembered while it is
// down, and dateKey holds the "yymmdd" date of the last mirror run.
struct DataFolder {
  DirectoryKind kind;
  std::string local;
  const char* networkKey;
  const char* dateKey;
};

// Collected over all three folders, so each network message box appears at most once.
struct Notes {
  bool restored = false;
  bool unavailable = false;
  bool remainsUnavailable = false;
};

void StartMirror(const ConsoleState& state, const std::string& source,
                 const std::string& destination) {
  const std::string mirror = JoinPath(state.programFolder, "mirror.exe");
  // One parameter even when a folder name holds blanks.
  const std::string parameter = "\"" + source + "," + destination + "\"";
  DebugLog("CheckDirectories: Mirror: " + mirror + " " + parameter, 5);
  // A failed start is only logged; the check carries on.
  if (!ShellOpen("Open", mirror, parameter, "", 1))
    DebugLog("CheckDirectories: The mirror could not be started: " + mirror, 0);
}

// Step 11 for one data folder.
void SettleNetwork(ConsoleState& state, const DataFolder& data, Notes& notes) {
  // Three cases. In the first, a local folder may hold a fallback from an earlier run, and it
  // switches back when the remembered network folder is reachable again. In the second, a
  // reachable network folder is mirrored at most once a day. In the third, an unreachable network
  // folder is remembered and replaced by the local one.
  std::string& folder = Configured(state, data.kind);
  const std::string key = KeyOf(data.kind);
  if (!IsNetDrive(folder)) {
    const std::string source = Native(Registry(data.networkKey));
    // Nothing is remembered, so the folder has been local all along.
    if (source.empty()) return;
    if (IsNetThere(source)) {
      folder = source;
      Store(key, folder);
      Store(data.networkKey, "");
      DebugLog(source + " " + Translate("is a network drive, network was down -- restored") + ".",
               0);
      notes.restored = true;
    } else {
      Box(source + " " + Translate("is a network drive, network was down -- still down") + ".");
      notes.remainsUnavailable = true;
    }
    return;
  }

  if (IsNetThere(folder)) {
    Store(data.networkKey, "");
    const bool blades = data.kind == DirectoryKind::blades;
    // With NetLookup=1, the lookup table next to the network blades folder is copied next to the
    // local one, using the parent folders of both.
    if (blades && NumberOr(ReadIniKey(state.settingsFile, "NetLookup"), 0) == 1) {
      const std::string table = JoinPath(Parent(folder), "blade_lookup_table.txt");
      if (FileExists(table, true))
        FCopy(table, JoinPath(Parent(data.local), "blade_lookup_table.txt"));
    }
    const std::string today = FormatTime(Ctx().platform.clock->Now(), "yymmdd");
    // Mirroring happens only on the first check of a day; mnuUpdate clears these dates to force a
    // new run.
    if (Registry(data.dateKey) != today) {
      Store(data.dateKey, today);
      StartMirror(state, folder, data.local);
      // With NetHome=1, the parent of the network blades folder is also mirrored into the program
      // folder.
      if (blades && NumberOr(ReadIniKey(state.settingsFile, "NetHome"), 0) == 1)
        StartMirror(state, Parent(folder), state.programFolder);
    }
    return;
  }

  // The network folder is stored under networkKey so the first case can restore it later.
  DebugLog(folder + " " + Translate("is a network drive, and is unavailable") + ".", 0);
  Store(data.networkKey, folder);
  folder = data.local;
  Store(key, folder);
  notes.unavailable = true;
}

}  // namespace

std::optional<std::string> OperatorDirectoryChooser::ChooseDirectory(
    const std::string& caption, const std::string& startFolder) {
  Operator* op = Ctx().platform.op;
  // Without an operator, the result counts as nothing chosen.
  if (op == nullptr) return std::nullopt;
  return op->ChooseFolder(caption, startFolder);
}

bool IsNetDrive(const std::string& path) {
  Drives& drives = TheDrives();
  const std::string native = Native(path);
  // A path that starts with two backslashes gets letter 0 instead of the drive map's letter. All
  // other paths are looked up after going through the drive map.
  const char letter = path.rfind("\\\\", 0) == 0 ? 0 : drives.LetterOf(native);
  const DriveType type = drives.Type(letter);
  if (type == DriveType::Remote) {
    DebugLog("IsNetDrive: " + path + " " + "is a network drive.", 3);
    return true;
  }
  std::error_code error;
  // The result is false for every drive that is not remote; this only sets apart the log text for
  // an unknown drive or a missing root.
  if (type == DriveType::None ||
      !fs::is_directory(drives.Map(std::string(1, letter) + ":\\"), error)) {
    DebugLog("IsNetDrive: Error: " + path + " " + "is not understood.", 0);
    return false;
  }
  DebugLog("IsNetDrive: " + path + " " + "is not on the network.", 0);
  return false;
}

bool IsNetThere(const std::string& path) {
  std::error_code error;
  // A blank path is false without touching the file system.
  const bool there = !Trim(path).empty() && fs::exists(NativePath(Native(path)), error);
  if (there) {
    DebugLog("IsNetThere: " + path + " " + "network path validated.", 9);
  } else {
    // Ensures the log has an error text even when exists reported false without an error.
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    DebugLog(Translate("Network is unavailable") + "." + ErrorText(error), 9);
  }
  DebugLog("IsNetThere: End", 10);
  return there;
}

void DirSelect(ConsoleState& state, DirectoryChooser& chooser, DirectoryKind kind) {
  const auto chosen = chooser.ChooseDirectory(Caption(state, kind), state.programFolder);
  // A blank answer is treated the same as a cancel.
  const std::string folder = chosen ? Trim(*chosen) : "";
  if (folder.empty()) {
    // For a data kind, the configured folder is emptied. For the analysis program, the state is
    // left for the caller, which reads the registry back.
    if (kind != DirectoryKind::camberixexe) Configured(state, kind).clear();
    Box(Translate("Error: No directory selected"));
    return;
  }
  DebugLog("frmDirSelect: Directory chosen: " + folder, 0);
  if (kind == DirectoryKind::camberixexe) {
    // The stored value is the program inside the folder, found in any case.
    Store("camberixexe", AnalysisProgramIn(folder));
  } else {
    Configured(state, kind) = folder;
    Store(KeyOf(kind), folder);
  }
  // CheckDirectories changes back to the program folder after its first round of choices.
  ChangePath(folder);
}

bool CheckDirectories(ConsoleState& state, DirectoryChooser& chooser, StartupStatus* splash) {
  DebugLog("CheckDirectories: Start:", 7);
  Status(state, splash, "Finding Camberix...");
  if (!FindAnalysisProgram(state, chooser)) return false;
  if (!FindSettingsFiles(state, splash)) return false;

  Status(state, splash, "Loading registry settings...");
  // local copies the local folder values as they are at this point.
  const std::array<DataFolder, 3> data{{
      {DirectoryKind::blades, state.bladesFolder, "networkblades", "blastupdate"},
      {DirectoryKind::fixtures, state.fixturesFolder, "networkfixtures", "flastupdate"},
      {DirectoryKind::programs, state.programsFolder, "networkprograms", "plastupdate"},
  }};
  for (const DataFolder& d : data) Configured(state, d.kind) = Native(Registry(KeyOf(d.kind)));

  // With Operator_Mode=1, an empty data folder ends the run instead of opening the chooser.
  const bool operatorMode = NumberOr(ReadIniKey(state.settingsFile, "Operator_Mode"), 0) == 1;
  for (const DataFolder& d : data) {
    if (!Configured(state, d.kind).empty()) continue;
    if (operatorMode) {
      Box(Translate("Data folders are missing, please contact system administrator") + ".");
      return false;
    }
    DirSelect(state, chooser, d.kind);
  }

  ChangePath(state.programFolder);
  Status(state, splash, "Checking network status...");
  Notes notes;
  // All three folders are settled before any message box is shown.
  for (const DataFolder& d : data) SettleNetwork(state, d, notes);
  if (notes.restored) Box(Translate("Network restored.  Continuing with remote files"));
  if (notes.unavailable) Box(Translate("Network unavailable.  Continuing with local files"));
  if (notes.remainsUnavailable)
    Box(Translate("Network remains unavailable.  Continuing with local files"));

  Status(state, splash, "Checking data paths...");
  // The order must match data, because missing[i] is paired with data[i].
  const std::array<const char*, 3> missing{
      "Blades directory does not exist.  Choose new directory, or cancel to exit",
      "Fixture directory does not exist.  Choose new directory, or cancel to exit",
      "Programs directory does not exist.  Choose new directory, or cancel to exit"};
  // Runs after the network step, so a local fallback folder is checked too. A folder still empty
  // after a cancel does not stop the run.
  for (size_t i = 0; i < data.size(); ++i) {
    const std::string& folder = Configured(state, data[i].kind);
    std::error_code error;
    if (!folder.empty() && fs::is_directory(NativePath(folder), error)) continue;
    Box(Translate(missing[i]));
    // The stored key is cleared before asking, so a cancel leaves no stale folder behind.
    Store(KeyOf(data[i].kind), "");
    DirSelect(state, chooser, data[i].kind);
  }

  DebugLog("CheckDirectories: Home directory  :" + state.programFolder, 5);
  DebugLog("CheckDirectories: Local Blades    :" + state.bladesFolder, 5);
  DebugLog("CheckDirectories: Local Fixtures  :" + state.fixturesFolder, 5);
  DebugLog("CheckDirectories: Local Programs  :" + state.programsFolder, 5);
  DebugLog("CheckDirectories: Global Blades   :" + state.configuredBlades, 5);
  DebugLog("CheckDirectories: Global Fixtures :" + state.configuredFixtures, 5);
  DebugLog("CheckDirectories: Global Programs :" + state.configuredPrograms, 5);
  DebugLog("CheckDirectories: Camberix Executable:" + state.camberixExe, 5);
  DebugLog("CheckDirectories: Kormet INI(3.2):" + state.hostSettingsFile, 5);
  DebugLog("CheckDirectories: Camberix INI       :" + state.analysisSettingsFile, 5);
  return true;
}

bool mnuUpdate(ConsoleState& state, DirectoryChooser& chooser) {
  for (const char* key : {"blastupdate", "flastupdate", "plastupdate"}) Store(key, "");
  return CheckDirectories(state, chooser, nullptr);
}

}  // namespace zantrel
