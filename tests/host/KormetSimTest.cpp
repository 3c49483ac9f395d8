// The console's host side against a real kormetsim process. The waits run on a virtual clock
// that gives the host a small slice of real time per poll, so delays of seconds cost
// milliseconds while the host still gets the time it needs to answer and to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <thread>

#include "foundation/TextFile.h"
#include "host/HostStartup.h"
#include "host/Kormet.h"
#include "host/ProbeQualification.h"
#include "host/ui/frmSelect.h"
#include "platform/qt/FileWindowRegistry.h"
#include "platform/testing/TestPlatform.h"
#include "tests/host/HostTestSupport.h"
#include "tests/host/SimConsole.h"
#include "tests/hostipc/SimHost.h"

namespace zantrel::testing {
namespace {

namespace fs = std::filesystem;
using Ms = Clock::Ms;

// The ordinary routine that several tests run. The sim logs it under its file name, for example
// "Execute SHORT.prg".
const char* kShort = "COMMENT short routine\nDIM LOC1 1100 1.001 1 0.01 0.01\n";

// The config's version string "3.2 beta" must come out as state.version "3.2". The start must also
// record the sim's home both as the state folder and as the stored LastKormetDIR.
TEST(KormetSim, StartsThenJoinsTheSameHost) {
  REQUIRE_SIM();
  SimConsole c("[Host]\nVersionString = 3.2 beta\n");
  c.kormet->StartKormet(false, false, nullptr);
  ASSERT_TRUE(c.kormet->state.HostApp);
  EXPECT_EQ(c.interfaceMode, "CMM1");
  EXPECT_TRUE(c.kormet->HostWindowExists());
  EXPECT_EQ(c.kormet->state.version, "3.2");
  EXPECT_EQ(c.kormet->state.folder, c.Home());
  EXPECT_EQ(c.tp.store.Get("directories", "LastKormetDIR"), c.Home());
  const long pid = c.sim.Pid();
  EXPECT_GT(pid, 0);

  // A second start has to attach to the running host. The process id stays the same, and the sim
  // log keeps a single "Process " line.
  c.kormet->StartKormet(false, false, nullptr);  // re-join
  EXPECT_EQ(c.sim.Pid(), pid);
  EXPECT_EQ(c.sim.LogCount("Process "), 1);
  EXPECT_TRUE(c.kormet->events.Connected());

  // Killing the host must end the process and send exactly one CloseAll, without showing the
  // operator any message.
  c.kormet->KillKormet(false, nullptr);
  EXPECT_TRUE(c.sim.WaitEnded());
  EXPECT_FALSE(c.kormet->HostWindowExists());
  EXPECT_EQ(c.sim.LogCount("CloseAll"), 1);
  EXPECT_TRUE(c.tp.op.Messages().empty());
}

// The same start runs once per mode. Only OFFLINE writes an options file into the host's home;
// CMM1 leaves none and the host logs no startup options.
TEST(KormetSim, OfflineLeavesTheOptionsForTheStartingHost) {
  REQUIRE_SIM();
  for (const std::string mode : {"OFFLINE", "CMM1"}) {
    SCOPED_TRACE(mode);
    // Each pass builds its own console and sim host, so what the first mode leaves behind is never
    // checked by the second.
    SimConsole c("", 10, mode);
    c.tp.store.Set("directories", "LastKormetDIR", c.Home());
    c.kormet->StartKormet(false, false, nullptr);
    ASSERT_TRUE(c.kormet->state.HostApp);
    const fs::path options = c.sim.Home() / "AutomationStartupOptions.txt";
    if (mode == "OFFLINE") {
      // The file must hold "/f " with a CRLF ending, and the host must log those options exactly
      // once.
      EXPECT_EQ(ReadAll(options), std::optional<std::string>("/f \r\n"));
      EXPECT_EQ(c.sim.LogCount("Startup options: /f "), 1);
    } else {
      EXPECT_FALSE(fs::exists(options));
      EXPECT_EQ(c.sim.LogCount("Startup options"), 0);
    }
  }
}

TEST(KormetSim, NoHostToStartFallsBackToTestMode) {
  REQUIRE_SIM();
  SimConsole c;
  // The variable is pointed at a file that does not exist, so the start fails. It is set back to
  // the sim right after the call, so later tests in this process can start a host again.
  setenv("ZANTREL_KORMET_EXE", (c.tp.Folder() / "no-such-host").c_str(), 1);
  StartHostOrFallBack(*c.kormet, false, nullptr);
  setenv("ZANTREL_KORMET_EXE", SimHost::Executable().c_str(), 1);
  EXPECT_EQ(c.interfaceMode, "TEST");
  EXPECT_EQ(c.Messages("Unable to attach Kormet.  Interface will run in TEST mode."), 1);
}

TEST(KormetSim, FindsARunningHostAndRestartsIt) {
  REQUIRE_SIM();
  SimConsole c;
  {
    // This binding stands for a host that the console did not start. The binding object is dropped
    // at the end of the block, but the process keeps running, as the next assertion requires.
    auto other = c.sim.Bind();  // someone else's host
    ASSERT_TRUE(other->WaitUntilReady(10));
  }
  const long first = c.sim.Pid();
  ASSERT_TRUE(c.kormet->HostWindowExists());
  // This call only shuts the found host down and reports it. Starting a new process is left to the
  // next call, which is why the sim log then shows two "Process " lines.
  FindAndRestartHost(*c.kormet, false, nullptr);
  EXPECT_TRUE(c.sim.WaitEnded());
  EXPECT_FALSE(c.kormet->HostWindowExists());
  EXPECT_EQ(c.Messages("Kormet was found, shutdown, and will be restarted.  Any work in progress "
                       "was saved."),
            1);
  StartHostOrFallBack(*c.kormet, false, nullptr);
  EXPECT_EQ(c.sim.LogCount("Process "), 2);
  EXPECT_NE(c.kormet->state.HostApp, nullptr);
  (void)first;
}

// RESTART_NO "10" and the unreadable "abc" must act alike. Runs 1 to 10 share one process; run 11
// quits it, starts a second process and executes the routine there. After that run runCount reads
// 0, and run 12 makes it 1.
TEST(KormetSim, RestartsBeforeTheEleventhRun) {
  REQUIRE_SIM();
  for (const std::string restartNo : {"10", "abc"}) {
    SCOPED_TRACE(restartNo);
    SimConsole c("", 5);
    c.tp.store.Set("Kormet", "RESTART_NO", restartNo);
    c.tp.store.Set("Kormet", "AutoRestart", "0");
    const std::string routine = c.Routine("SHORT.prg", kShort);
    // ASSERT inside the loop stops the pass at the first failed run, so the counts below are never
    // checked against a half-finished series.
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
    EXPECT_EQ(c.sim.LogCount("Process "), 1);
    EXPECT_EQ(c.sim.LogCount("Execute SHORT.prg"), 10);
    EXPECT_TRUE(c.tp.op.Messages().empty());

    ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
    EXPECT_EQ(c.sim.LogCount("Process "), 2);  // a new host process
    EXPECT_EQ(c.sim.LogCount("Quit"), 1);
    EXPECT_EQ(c.sim.LogCount("Execute SHORT.prg"), 11);
    EXPECT_EQ(c.kormet->state.runCount, 0);
    // This host ends at once, so only the box after the restart is shown.
    EXPECT_EQ(c.Messages("2023.1 was restarted, Press OK to continue"), 1);
    EXPECT_EQ(c.Messages("2023.1 is still shutting down... Press OK to continue"), 0);
    EXPECT_EQ(c.tp.op.Messages().size(), 1u);

    ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
    EXPECT_EQ(c.kormet->state.runCount, 1);
  }
}

// The statistics name "AB-12-C" reaches the host as the part name "AB_12_C", with dashes turned
// into underscores. The serial "SN-1" is passed on unchanged, and the part is refreshed once.
TEST(KormetSim, StatisticsNameBecomesThePartName) {
  REQUIRE_SIM();
  SimConsole c;
  const std::string routine = c.Routine("SHORT.prg", kShort);
  ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr, "AB-12-C", "SN-1"));
  EXPECT_EQ(c.sim.LogCount("PartName AB_12_C"), 1);
  EXPECT_EQ(c.sim.LogCount("SerialNumber SN-1"), 1);
  EXPECT_EQ(c.sim.LogCount("RefreshPart"), 1);
  ASSERT_TRUE(c.kormet->state.HostPart);
  EXPECT_EQ(c.kormet->state.HostPart->PartName(), "AB_12_C");
  EXPECT_EQ(c.LogCount("stat name to: AB_12_C"), 1);
}

TEST(KormetSim, ReadOnlyRoutineIsMadeWritableAndRun) {
  REQUIRE_SIM();
  SimConsole c;
  const std::string routine = c.Routine("RO.prg", kShort);
  // Write permission is removed for owner, group and others. The run must give the owner write
  // permission back, report it once, and still run the routine to its end.
  fs::permissions(routine,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
  EXPECT_NE(fs::status(routine).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(c.Messages("Error: Program " + routine + " was read-only, state reset to Normal."), 1);
  EXPECT_EQ(c.sim.LogCount("End RO.prg 1"), 1);
}

// Level 5 and level 10 are checked. At both, the cancelled flag and the cancel log line appear.
// The operator box and the four detailed event lines appear only at level 10.
TEST(KormetSim, CancelRefusesTheNextRunOnce) {
  REQUIRE_SIM();
  for (int level : {5, 10}) {
    SCOPED_TRACE(level);
    SimConsole c("", level);
    const std::string cancel = c.Routine(
        "CANCEL.prg", "COMMENT before\nDIM LOC1 1100 1 1 0.1 0.1\nCANCEL\nCOMMENT after\n");
    const std::string routine = c.Routine("SHORT.prg", kShort);
    c.kormet->RunKormetProg(cancel, false, nullptr);
    EXPECT_TRUE(c.kormet->state.cancelled);
    EXPECT_EQ(c.LogCount("Kormet program was cancelled; Measurement will be halted. 2023.1 "
                         "Program Name:CANCEL.prg"),
              1);
    EXPECT_EQ(c.Messages("Kormet Measurement Routine was canceled by user"), level >= 10 ? 1 : 0);
    const int detail = level >= 10 ? 1 : 0;
    EXPECT_EQ(c.LogCount("Kormet Object about to execute, the command is:COMMENT before"), detail);
    EXPECT_EQ(c.LogCount("Kormet Object executed, the command was:DIM LOC1"), detail);
    EXPECT_EQ(c.LogCount("Kormet started execution of the Measurement Routine:CANCEL.prg"), detail);
    EXPECT_EQ(c.LogCount("Kormet opened the Measurement Routine:CANCEL.prg"), detail);

    // Clearing the operator messages makes the next check see only the refusal caused by the
    // cancel.
    c.tp.op.Clear();
    // The first run after a cancel is refused with one message and never reaches the host. The run
    // after that executes and clears the flag.
    EXPECT_FALSE(c.kormet->RunKormetProg(routine, false, nullptr));
    EXPECT_EQ(c.tp.op.Messages(),
              (std::vector<std::string>{"2023.1 program was terminated.  Restart measurement."}));
    EXPECT_EQ(c.sim.LogCount("Execute SHORT.prg"), 0);

    EXPECT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
    EXPECT_EQ(c.sim.LogCount("Execute SHORT.prg"), 1);
    EXPECT_FALSE(c.kormet->state.cancelled);
    EXPECT_EQ(c.LogCount("Kormet program finished execution and terminated normally. 2023.1 "
                         "Program Name:SHORT.prg"),
              1);
  }
}

TEST(KormetSim, AHostThatDiesFailsTheRunAndTheNextRunStartsAnother) {
  REQUIRE_SIM();
  SimConsole c("", 5);
  const std::string crash = c.Routine("CRASH.prg", "COMMENT going\nCRASH\n");
  const std::string routine = c.Routine("SHORT.prg", kShort);
  EXPECT_FALSE(c.kormet->RunKormetProg(crash, false, nullptr));
  ASSERT_EQ(c.tp.op.Messages().size(), 1u);
  // rfind with position 0 checks only the start of the message, because the text goes on after
  // "failed.".
  EXPECT_EQ(
      c.tp.op.Messages()[0].rfind("Error occurred during 2023.1 program " + crash + " failed.", 0),
      0u);
  const bool second = c.kormet->RunKormetProg(routine, false, nullptr);
  std::string log;
  // The platform log is collected so that a failing second run prints it.
  for (const auto& line : c.tp.LogLines()) log += line + "\n";
  EXPECT_TRUE(second) << log;
  EXPECT_EQ(c.sim.LogCount("Process "), 2);
}

// FindVar matches the assigned name exactly. SHNKVAL is found even though SHNKVAL2 is assigned
// before it. SHNK, which appears only in a DIM, is not found, and the lowercase name is not found
// either.
TEST(KormetSim, FindVarFindsTheAssignment) {
  REQUIRE_SIM();
  SimConsole c;
  const std::string routine =
      c.Routine("VARS.prg", "ASSIGN SHNKVAL2 = 1\nASSIGN SHNKVAL = 2.5\nDIM SHNK 1100\n");
  ASSERT_TRUE(c.kormet->RunKormetProg(routine, false, nullptr));
  EXPECT_TRUE(c.kormet->FindVar("SHNKVAL"));
  EXPECT_FALSE(c.kormet->FindVar("SHNK"));
  EXPECT_FALSE(c.kormet->FindVar("shnkval"));
}

// Probe qualification end to end.

class RecordingSelection : public SelectionWindow {
 public:
  // It only counts calls and leaves the choice untouched, so a test can prove that no selection
  // window was needed.
  void ShowModal(QualificationChoice&) override { ++shown; }
  int shown = 0;
};

// It gives the sim host probe P1 with two tips, writes the console settings, and builds the
// qualification with either the given window or the recording one. Every file the qualification
// shows is collected as "file|type|mode".
struct SimQualifier {
  SimQualifier(const std::string& config, const std::string& settings, SelectionWindow* window)
      : c(config) {
    c.sim.Write("Probes/P1.prb", "TIP T1 2.0\nTIP T2 3.0\n");
    c.tp.Write("zantrel.ini", settings);
    qualification = std::make_unique<ProbeQualification>(
        *c.kormet, window ? *window : recording, nullptr,
        [this](const std::string& file, const std::string& type, const std::string& mode) {
          shown.push_back(file + "|" + type + "|" + mode);
        },
        [] {});
  }
  // Run drives the whole qualification through the background click.
  void Run() { qualification->pBkgnd_Click(true, nullptr); }

  SimConsole c;
  RecordingSelection recording;
  std::vector<std::string> shown;
  std::unique_ptr<ProbeQualification> qualification;
};

// With these two settings the tool-moved question is not asked and the log shows ToolMoved=0.
// SaneValuesStay, which sets only WarnToolMoved, gets ToolMoved=1.
const char* kNoQuestion = "WarnToolMoved = NO\nDefToolMoved = NO\n";

// Values that are too low are raised to floors. NumHits 3 becomes 25, MoveSpeed 0.5 becomes 20,
// Touchspeed 0 becomes 1, and the missing PreHit becomes 2. No window opens, the results file is
// shown once, and no 0.prg is left in the host's home.
TEST(KormetSimProbes, SingleChoicesQualifyWithoutAWindowAndApplyTheFloors) {
  REQUIRE_SIM();
  SimQualifier q("[Qualification]\nNumHits = 3\nMoveSpeed = 0.5\nTouchspeed = 0\n", kNoQuestion,
                 nullptr);
  q.Run();
  EXPECT_EQ(q.recording.shown, 0);
  EXPECT_EQ(q.c.sim.LogCount("Qualify2 P1 Tool=SPHERE1 ToolMoved=0 Mode=100 ExecuteMode=0 "
                             "NumHits=25 MoveSpeed=20.000 Touchspeed=1.000 PreHit=2.000 passed"),
            1)
      << q.c.sim.Log();
  EXPECT_EQ(q.c.sim.LogCount("SaveChanges P1"), 1);
  EXPECT_EQ(q.shown, (std::vector<std::string>{q.c.Home() + "Probes/P1.Results|Results|SHOW"}));
  EXPECT_FALSE(fs::exists(q.c.sim.Home() / "0.prg"));
  EXPECT_TRUE(q.c.tp.op.Messages().empty());
}

// Values at or above the floors pass through as given: 5 hits, speeds 1 and 0.5, and PreHit 0.1.
TEST(KormetSimProbes, SaneValuesStay) {
  REQUIRE_SIM();
  SimQualifier q("[Qualification]\nNumHits = 5\nMoveSpeed = 1\nTouchspeed = 0.5\nPreHit = 0.1\n",
                 "WarnToolMoved = NO\n", nullptr);
  q.Run();
  EXPECT_EQ(q.c.sim.LogCount("Qualify2 P1 Tool=SPHERE1 ToolMoved=1 Mode=100 ExecuteMode=0 "
                             "NumHits=5 MoveSpeed=1.000 Touchspeed=0.500 PreHit=0.100 passed"),
            1)
      << q.c.sim.Log();
}

// With ResultsPlace set to host, the shown results file is P1.Results directly in the host's home,
// not under Probes.
TEST(KormetSimProbes, ResultsOnlyInTheHostFolderAreFoundAtTheSecondPlace) {
  REQUIRE_SIM();
  SimQualifier q("[Host]\nResultsPlace = host\n", kNoQuestion, nullptr);
  q.Run();
  EXPECT_EQ(q.shown, (std::vector<std::string>{q.c.Home() + "P1.Results|Results|SHOW"}));
}

// Two tools in [Tools] make the real selection window appear. A 20 ms timer looks for the visible
// frmSelect and clicks cmdCancel, and that cancel must revert probe P1 with nothing qualified,
// saved or shown.
TEST(KormetSimProbes, CancelInTheSelectionWindowCancelsTheProbeChanges) {
  REQUIRE_SIM();
  QtSelectionWindow window;
  SimQualifier q("[Tools]\nSPHERE1 = 25.4\nSPHERE2 = 19.05\n", "", &window);
  bool clicked = false;
  QTimer timer;
  // The timer can only fire while Run is blocked, through whichever event loop is pumping at that
  // moment.
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "frmSelect" && w->isVisible()) {
        if (auto* cancel = w->findChild<QPushButton*>("cmdCancel")) {
          clicked = true;
          cancel->click();
        }
      }
    }
  });
  timer.start();
  q.Run();
  timer.stop();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(q.c.sim.LogCount("Qualify2"), 0);
  EXPECT_EQ(q.c.sim.LogCount("CancelChanges P1"), 1);
  EXPECT_EQ(q.c.sim.LogCount("SaveChanges"), 0);
  EXPECT_TRUE(q.shown.empty());
  EXPECT_FALSE(fs::exists(q.c.sim.Home() / "0.prg"));
  EXPECT_TRUE(q.c.tp.op.Messages().empty());
}

// The settings are written again after construction, naming an alternative routine. The
// qualification must execute that routine instead of its own steps, so neither Add 0 nor Qualify2
// appears.
TEST(KormetSimProbes, AnAlternativeRoutineRunsInstead) {
  REQUIRE_SIM();
  SimQualifier q("", "", nullptr);
  const std::string alt = q.c.Routine("Qual_Tips.prg", "COMMENT qualify all tips\n");
  q.c.tp.Write("zantrel.ini", "AltProbeCalibrationProgram = " + alt + "\n");
  q.Run();
  EXPECT_EQ(q.c.sim.LogCount("Execute Qual_Tips.prg"), 1);
  EXPECT_EQ(q.c.sim.LogCount("Add 0"), 0);
  EXPECT_EQ(q.c.sim.LogCount("Qualify2"), 0);
}

}  // namespace
}  // namespace zantrel::testing
