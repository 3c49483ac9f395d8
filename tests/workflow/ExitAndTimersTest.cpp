/*
 * Covers ExitCommand and CheckTimer on MainWindowFixture's test platform. ExitFixture adds an
 * AnalysisQueue of pending reports and counts unloadWindows calls. cmdExit_Click asks before
 * quitting while reports are pending; when it goes ahead, it renames the working files to backups
 * and logs off according to settings and machine mode, and it returns whether the console ends.
 * The CheckTimer tests tick a timer built on the settings file and record the ticks on which it
 * ran its command or told the operator something.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Operator.h"
#include "reports/AnalysisQueue.h"
#include "tests/workflow/MainWindowFixture.h"
#include "workflow/CheckTimer.h"
#include "workflow/ExitCommand.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

struct ExitFixture : MainWindowFixture {
  ExitFixture(const std::string& settings, const std::string& mode)
      : MainWindowFixture(settings, mode), exit(state, pending, nullptr) {
    exit.unloadWindows = [this] { ++unloads; };
    // The five working files exist before every exit, so each case can see whether they were
    // renamed away.
    for (const char* name : {"tmpwrk.txt", "KORMET.RTF", "KORMET.TXT", "Header.txt", "fixture.txt"})
      tp.Write(name, "x");
  }
  // A log-off is any shell call whose what is "logoff", whatever its position among the calls.
  bool LoggedOff() const {
    for (const auto& call : tp.shell.calls)
      if (call.what == "logoff") return true;
    return false;
  }
  AnalysisQueue pending;
  ExitCommand exit;
  int unloads = 0;
};

// An Enter meant for another window must not end the console: the question preselects No.
TEST(Exit, TheQuitQuestionDefaultsToNo) {
  // Answers No to every box and records the buttons it was offered; file, folder and input prompts
  // are answered with nothing.
  struct Recording : Operator {
    Answer Box(const std::string&, const std::string&, Buttons b) override {
      buttons.push_back(b);
      return Answer::No;
    }
    std::optional<std::string> Input(const std::string&, const std::string&,
                                     const std::string&) override {
      return std::nullopt;
    }
    std::optional<std::string> OpenFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
      return std::nullopt;
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
      return std::nullopt;
    }
    std::vector<Buttons> buttons;
  } recording;
  ExitFixture f("", "TEST");
  f.pending.Add("/x/a.rpt", 1);
  f.tp.context.platform.op = &recording;
  // False means the console keeps running, because the No came back.
  EXPECT_FALSE(f.exit.cmdExit_Click());
  EXPECT_EQ(recording.buttons, std::vector<Buttons>{Buttons::YesNoDefaultNo});
}

TEST(Exit, PendingAnalysesAskAndNoKeepsTheConsoleRunning) {
  ExitFixture f("", "CMM1");
  f.pending.Add("/x/a.rpt", 1);
  f.tp.op.Answer("No");
  EXPECT_FALSE(f.exit.cmdExit_Click());
  EXPECT_EQ(f.tp.op.Questions(),
            (Entries{"Zantrel is waiting for Camberix to finish analyzing.  Are you sure you want "
                     "to quit?"}));
  EXPECT_EQ(f.tp.op.Log()[0].title, "Exit?");
  // The answer No leaves the working files in place and unloads no window.
  EXPECT_TRUE(f.tp.LogHas("cmdExit_Click: Blade that did not analyze was: /x/a.rpt"));
  EXPECT_TRUE(fs::exists(f.tp.File("KORMET.RTF")));
  EXPECT_EQ(f.unloads, 0);
  EXPECT_FALSE(f.exit.Exited());

  f.tp.op.Answer("Yes");
  // A second click answered Yes quits, unloading the windows exactly once.
  EXPECT_TRUE(f.exit.cmdExit_Click());
  EXPECT_EQ(f.unloads, 1);
}

struct ExitCase {
  const char* name;
  const char* settings;
  const char* mode;
  bool renamed;
  bool loggedOff;
};

class ExitModes : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitModes, BackupsAndLogOff) {
  const ExitCase& c = GetParam();
  ExitFixture f(c.settings, c.mode);
  EXPECT_TRUE(f.exit.cmdExit_Click());
  // With an empty queue no box is shown, so the operator log stays empty.
  EXPECT_TRUE(f.tp.op.Log().empty());  // nothing pending: no question
  for (const char* name : {"tmpwrk.txt", "KORMET.RTF", "KORMET.TXT", "Header.txt", "fixture.txt"})
    EXPECT_EQ(fs::exists(f.tp.File(name)), !c.renamed) << name;
  if (c.renamed) {
    // The renamed case keeps a backup: KORMET.RTF reappears as KORMETOLD.RTF.
    EXPECT_TRUE(fs::exists(f.tp.File("KORMETOLD.RTF")));
  }
  EXPECT_EQ(f.LoggedOff(), c.loggedOff);
  EXPECT_EQ(f.unloads, 1);
}

// TEST mode keeps the working files. CMM1 and OFFLINE rename them, and only Operator_Mode = ON on
// CMM1 also logs off; Operator_Mode = 1 on OFFLINE does not.
INSTANTIATE_TEST_SUITE_P(
    ExitCommand, ExitModes,
    testing::Values(ExitCase{"Machine", "", "CMM1", true, false},
                    ExitCase{"TestMode", "Operator_Mode = 1", "TEST", false, false},
                    ExitCase{"OperatorModeOffline", "Operator_Mode = 1", "OFFLINE", true, false},
                    ExitCase{"OperatorModeMachine", "Operator_Mode = ON", "CMM1", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowGuard, OperatorModeMaximises) {
  ExitFixture f("Operator_Mode = 1", "TEST");
  // Operator mode maximises the main window, while empty settings leave it normal.
  f.exit.WindowGuard(f.model);
  EXPECT_EQ(f.model.windowState, WindowState::Maximised);
  ExitFixture g("", "TEST");
  g.exit.WindowGuard(g.model);
  EXPECT_EQ(g.model.windowState, WindowState::Normal);
}

// The ticks, numbered from 1, on which the command ran.
std::vector<int> RunTicks(MainWindowFixture& f, int ticks) {
  CheckTimer timer(f.state.settingsFile);
  timer.Enable();
  std::vector<int> ran;
  for (int t = 1; t <= ticks; ++t) {
    // A run is any new shell call or operator log entry during the tick, so a missing-program
    // message counts as a run too.
    const size_t before = f.tp.shell.calls.size() + f.tp.op.Log().size();
    timer.Tick();
    if (f.tp.shell.calls.size() + f.tp.op.Log().size() > before) ran.push_back(t);
  }
  return ran;
}

// The ticks on which a check command with that period ran.
std::vector<int> RunTicks(const std::string& period, int ticks) {
  MainWindowFixture f;
  const std::string program = f.tp.Write("check.sh", "").string();
  // The check program exists as an empty file, so only the period decides which ticks run it.
  f.tp.Write("zantrel.ini", "CheckTimerTime = " + period + "\nCheckTimerCMD = " + program);
  return RunTicks(f, ticks);
}

TEST(CheckTimer, RunsEveryPeriodAfterTheFirst) {
  // The first tick only starts the count; after that the command runs every period. For period 3
  // over 11 ticks that gives ticks 1+3, 1+6 and 1+9.
  EXPECT_EQ(RunTicks("3", 11), (std::vector<int>{4, 7, 10}));
  EXPECT_EQ(RunTicks("1", 4), (std::vector<int>{2, 3, 4}));
  // A period that is no number counts as one minute.
  EXPECT_EQ(RunTicks("soon", 3), (std::vector<int>{2, 3}));
}

TEST(CheckTimer, CommandLineIsSplitIntoProgramAndParameters) {
  MainWindowFixture f;
  const std::string program = f.tp.Write("check.sh", "").string();
  // The first word is the program, the rest are the parameters with their quotes kept, and the
  // text from "!" onward is dropped.
  f.state.settingsFile =
      f.tp.Write("zantrel.ini", "CheckTimerTime = 1\nCheckTimerCMD = " + program +
                                    " --quiet \"two words\" !comment");
  RunTicks(f, 2);
  ASSERT_EQ(f.tp.shell.calls.size(), 1u);
  // The program is started through the shell's Open verb, not run directly.
  EXPECT_EQ(f.tp.shell.calls[0].verb, "Open");
  EXPECT_EQ(f.tp.shell.calls[0].file, program);
  EXPECT_EQ(f.tp.shell.calls[0].parameters, "--quiet \"two words\"");
}

TEST(CheckTimer, MissingProgramIsReportedAtEveryDueTick) {
  MainWindowFixture f("CheckTimerTime = 1\nCheckTimerCMD = /no/such/check --x");
  RunTicks(f, 3);
  // Period 1 over 3 ticks is due on ticks 2 and 3, and each due tick repeats the message because
  // nothing ever runs.
  EXPECT_EQ(f.tp.op.Messages(),
            (Entries{"/no/such/check does not exist.  Contact System Administrator.",
                     "/no/such/check does not exist.  Contact System Administrator."}));
  EXPECT_TRUE(f.tp.shell.calls.empty());
}

TEST(CheckTimer, EmptyCommandRunsNothing) {
  MainWindowFixture f("CheckTimerTime = 1\nCheckTimerCMD =");
  // An empty command produces neither a shell call nor a message on any tick.
  EXPECT_TRUE(RunTicks(f, 3).empty());
}

}  // namespace
}  // namespace zantrel
