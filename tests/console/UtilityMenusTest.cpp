// The installation commands of the pop-up menu: file types, folder reset, a routine run by hand,
// help and the placeholder options window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "console/UtilityMenus.h"
#include "foundation/TextFile.h"
#include "tests/host/HostTestSupport.h"

using namespace zantrel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Points every folder of the state inside the platform folder and sets TEST mode. None of the
// folders are created.
ConsoleState StateFor(const TestPlatform& tp) {
  ConsoleState state;
  state.programFolder = tp.Folder().string();
  state.bladesFolder = (tp.Folder() / "blades").string();
  state.fixturesFolder = (tp.Folder() / "fixtures").string();
  state.programsFolder = (tp.Folder() / "kormet programs").string();
  state.settingsFile = tp.Folder() / "zantrel.ini";
  state.interfaceMode = "TEST";
  state.hostVersion = "TEST";
  return state;
}

// Writes a shell stub and gives it mode 0755, so a search of the search path finds it as an
// executable.
void MakeExecutable(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n";
  ::chmod(file.c_str(), 0755);
}

TEST(mnuAssoc, WritesTheThreeTypesWithTheirVerbs) {
  TestPlatform tp;
  const ConsoleState state = StateFor(tp);
  const std::string notepad = (tp.Folder() / "Windows" / "system32" / "notepad.exe").string();
  // Notepad is looked for under Windows/system32 in the platform folder; without it nothing is
  // registered.
  tp.Write("Windows/system32/notepad.exe", "");
  mnuAssoc(state, "");

  const std::string open = notepad + " \"%1\"";
  const std::string print = notepad + " /P \"%1\"";
  using Key = std::pair<std::string, std::string>;
  // Each of the three extensions gets five values: the extension's default names its type, its
  // Content Type is text/plain, and the type carries a description plus open and print commands.
  // The print command adds /P before the quoted %1.
  const std::map<Key, std::string> expected{
      {{"Software\\Classes\\.CMB", ""}, "CMB Report"},
      {{"Software\\Classes\\.CMB", "Content Type"}, "text/plain"},
      {{"Software\\Classes\\CMB Report", ""}, "Combined Blade Report"},
      {{"Software\\Classes\\CMB Report\\shell\\open\\command", ""}, open},
      {{"Software\\Classes\\CMB Report\\shell\\print\\command", ""}, print},
      {{"Software\\Classes\\.CMM", ""}, "CMM File"},
      {{"Software\\Classes\\.CMM", "Content Type"}, "text/plain"},
      {{"Software\\Classes\\CMM File", ""}, "CMM Blade Report"},
      {{"Software\\Classes\\CMM File\\shell\\open\\command", ""}, open},
      {{"Software\\Classes\\CMM File\\shell\\print\\command", ""}, print},
      {{"Software\\Classes\\.Results", ""}, "Results File"},
      {{"Software\\Classes\\.Results", "Content Type"}, "text/plain"},
      {{"Software\\Classes\\Results File", ""}, "Kormet Results File"},
      {{"Software\\Classes\\Results File\\shell\\open\\command", ""}, open},
      {{"Software\\Classes\\Results File\\shell\\print\\command", ""}, print},
  };
  EXPECT_EQ(tp.store.userValues, expected);
  EXPECT_TRUE(tp.LogHas("mnuAssoc_Click: Creating Registry Entries for CMM and CMB files"));
  EXPECT_TRUE(tp.op.Log().empty());

  // Twice is the same as once.
  mnuAssoc(state, "");
  EXPECT_EQ(tp.store.userValues, expected);
}

TEST(mnuAssoc, WithoutNotepadNothingIsWrittenOrShown) {
  TestPlatform tp;
  mnuAssoc(StateFor(tp), "");
  EXPECT_TRUE(tp.store.userValues.empty());
  EXPECT_TRUE(tp.op.Log().empty());
  EXPECT_FALSE(tp.LogHas("Creating Registry Entries"));
}

TEST(mnuAssoc, AnIconAndAnExtensionWithoutItsDot) {
  TestPlatform tp;
  // The extension is given without its dot and gains one in the key. The empty content type writes
  // no Content Type value, and the icon path and index 2 are joined as "/i/r.ico,2" under
  // DefaultIcon.
  RegisterFileType({{"open"}, {"viewer %1"}, "rpt", "Report", "Blade Report", "", "/i/r.ico", 2});
  EXPECT_EQ(tp.store.userValues.at({"Software\\Classes\\.rpt", ""}), "Report");
  EXPECT_EQ(tp.store.userValues.count({"Software\\Classes\\.rpt", "Content Type"}), 0u);
  EXPECT_EQ(tp.store.userValues.at({"Software\\Classes\\Report\\DefaultIcon", ""}), "/i/r.ico,2");
}

TEST(mnuAssoc, TheDesktopLearnsTheTypesWhenXdgMimeIsThere) {
  TestPlatform tp;
  const ConsoleState state = StateFor(tp);
  // Not in the search path: nothing started, no type file.
  mnuAssoc(state, (tp.Folder() / "bin").string() + ":/nonexistent");
  EXPECT_TRUE(tp.shell.calls.empty());
  EXPECT_FALSE(fs::exists(tp.File("zantrel-reports.xml")));

  const fs::path xdgMime = tp.Folder() / "bin" / "xdg-mime";
  MakeExecutable(xdgMime);
  // A missing first entry does not stop the search; the stub in the later entry is found and
  // started once, with "install --mode user" and the generated type file.
  mnuAssoc(state, "/nonexistent:" + (tp.Folder() / "bin").string());
  ASSERT_EQ(tp.shell.calls.size(), 1u);
  EXPECT_EQ(tp.shell.calls[0].what, "start");
  EXPECT_EQ(tp.shell.calls[0].file, xdgMime.string());
  EXPECT_THAT(tp.shell.calls[0].args,
              ElementsAre("install", "--mode", "user", tp.File("zantrel-reports.xml").string()));
  const auto lines = ReadLines(tp.File("zantrel-reports.xml")).value();
  // The lines are joined back so each XML fragment can be searched for in one text.
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  for (const char* part :
       {"<mime-type type=\"text/x-zantrel-cmb\">", "<comment>Combined Blade Report</comment>",
        "<glob pattern=\"*.cmb\"/>", "<glob pattern=\"*.cmm\"/>", "<glob pattern=\"*.results\"/>",
        "<comment>Kormet Results File</comment>", "<sub-class-of type=\"text/plain\"/>"})
    EXPECT_THAT(text, HasSubstr(part));
}

// Records the refill calls in the order they arrive.
class RecordingLists : public PartLists {
 public:
  void PopulateBlades() override { calls.push_back("PopulateBlades"); }
  void PopulateFixtureListBox() override { calls.push_back("PopulateFixtureListBox"); }
  std::vector<std::string> calls;
};

TEST(mnuReset, ForgetsTheFoldersAndAsksForThemAgain) {
  TestPlatform tp;
  ConsoleState state = StateFor(tp);
  tp.Write("zantrel.ini", "Interface = TEST");
  tp.Write("Camberix/Camberix.exe", "");
  for (const char* name : {"blades", "fixtures", "kormet programs", "net"})
    fs::create_directories(tp.Folder() / name);
  for (const char* key : {"blades", "fixtures", "programs", "camberixexe"})
    tp.store.Set("directories", key, tp.File("old").string());
  tp.store.Set("directories", "networkblades", "W:\\blades");
  OperatorDirectoryChooser chooser;
  RecordingLists lists;
  // One folder answer each for the blade, fixture and program questions, in that order.
  tp.op.Answers({"folder: " + state.bladesFolder, "folder: " + state.fixturesFolder,
                 "folder: " + state.programsFolder});

  ASSERT_TRUE(mnuReset(state, chooser, lists));
  EXPECT_EQ(tp.op.Questions().size(), 3u);
  EXPECT_THAT(tp.op.Log()[0].title, HasSubstr("blade DATA"));
  EXPECT_THAT(tp.op.Log()[1].title, HasSubstr("fixture programs"));
  EXPECT_THAT(tp.op.Log()[2].title, HasSubstr("TEST programs"));
  // The analysis program is found again at Camberix/Camberix.exe in the program folder, and the
  // network blades entry is cleared to empty.
  EXPECT_EQ(tp.store.Get("directories", "camberixexe"), tp.File("Camberix/Camberix.exe").string());
  EXPECT_EQ(tp.store.Get("directories", "networkblades"), "");
  EXPECT_EQ(tp.store.Get("directories", "fixtures"), state.fixturesFolder);
  EXPECT_THAT(lists.calls, ElementsAre("PopulateBlades", "PopulateFixtureListBox"));
  EXPECT_TRUE(tp.LogHas("mnuReset_Click: Start"));
  EXPECT_TRUE(tp.LogHas("mnuReset_Click: End"));

  // Single-zone mode refills the part numbers only.
  lists.calls.clear();
  // In single-zone mode only the blade list is refilled.
  state.singleZone = true;
  tp.op.Answers({"folder: " + state.bladesFolder, "folder: " + state.fixturesFolder,
                 "folder: " + state.programsFolder});
  ASSERT_TRUE(mnuReset(state, chooser, lists));
  EXPECT_THAT(lists.calls, ElementsAre("PopulateBlades"));
}

TEST(mnuReset, TheRegistryStaysClearedWhenTheCheckEndsTheProgram) {
  TestPlatform tp;
  ConsoleState state = StateFor(tp);
  tp.store.Set("directories", "blades", tp.Folder().string());
  // The stored analysis program does not exist, so the check asks for it, and the "Cancel" below
  // makes it fail.
  tp.store.Set("directories", "camberixexe", tp.File("gone.exe").string());
  OperatorDirectoryChooser chooser;
  RecordingLists lists;
  tp.op.Answer("Cancel");  // no analysis program chosen
  EXPECT_FALSE(mnuReset(state, chooser, lists));
  // Reset cleared the stored values before the check, and they stay empty when it fails; the lists
  // are not refilled.
  EXPECT_EQ(tp.store.Get("directories", "blades"), "");
  EXPECT_EQ(tp.store.Get("directories", "camberixexe"), "");
  EXPECT_TRUE(lists.calls.empty());
}

TEST(mnuRunKormetProg, RunsTheChosenRoutineOutsideTestMode) {
  zantrel::testing::FakeConsole c;
  ConsoleState state = StateFor(c.tp);
  state.interfaceMode = "CMM1";
  const std::string routine = c.Routine("UTIL.PRG");
  // The routine comes from a file dialog filtered to *.PRG, and the host opens it with the
  // interface mode.
  c.tp.op.Answer("file: " + routine);
  mnuRunKormetProg(state, c.kormet.get(), nullptr);
  EXPECT_TRUE(c.fake.Called("Open " + routine + " CMM1"));
  EXPECT_EQ(c.tp.op.Log()[0].kind, "file");
  EXPECT_THAT(c.tp.op.Log()[0].text, HasSubstr("Kormet Measurement Routine (*.PRG)|*.PRG"));
  EXPECT_FALSE(c.LogHas("Kormet failed running"));
}

TEST(mnuRunKormetProg, ACancelledDialogOrTestModeRunsNothing) {
  for (const auto& [mode, answer] :
       std::vector<std::pair<std::string, std::string>>{{"CMM1", "Cancel"}, {"TEST", "file"}}) {
    zantrel::testing::FakeConsole c;
    ConsoleState state = StateFor(c.tp);
    state.interfaceMode = mode;
    const std::string routine = c.Routine("UTIL.PRG");
    c.tp.op.Answer(answer == "file" ? "file: " + routine : answer);
    mnuRunKormetProg(state, c.kormet.get(), nullptr);
    EXPECT_EQ(c.fake.starts, 0);
    EXPECT_FALSE(c.fake.Called("Open " + routine + " CMM1"));
    EXPECT_TRUE(c.LogHas("mnuRunKormetProg_Click: Start:"));
    EXPECT_TRUE(c.LogHas("mnuRunKormetProg_Click: End:"));
  }
}

TEST(mnuRunKormetProg, AFailedRunIsLogged) {
  zantrel::testing::FakeConsole c;
  // With bindFails set the run fails, and the log names the routine that failed.
  c.fake.bindFails = true;
  ConsoleState state = StateFor(c.tp);
  state.interfaceMode = "CMM1";
  const std::string routine = c.Routine("UTIL.PRG");
  c.tp.op.Answers({"file: " + routine, "OK", "OK", "OK"});
  mnuRunKormetProg(state, c.kormet.get(), nullptr);
  EXPECT_TRUE(c.LogHas(
      "mnuRunKormetProg_Click: Kormet failed running the Utility Measurement Routine: " + routine));
}

TEST(Help, OpensTheHelpFileMaximised) {
  TestPlatform tp;
  // Help goes through the shell's "Open" verb with the given file and shows the operator nothing.
  mnuProgHelp(tp.File("help/operation.chm").string());
  ASSERT_EQ(tp.shell.calls.size(), 1u);
  EXPECT_EQ(tp.shell.calls[0].verb, "Open");
  EXPECT_EQ(tp.shell.calls[0].file, tp.File("help/operation.chm").string());
  EXPECT_TRUE(tp.op.Log().empty());
}

TEST(frmOptions, ThePlaceholderButtonsOnlySaySo) {
  TestPlatform tp;
  // Apply and then OK each show their placeholder message, in that order.
  frmOptionsApply();
  frmOptionsOK();
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Place code here to set options w/o closing dialog!",
                                            "Place code here to set options and close dialog!"));
}

}  // namespace
