// The directory check over a drive map: the analysis program and its generation, the settings
// files, the data folders on a network drive that is there, gone and back, and the mirrors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "console/CheckDirectories.h"
#include "foundation/TextFile.h"
#include "host/StartupStatus.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Creates the parent folders and an empty file, then grows it to the given size. Tests can set an
// executable's byte count this way without writing any content; resize_file fills the added bytes
// with zeros.
void WriteBytes(const fs::path& file, std::uintmax_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).close();
  fs::resize_file(file, size);
}

// Records every shown text in order, so a test can compare the sequence of progress messages. It
// reports itself as visible and ignores the splash calls.
class RecordingStatus : public StartupStatus {
 public:
  void Show(const std::string& text) override { texts.push_back(text); }
  bool IsVisible() const override { return true; }
  void ShowSplash() override {}
  void HideSplash() override {}
  std::vector<std::string> texts;
};

// Fixture over a TestPlatform. Drive W maps to a local "share" folder typed Remote, and the state
// points at local blades, fixtures and programs folders under the platform folder. The settings
// file starts in TEST interface mode. Tests add the analysis program and the configured folders
// through Ordinary, LocalFolders or OnNetwork before calling Run.
class DirCheck : public ::testing::Test {
 protected:
  DirCheck() {
    share = tp.Folder() / "share";
    // Drive letter W resolves into the share folder, so a configured path such as W:\blades lands
    // there and is treated as a network path.
    tp.drives.SetDrive('W', share.string(), DriveType::Remote);
    state.programFolder = tp.Folder().string();
    state.bladesFolder = (tp.Folder() / "blades").string();
    state.fixturesFolder = (tp.Folder() / "fixtures").string();
    state.programsFolder = (tp.Folder() / "kormet programs").string();
    state.settingsFile = tp.File("zantrel.ini");
    state.interfaceMode = "TEST";
    state.hostVersion = "TEST";
    // The local folders must exist before any check, because configured folders that point at them
    // are tested for existence and the network case mirrors into them.
    for (const char* name : {"blades", "fixtures", "kormet programs"})
      fs::create_directories(tp.Folder() / name);
    tp.Write("zantrel.ini", "Interface = TEST");
  }

  // The installation's analysis program and the local folders as configured ones.
  void Ordinary() {
    // 2000000 bytes falls in the empty-variant range of the size cases further down, so the
    // program counts as the newer generation.
    WriteBytes(tp.File("Lumistat/Camberix.exe"), 2000000);
    LocalFolders();
  }
  void LocalFolders() {
    // These keys under "directories" are read by the check as the configured data folders.
    tp.store.Set("directories", "blades", state.bladesFolder);
    tp.store.Set("directories", "fixtures", state.fixturesFolder);
    tp.store.Set("directories", "programs", state.programsFolder);
  }
  // The data folders on the network drive W.
  void OnNetwork() {
    WriteBytes(tp.File("Lumistat/Camberix.exe"), 2000000);
    // The share holds all three data folders, so each W: path resolves to an existing remote
    // folder.
    for (const char* name : {"blades", "fixtures", "programs"})
      fs::create_directories(share / name);
    tp.store.Set("directories", "blades", "W:\\blades");
    tp.store.Set("directories", "fixtures", "W:\\fixtures");
    tp.store.Set("directories", "programs", "W:\\programs");
  }
  // An absent key gives "<unset>", which tells it apart from a key set to the empty string.
  std::string Reg(const std::string& key) {
    return tp.store.Get("directories", key).value_or("<unset>");
  }
  // No status display is passed. The result is false when the check ends the program.
  bool Run() { return CheckDirectories(state, chooser, nullptr); }
  // The mirror parameters started, in order; clears the record.
  std::vector<std::string> Mirrors() {
    std::vector<std::string> out;
    for (const auto& call : tp.shell.calls) {
      // Only shell calls to mirror.exe in the platform folder count. Each parameter string is one
      // quoted source,destination pair.
      if (call.file == (tp.Folder() / "mirror.exe").string()) out.push_back(call.parameters);
    }
    // Clearing the record means the next call sees only mirrors started by later runs, which the
    // once-a-day checks rely on.
    tp.shell.calls.clear();
    return out;
  }
  // Builds the expected mirror parameter: source and destination joined by a comma inside one pair
  // of double quotes, e.g. "<share>/blades,<local blades>".
  std::string Pair(const fs::path& from, const std::string& to) {
    return "\"" + from.string() + "," + to + "\"";
  }

  TestPlatform tp;
  ConsoleState state;
  OperatorDirectoryChooser chooser;
  fs::path share;
};

TEST_F(DirCheck, AnOrdinaryInstallationFillsTheStateQuietly) {
  Ordinary();
  // An ini beside the program becomes the analysis settings file.
  tp.Write("Lumistat/Camberix.ini", "AnalysisFile = x");
  RecordingStatus splash;
  // Passing a status records each phase text, checked in order below.
  ASSERT_TRUE(CheckDirectories(state, chooser, &splash));
  EXPECT_EQ(state.camberixExe, tp.File("Lumistat/Camberix.exe").string());
  EXPECT_EQ(Reg("camberixexe"), state.camberixExe);
  EXPECT_EQ(state.analysisSettingsFile, tp.File("Lumistat/Camberix.ini").string());
  // The host settings path is set to KORAUTO.INI in the Windows folder under the platform folder,
  // although that file was never written here.
  EXPECT_EQ(state.hostSettingsFile, (tp.Folder() / "Windows" / "KORAUTO.INI").string());
  EXPECT_EQ(state.configuredBlades, state.bladesFolder);
  EXPECT_EQ(state.configuredPrograms, state.programsFolder);
  // An empty operator log means no box or question was shown.
  EXPECT_TRUE(tp.op.Log().empty());
  // Local folders are not on a network drive, so nothing is mirrored.
  EXPECT_TRUE(Mirrors().empty());
  EXPECT_THAT(splash.texts, ElementsAre("Finding Camberix...", "Finding initialization files...",
                                        "Loading registry settings...",
                                        "Checking network status...", "Checking data paths..."));
  // The log pads each label with spaces before the colon, and the test matches that padding
  // exactly.
  EXPECT_TRUE(tp.LogHas("CheckDirectories: Global Blades   :" + state.bladesFolder));
  EXPECT_TRUE(tp.LogHas("CheckDirectories: Camberix INI       :" + state.analysisSettingsFile));
}

TEST_F(DirCheck, AnalysisProgramCandidatesInDriveOrder) {
  const fs::path d = tp.Folder() / "d";
  // D is a fixed drive whose Program Files tree is one of the searched places.
  tp.drives.SetDrive('D', d.string(), DriveType::Fixed);
  struct Case {
    std::vector<fs::path> installed;
    std::string registered;
    std::string log;
    fs::path chosen;
  };
  const fs::path cLumistat = tp.File("Lumistat/Camberix.exe");
  const fs::path cCamberix = tp.File("Camberix/Camberix.exe");
  const fs::path dFiles = d / "Program Files" / "Camberix" / "Camberix.exe";
  // Each case gives the installed copies, the registered path, the expected log text and the
  // program that should be chosen. With nothing registered, the second case logs the Lumistat,
  // Camberix and D copies in that order and chooses the D copy, the last one. The fourth case
  // registers a C: form that names the same file as cCamberix here, so that copy wins as well.
  const std::vector<Case> cases{
      {{cLumistat}, "", "One version of Camberix was found in system.", cLumistat},
      {{cCamberix, dFiles, cLumistat},
       "",
       "More than one version of Camberix was found in system.  Versions: " + cLumistat.string() +
           ", " + cCamberix.string() + ", " + dFiles.string() + ".",
       dFiles},
      // The registry's existing one wins over the last candidate.
      {{cCamberix, dFiles}, cCamberix.string(), "More than one version", cCamberix},
      {{cCamberix, dFiles}, "C:\\Camberix\\Camberix.exe", "More than one version", cCamberix},
      // A registered one that is gone does not.
      {{dFiles}, tp.File("gone/Camberix.exe").string(), "One version", dFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    // Each case starts from no installed copies, so files left by the previous case add no
    // candidates.
    fs::remove_all(tp.File("Lumistat"));
    fs::remove_all(tp.File("Camberix"));
    fs::remove_all(d);
    for (const auto& file : c.installed) WriteBytes(file, 1000);
    LocalFolders();
    // The key is set every time, including to empty, which replaces the previous case's
    // registration.
    tp.store.Set("directories", "camberixexe", c.registered);
    ASSERT_TRUE(Run());
    EXPECT_EQ(state.camberixExe, c.chosen.string());
    // A registered path that names the chosen program stays as it was written.
    EXPECT_EQ(Reg("camberixexe"),
              c.registered == "C:\\Camberix\\Camberix.exe" ? c.registered : c.chosen.string());
    // Several expected logs are only the start of the message, so these cases check just that
    // part.
    EXPECT_TRUE(tp.LogHas(c.log));
    EXPECT_TRUE(tp.op.Log().empty());
  }
}

TEST_F(DirCheck, NoAnalysisProgramFoundAsksForItsFolder) {
  Ordinary();
  fs::remove_all(tp.File("Lumistat"));
  // The program is placed under an upper-case name in a folder outside the searched places.
  WriteBytes(tp.File("elsewhere/CAMBERIX.EXE"), 1000);
  // The scripted operator answers the next folder question with this folder.
  tp.op.Answer("folder: " + tp.File("elsewhere").string());
  ASSERT_TRUE(Run());
  EXPECT_TRUE(tp.LogHas("Zero versions of Camberix were found in system."));
  // Exactly one question is asked, and it is the folder chooser.
  ASSERT_EQ(tp.op.Questions().size(), 1u);
  EXPECT_EQ(tp.op.Log()[0].title,
            "Select the directory containing Camberix Analysis Program (CAMBERIX.EXE).");
  // The chooser names a folder; the program in it is found whatever its case.
  EXPECT_EQ(state.camberixExe, tp.File("elsewhere/CAMBERIX.EXE").string());
  EXPECT_EQ(Reg("camberixexe"), state.camberixExe);
  EXPECT_TRUE(tp.LogHas("frmDirSelect: Directory chosen: " + tp.File("elsewhere").string()));
}

TEST_F(DirCheck, AnalysisProgramMissingOrOnTheNetworkEndsTheProgram) {
  Ordinary();
  fs::remove_all(tp.File("Lumistat"));
  // Cancelling the chooser leaves no program: two messages follow and the check returns false.
  tp.op.Answer("Cancel");
  EXPECT_FALSE(Run());
  EXPECT_THAT(tp.op.Messages(),
              ElementsAre("Error: No directory selected",
                          "Camberix not found in system. Reinstall Camberix or contact System "
                          "Administrator."));
  // After the failure the registration is set to empty rather than left unset.
  EXPECT_EQ(Reg("camberixexe"), "");

  // Clears the scripted operator's record, so the expectations below see only this run's messages.
  tp.op.Clear();
  // A copy on the share, registered by its W: path, is refused because it lies on a network drive.
  // Both the registration and the state field end up empty.
  WriteBytes(share / "Camberix" / "Camberix.exe", 2000000);
  tp.store.Set("directories", "camberixexe", "W:\\Camberix\\Camberix.exe");
  EXPECT_FALSE(Run());
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Camberix can not be run from a network. Reinstall "
                                            "Camberix or contact System Administrator."));
  EXPECT_EQ(Reg("camberixexe"), "");
  EXPECT_EQ(state.camberixExe, "");
}

TEST_F(DirCheck, TheGenerationFollowsTheExecutablesSize) {
  Ordinary();
  const std::vector<std::pair<std::uintmax_t, std::string>> cases{
      {0, "PWF"}, {958463, "PWF"}, {958464, ""}, {958465, ""}, {3000000, ""}};
  for (const auto& [size, variant] : cases) {
    SCOPED_TRACE(size);
    // Resizing the same file keeps its path and changes only its size between runs.
    fs::resize_file(tp.File("Lumistat/Camberix.exe"), size);
    ASSERT_TRUE(Run());
    EXPECT_EQ(state.analysisVariant, variant);
    // The log names the generation and the exact byte count; size 958463, for instance, logs "1.2
    // or older: file size is: 958463".
    EXPECT_TRUE(tp.LogHas(std::string("CheckDirectories: Camberix Version is ") +
                          (variant.empty() ? "2.0 or newer" : "1.2 or older") +
                          ": file size is: " + std::to_string(size)));
  }
}

TEST_F(DirCheck, HostAndAnalysisSettingsFiles) {
  Ordinary();
  const fs::path korauto = tp.Folder() / "Windows" / "KORAUTO.INI";
  // An older host without its settings file ends the program, outside TEST mode.
  state.interfaceMode = "CMM1";
  state.hostVersion = "3.2";
  // Mode CMM1 with host version 3.2 and no KORAUTO.INI shows the not-found message and makes the
  // check return false.
  EXPECT_FALSE(Run());
  EXPECT_THAT(tp.op.Messages(), ElementsAre("KORAUTO.INI not found in " + korauto.string() +
                                            ". Please contact System Administrator."));
  tp.op.Clear();
  state.hostVersion = "5.1";  // a newer one keeps its settings elsewhere
  EXPECT_TRUE(Run());
  state.hostVersion = "3.2";
  // TEST mode passes without the file, even for host version 3.2.
  state.interfaceMode = "TEST";
  EXPECT_TRUE(Run());
  state.interfaceMode = "CMM1";
  // Once the file exists, CMM1 with 3.2 passes.
  tp.Write("Windows/KORAUTO.INI", "");
  EXPECT_TRUE(Run());
  // None of the passing runs showed a box; the failing run's message was cleared before them.
  EXPECT_TRUE(tp.op.Log().empty());

  // The analysis settings: beside the program, else in the Windows folder, else none.
  const fs::path windowsIni = tp.Folder() / "Windows" / "camberix.ini";
  // The last run found camberix.ini in neither place, so the field is empty and the miss is only
  // logged as non-critical.
  EXPECT_EQ(state.analysisSettingsFile, "");
  EXPECT_TRUE(tp.LogHas("Non-critical error.  Camberix.ini not found in " +
                        tp.File("Lumistat/Camberix.ini").string() + " or " + windowsIni.string()));
  EXPECT_TRUE(
      tp.LogHas("Either Camberix has never been run, or Camberix Version 2.0 or above is "
                "in use."));
  // The Windows folder copy is used while none sits beside the program.
  tp.Write("Windows/camberix.ini", "");
  EXPECT_TRUE(Run());
  EXPECT_EQ(state.analysisSettingsFile, windowsIni.string());
  // Once a file exists beside the program, it takes precedence over the Windows folder copy.
  tp.Write("Lumistat/Camberix.ini", "");
  EXPECT_TRUE(Run());
  EXPECT_EQ(state.analysisSettingsFile, tp.File("Lumistat/Camberix.ini").string());
}

TEST_F(DirCheck, EmptyDataFoldersAreAskedForInOrder) {
  Ordinary();
  // Keys set to empty strings, not absent ones, make all three folders unconfigured.
  for (const char* key : {"blades", "fixtures", "programs"}) tp.store.Set("directories", key, "");
  // The host version appears in the title of the programs question.
  state.hostVersion = "6.0";
  // The answers are used in asking order: blades is chosen, fixtures is cancelled, programs is
  // chosen, then fixtures is chosen when it is asked again.
  tp.op.Answers({"folder: " + state.bladesFolder, "Cancel", "folder: " + state.programsFolder,
                 "folder: " + state.fixturesFolder});
  ASSERT_TRUE(Run());
  std::vector<std::string> titles;
  // Only folder questions are collected here; message boxes are checked separately.
  for (const auto& shown : tp.op.Log())
    if (shown.kind == "folder") titles.push_back(shown.title);
  // The cancelled fixtures folder is asked for again as a missing one.
  EXPECT_THAT(titles,
              ElementsAre("Select the directory containing blade DATA (nominal and tolerance "
                          "files).",
                          "Select the directory containing fixture programs.",
                          "Select the directory containing 6.0 programs.",
                          "Select the directory containing fixture programs."));
  // The cancel shows "No directory selected", then the fixtures folder is reported missing before
  // its second question.
  EXPECT_THAT(tp.op.Messages(),
              ElementsAre("Error: No directory selected",
                          "Fixture directory does not exist.  Choose new directory, or cancel to "
                          "exit"));
  EXPECT_EQ(Reg("blades"), state.bladesFolder);
  EXPECT_EQ(Reg("fixtures"), state.fixturesFolder);
  // The answer to the repeated question reaches both the store and the configured fixtures folder.
  EXPECT_EQ(state.configuredFixtures, state.fixturesFolder);
  EXPECT_EQ(Reg("programs"), state.programsFolder);
}

TEST_F(DirCheck, OperatorModeWithoutDataFoldersEndsTheProgram) {
  Ordinary();
  // Settings lines are separated by a newline; Operator_Mode is switched on here.
  tp.Write("zantrel.ini", "Interface = TEST\nOperator_Mode = ON");
  tp.store.Set("directories", "programs", "");
  EXPECT_FALSE(Run());
  EXPECT_THAT(tp.op.Messages(),
              ElementsAre("Data folders are missing, please contact system administrator."));
  // In operator mode the check ends without asking for any folder.
  EXPECT_TRUE(tp.op.Questions().empty());
}

TEST_F(DirCheck, AMissingDataFolderIsForgottenAndAskedFor) {
  Ordinary();
  // The configured blades folder points to a path that does not exist.
  tp.store.Set("directories", "blades", tp.File("gone").string());
  tp.op.Answer("Cancel");
  // The run still returns true: a missing data folder whose question is cancelled does not end the
  // program outside operator mode.
  ASSERT_TRUE(Run());
  EXPECT_THAT(tp.op.Messages(),
              ElementsAre("Blades directory does not exist.  Choose new directory, or cancel to "
                          "exit",
                          "Error: No directory selected"));
  // The missing path is forgotten by setting its key to empty.
  EXPECT_EQ(Reg("blades"), "");
  EXPECT_EQ(state.configuredBlades, "");
}

TEST_F(DirCheck, NetworkThereGoneAndBack) {
  OnNetwork();
  const std::string blades = (share / "blades").string();
  // There: the network folders are used and mirrored once today.
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.configuredBlades, blades);
  // Each network folder is mirrored into the matching local folder, in the order blades, fixtures,
  // programs.
  EXPECT_THAT(Mirrors(), ElementsAre(Pair(share / "blades", state.bladesFolder),
                                     Pair(share / "fixtures", state.fixturesFolder),
                                     Pair(share / "programs", state.programsFolder)));
  // The last-update keys are stamped from the test clock, and a matching stamp on the next run
  // stops a second mirror.
  EXPECT_EQ(Reg("blastupdate"), "260304");
  EXPECT_EQ(Reg("plastupdate"), "260304");
  EXPECT_TRUE(tp.op.Log().empty());
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Mirrors().empty());  // at most once a day

  // Gone: the local copies, the network source remembered, one box for the three.
  fs::rename(share, tp.Folder() / "share-away");
  ASSERT_TRUE(Run());
  // The configured folders fall back to the local copies.
  EXPECT_EQ(state.configuredBlades, state.bladesFolder);
  EXPECT_EQ(state.configuredFixtures, state.fixturesFolder);
  EXPECT_EQ(Reg("blades"), state.bladesFolder);
  // The network paths are kept under network-prefixed keys, so a later run knows the network was
  // down and tries it again.
  EXPECT_EQ(Reg("networkblades"), blades);
  EXPECT_EQ(Reg("networkprograms"), (share / "programs").string());
  // A single message covers all three folders.
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Network unavailable.  Continuing with local files"));
  EXPECT_TRUE(tp.LogHas(blades + " is a network drive, and is unavailable."));
  EXPECT_TRUE(Mirrors().empty());

  // Still gone at the next start.
  tp.op.Clear();
  // With the network keys remembered, each folder reports "still down" and one closing message
  // follows.
  ASSERT_TRUE(Run());
  EXPECT_THAT(
      tp.op.Messages(),
      ElementsAre(
          blades + " is a network drive, network was down -- still down.",
          (share / "fixtures").string() + " is a network drive, network was down -- still down.",
          (share / "programs").string() + " is a network drive, network was down -- still down.",
          "Network remains unavailable.  Continuing with local files"));
  EXPECT_EQ(state.configuredBlades, state.bladesFolder);

  // Back: the network folders again, nothing remembered.
  tp.op.Clear();
  // Moving the share back makes drive W resolve again.
  fs::rename(tp.Folder() / "share-away", share);
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.configuredBlades, blades);
  EXPECT_EQ(Reg("blades"), blades);
  // The remembered network keys are emptied once the network is restored.
  EXPECT_EQ(Reg("networkblades"), "");
  EXPECT_EQ(Reg("networkfixtures"), "");
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Network restored.  Continuing with remote files"));
  EXPECT_TRUE(tp.LogHas(blades + " is a network drive, network was down -- restored."));
}

TEST_F(DirCheck, TheMirrorRunsOncePerDayUnlessForced) {
  OnNetwork();
  ASSERT_TRUE(Run());
  // One mirror per data folder.
  EXPECT_EQ(Mirrors().size(), 3u);
  tp.clock.Advance(std::chrono::hours(12));  // 17:06 the same day
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Mirrors().empty());
  // "Check Network" forces it.
  ASSERT_TRUE(mnuUpdate(state, chooser));
  EXPECT_EQ(Mirrors().size(), 3u);
  // A later run on the same day still mirrors nothing.
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Mirrors().empty());
  tp.clock.Advance(std::chrono::hours(7));  // past midnight
  ASSERT_TRUE(Run());
  // A new day on the clock makes the stamp stale, so the run mirrors again.
  EXPECT_EQ(Mirrors().size(), 3u);
  // The fixtures stamp is rewritten too.
  EXPECT_EQ(Reg("flastupdate"), "260305");
}

TEST_F(DirCheck, LookupTableAndHomeFilesFromTheNetwork) {
  OnNetwork();
  // NetLookup and NetHome are both switched on.
  tp.Write("zantrel.ini", "Interface = TEST\nNetLookup = ON\nNetHome = ON");
  fs::create_directories(share / "Zantrel");
  // Blades is configured under share/Zantrel, and that parent folder is then mirrored into the
  // program folder.
  tp.store.Set("directories", "blades", (share / "Zantrel" / "blades").string());
  fs::create_directories(share / "Zantrel" / "blades");
  // A one-line lookup table is placed on the share.
  tp.Write("share/Zantrel/blade_lookup_table.txt", "A123 x.prg flavor");
  ASSERT_TRUE(Run());
  // The table is copied into the platform folder. An unreadable copy gives an empty vector, which
  // fails the comparison.
  EXPECT_EQ(ReadLines(tp.File("blade_lookup_table.txt")).value_or(std::vector<std::string>{}),
            std::vector<std::string>{"A123 x.prg flavor"});
  const auto mirrors = Mirrors();
  // Four mirrors are started; only the first two are checked, the blades folder and the Zantrel
  // folder copied into the program folder.
  ASSERT_EQ(mirrors.size(), 4u);
  EXPECT_EQ(mirrors[0], Pair(share / "Zantrel" / "blades", state.bladesFolder));
  EXPECT_EQ(mirrors[1], Pair(share / "Zantrel", state.programFolder));
}

TEST(IsNetDrive, DrivesByTheirMap) {
  TestPlatform tp;
  const fs::path share = tp.Folder() / "share";
  fs::create_directories(share);
  tp.drives.SetDrive('W', share.string(), DriveType::Remote);
  // E is a fixed drive whose folder does not exist.
  tp.drives.SetDrive('E', (tp.Folder() / "missing").string(), DriveType::Fixed);
  struct Case {
    std::string path;
    bool network;
    std::string log;
  };
  // W in both drive-letter and mapped-folder form is a network drive, while C: and local folders
  // are not. The unmapped letter Q, drive E with a missing folder, and a UNC path are not
  // understood, and each counts as not on the network.
  const std::vector<Case> cases{
      {"W:\\blades", true, "IsNetDrive: W:\\blades is a network drive."},
      {(share / "blades").string(), true, "is a network drive."},
      {"C:\\Zantrel\\blades", false, "IsNetDrive: C:\\Zantrel\\blades is not on the network."},
      {tp.File("blades").string(), false, "is not on the network."},
      {"Q:\\blades", false, "IsNetDrive: Error: Q:\\blades is not understood."},
      {"E:\\blades", false, "IsNetDrive: Error: E:\\blades is not understood."},
      {"\\\\server\\share\\blades", false, "is not understood."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsNetDrive(c.path), c.network);
    EXPECT_TRUE(tp.LogHas(c.log));
  }
  // IsNetThere succeeds on the drive root but fails on a subfolder that does not exist on the
  // share.
  EXPECT_TRUE(IsNetThere("W:\\"));
  EXPECT_TRUE(tp.LogHas("IsNetThere: W:\\ network path validated."));
  EXPECT_FALSE(IsNetThere("W:\\blades"));
  EXPECT_TRUE(tp.LogHas("Network is unavailable."));
}

}  // namespace
