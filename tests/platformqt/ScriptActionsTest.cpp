// The operator script's actions, carried out by a real program on a window of named controls.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/qt/ProgramPlatform.h"
#include "tests/platformqt/Helper.h"

namespace zantrel {
namespace {

using testing::Outcome;
using testing::ReadText;
using testing::RunHelper;
using testing::TempFolder;

// Each test writes a script into its own temporary folder and runs the helper's form mode on it.
// The form prints every change to stdout, and the platform writes a transcript of actions and
// answers next to the script.
class ScriptActionsRun : public ::testing::Test {
 protected:
  // The script variable is always set, over any caller entry. Other variables such as FORM_NO_EXIT
  // or ZANTREL_SCRIPT_SCREENSHOTS are passed as given.
  Outcome Run(const std::string& lines, std::map<QString, std::string> variables = {}) {
    // The temporary ofstream is flushed and closed at the end of this statement, before the helper
    // starts and reads the file.
    std::ofstream(script(), std::ios::binary) << lines;
    variables["ZANTREL_OPERATOR_SCRIPT"] = script();
    return RunHelper({"form"}, variables, folder.Path());
  }
  std::string script() const { return (folder / "script.txt").string(); }
  // The transcript path is the script path plus .transcript; the result is empty if no transcript
  // was written.
  std::string Transcript() const { return ReadText(script() + ".transcript"); }

  // The lines appear in the text in this order.
  static void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // Each search starts just past the previous match, so one occurrence cannot satisfy two
    // entries. For example, finding "abc" at 4 moves the start to 7.
    size_t at = 0;
    for (const auto& line : lines) {
      const size_t found = text.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
      at = found + line.size();
    }
  }

  // A fresh folder per test keeps one test's scripts, transcripts and pictures away from the
  // others.
  TempFolder folder;
};

TEST_F(ScriptActionsRun, DrivesEveryKindOfControlAndPressesExitWhenUsedUp) {
  // The script does not press cmdExit itself; once it is used up, the platform presses
  // frmMain.cmdExit, which prints the final state. "s3" picks S3 and "scripted form" matches the
  // title Scripted Form, so both matches ignore case.
  const Outcome run =
      Run("select comboBlade(2) B456 rev 2\n"
          "type txtSerial SN-42\n"
          "key txtSerial Enter\n"
          "check chkPlot on\n"
          "check chkPlot on\n"
          "click optPrintOff(1)\n"
          "pick lstSections S1, s3\n"
          "pick lstFeatures F2,F3\n"
          "click picProbe\n"
          "rclick picProbe\n"
          "click mnuPaste\n"
          "click frmMain.mnuHello\n"
          "wait window \"scripted form\" 5\n"
          "click cmdAnalyse\n"
          "wait analyses 10\n"
          "# a question, then actions inside the modal window it opens\n"
          "click cmdOptions\n"
          "Yes\n"
          "type frmOptions.txtName Blade shop\n"
          "click frmOptions.cmdOK\n"
          "wait 0.1\n");
  EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
  // Selecting index 1 emits currentIndexChanged before activated. The exit line shows that the
  // picks selected S1 and S3 and checked only F2 and F3, clearing F1, which started checked.
  ExpectInOrder(run.out,
                {"comboBlade(2) index 1", "comboBlade(2) activated B456 rev 2", "edited SN-42",
                 "Enter in txtSerial: SN-42", "chkPlot clicked on", "optPrintOff(1) clicked",
                 "picProbe clicked", "popup chose mnuPaste", "mnuHello triggered", "analyses done",
                 "options accepted name=Blade shop",
                 "exit: blade=B456 rev 2 serial=SN-42 plot=on printOff=1 sections=S1,S3,F2,F3",
                 "event loop ended"});
  // A box that is already in the asked state is not clicked again.
  EXPECT_EQ(run.out.find("chkPlot clicked"), run.out.rfind("chkPlot clicked")) << run.out;
  // Questions and messages raised during an action are logged after it with their answer, and the
  // platform's own Exit press is marked "script used up".
  ExpectInOrder(
      Transcript(),
      {"action select comboBlade(2) B456 rev 2\n", "action rclick picProbe\n",
       "action click mnuPaste\n", "action click cmdOptions\n",
       "question [Form] Open the options? -> Yes\n", "action type frmOptions.txtName Blade shop\n",
       "message [Form] Options saved. -> OK\n", "action click frmMain.cmdExit (script used up)\n"});
}

// A click, a choice or a tick leaves the field typed into before, as hands do.
TEST_F(ScriptActionsRun, ActionsMoveTheFocusSoTheLeftFieldIsChecked) {
  // Before each action here, the script types into txtCount, which reports only on
  // editingFinished, when it loses focus. Each "txtCount left" line therefore proves that the next
  // action took the focus.
  const Outcome run =
      Run("type txtCount abc\n"
          "click cmdAnalyse\n"
          "type txtCount 12\n"
          "select comboBlade(2) A123\n"
          "type txtCount 13\n"
          "check chkPlot on\n"
          "type txtCount 14\n"
          "type txtSerial SN-1\n");
  EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
  ExpectInOrder(run.out,
                {"txtCount left: abc", "txtCount left: 12", "comboBlade(2) activated A123",
                 "txtCount left: 13", "chkPlot clicked on", "txtCount left: 14", "edited SN-1"});
}

// Escape rejects the options dialog. The script then presses frmMain.cmdExit itself, so the
// platform must not press Exit again.
TEST_F(ScriptActionsRun, EscapeClosesTheModalWindowAndAnExplicitExitIsPressedOnce) {
  const Outcome run =
      Run("click cmdOptions\n"
          "Yes\n"
          "type frmOptions.txtName draft\n"
          "key frmOptions.txtName Escape\n"
          "click frmMain.cmdExit\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectInOrder(run.out, {"options cancelled name=draft", "exit: ", "event loop ended"});
  // A single "exit: " occurrence means Exit was pressed once.
  EXPECT_EQ(run.out.find("exit: "), run.out.rfind("exit: ")) << run.out;
  // No "script used up" entry, because the run ended through the script's own Exit.
  EXPECT_EQ(Transcript().find("script used up"), std::string::npos) << Transcript();
}

// The dialog's cmdExit only rejects the dialog, so the platform still has to press the main
// window's cmdExit when the script runs out.
TEST_F(ScriptActionsRun, AnotherWindowsExitIsNotTheProgramsExit) {
  const Outcome run =
      Run("click cmdOptions\n"
          "Yes\n"
          "click frmOptions.cmdExit\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectInOrder(run.out, {"options cancelled", "exit: ", "event loop ended"});
  EXPECT_NE(Transcript().find("action click frmMain.cmdExit (script used up)"), std::string::npos)
      << Transcript();
}

// A script that runs out while a modal dialog or a pop-up menu is open ends with
// kScriptActionExitCode instead of pressing Exit. The error names the open window by its object
// name.
TEST_F(ScriptActionsRun, AScriptUsedUpWithAWindowLeftOpenEndsTheRun) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"click cmdOptions\nYes", "the window frmOptions is open"},
      {"rclick picProbe", "the window mnuPopup is open"},
  };
  for (const auto& [lines, window] : cases) {
    const Outcome run = Run(lines + "\n");
    EXPECT_EQ(run.exitCode, kScriptActionExitCode) << lines << "\n" << run.err;
    const std::string error =
        "ERROR: the script is used up while " + window + ": an operator would have to close it";
    EXPECT_NE(Transcript().find(error), std::string::npos) << lines << "\n" << Transcript();
    // No exit line, because Exit is never pressed.
    EXPECT_EQ(run.out.find("exit:"), std::string::npos) << lines << "\n" << run.out;
  }
}

// With ZANTREL_SCRIPT_SCREENSHOTS set, a PNG is written for each action line, named after the
// script line number and the window's object name.
TEST_F(ScriptActionsRun, PicturesOfTheWindowsAreTakenBeforeEachActionOfALine) {
  const std::string pictures = (folder / "pictures").string();
  std::filesystem::create_directories(pictures);
  const Outcome run =
      Run("type txtSerial SN-42\n"
          "click cmdOptions\n"
          "Yes\n"
          "type frmOptions.txtName Blade shop\n"
          "click frmOptions.cmdOK\n"
          "wait 0.1\n",
          {{"ZANTREL_SCRIPT_SCREENSHOTS", pictures}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  // Waits and the Exit pressed for a used-up script have no line of their own to show.
  EXPECT_EQ(names, (std::vector<std::string>{"1-frmMain.png", "2-frmMain.png", "4-frmOptions.png",
                                             "5-frmOptions.png"}));
  // Taken from the live window: the name typed by line 4 is in the picture of line 5.
  const QImage before(QString::fromStdString(pictures + "/4-frmOptions.png"));
  const QImage after(QString::fromStdString(pictures + "/5-frmOptions.png"));
  ASSERT_FALSE(before.isNull());
  EXPECT_EQ(before.size(), after.size());
  // Equal sizes show that both pictures are of the same window, so the difference comes from the
  // typed text.
  EXPECT_NE(before, after);
}

// The timer started by cmdLater runs a nested event loop for 300 ms. The next action must wait for
// it, so "later done" has to come before "mnuHello triggered".
TEST_F(ScriptActionsRun, NoActionCutsIntoWorkThatWaits) {
  const Outcome run = Run("click cmdLater\nclick mnuHello\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectInOrder(run.out, {"later done", "mnuHello triggered", "exit: "});
}

TEST_F(ScriptActionsRun, WithoutAnExitButtonAUsedUpScriptQuits) {
  // FORM_NO_EXIT renames cmdExit to cmdQuit. The platform then finds no Exit button and quits the
  // application itself, which it logs as action quit.
  const Outcome run = Run("click mnuHello\n", {{"FORM_NO_EXIT", "1"}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectInOrder(run.out, {"mnuHello triggered", "event loop ended"});
  EXPECT_EQ(run.out.find("exit:"), std::string::npos) << run.out;
  EXPECT_NE(Transcript().find("action quit (script used up)"), std::string::npos);
}

// Each case must end with kScriptActionExitCode, give the reason both on stderr and in the
// transcript, and never reach Exit. The cases cover a missing, hidden or disabled control, a
// closed window, a combo without the entry (the error lists the entries it has), a control of the
// wrong kind, waits that time out, a control behind a modal window, and answers that were never
// used.
TEST_F(ScriptActionsRun, AnActionTheOperatorCouldNotDoEndsTheRun) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"click cmdNothing", "click cmdNothing: cmdNothing does not exist"},
      {"click cmdHidden", "cmdHidden is hidden"},
      {"click mnuHidden", "mnuHidden is hidden"},
      {"click cmdDisabled", "cmdDisabled is disabled"},
      {"click frmOptions.cmdOK", "the window frmOptions is not open"},
      {"select comboBlade(2) Z999", "has no entry \"Z999\" (entries: A123, B456 rev 2)"},
      {"check optPrintOn(1) off", "optPrintOn(1) is an option button"},
      {"type chkPlot x", "chkPlot is not a text field"},
      {"wait window \"No Such Window\" 0.2", "no window titled \"No Such Window\" appeared"},
      {"click cmdAnalyse\nwait analyses 0.05", "wait analyses 0.05: analyses still pending"},
      {"click cmdOptions\nYes\nclick frmMain.cmdExit",
       "frmMain.cmdExit is behind the modal window frmOptions"},
      {"click cmdOptions\nYes\nNo\nclick frmOptions.cmdOK",
       "before \"click frmOptions.cmdOK\" (line 4): 1 answer(s) of the script were not used"},
  };
  for (const auto& [lines, error] : cases) {
    const Outcome run = Run(lines + "\n");
    EXPECT_EQ(run.exitCode, kScriptActionExitCode) << lines << "\n" << run.err;
    EXPECT_NE(run.err.find(error), std::string::npos) << lines << "\n" << run.err;
    EXPECT_NE(Transcript().find("ERROR: "), std::string::npos) << lines;
    EXPECT_NE(Transcript().find(error), std::string::npos) << lines << "\n" << Transcript();
    EXPECT_EQ(run.out.find("exit:"), std::string::npos) << lines << "\n" << run.out;
  }
}

// A parse error stops the run before the form starts. It ends with kSetupExitCode and puts the
// script line number and the reason on stderr.
TEST_F(ScriptActionsRun, AMalformedLineStopsTheRunBeforeItStarts) {
  const Outcome run = Run("Yes\nclick\n");
  EXPECT_EQ(run.exitCode, kSetupExitCode);
  EXPECT_NE(run.err.find("line 2: \"click\": a control name is missing"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace zantrel
