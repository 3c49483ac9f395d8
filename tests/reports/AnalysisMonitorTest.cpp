/*
 * Drives BAnTimer_Timer, one tick of the monitor that matches queued reports against the analysis
 * program's status lines. A line "<report> = <code>" in Camberix.log is such a status line.
 * Finished reports are handed on: their .cmm and .cmb are shown through services.printShow,
 * combine.exe is run through the shell, files are cleaned as zantrel.ini says, and the entry
 * leaves the queue. The Monitor fixture prepares zone 1 with a flavor file and records each show
 * as text. Fakes take the place of time and side effects: tp.clock counts sleeps, tp.shell records
 * launches, tp.op collects operator messages and tp.LogHas searches the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/TextFile.h"
#include "reports/AnalysisMonitor.h"
#include "reports/PlotModel.h"
#include "reports/PrintShow.h"
#include "reports/testing/RecordingViewer.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// Reports of zone 1 in the results folder; the analysis program beside the console.
class Monitor : public test::ReportTest {
 protected:
  Monitor() {
    // The analysis program's path is taken from the store; combine.exe is then expected in the
    // same folder, as the shell call checked in FinishedReportIsShownCombinedAndLeavesTheQueue
    // shows.
    tp.store.Set("directories", "camberixexe", tp.File("Camberix.exe").string());
    tp.Write("Camberix.exe", "");
    tp.Write("combine.exe", "");
    zones.Zone(1).PartNo = "A123";
    // SAVECMM = 1 in the flavor file is what lets results be shown;
    // WithoutSaveCmmNothingIsShownButCleanUpRuns drops it and nothing is shown.
    zones.Zone(1).FlavorFile =
        tp.Write("blades/A123/GEN.flv", "SAVECMM = 1\nLABEL LE 0.03").string();
    // With CMB_Wait = 2, one finished report costs exactly 3 seconds of fake sleep in
    // FinishedReportIsShownCombinedAndLeavesTheQueue.
    tp.Write("zantrel.ini", "CombineON = ON\nCMB_Wait = 2\n");
    r.services.printShow = [this](const std::string& file, const std::string& type, int zone) {
      shown.push_back(type + " " + std::to_string(zone) + " " + fs::path(file).filename().string());
    };
  }
  // Queues a report with its host reports and analysis result.
  std::string Queue(const std::string& name, int zone = 1) {
    const std::string report = tp.Write("results/" + name + ".rpt", "FLAVOR x").string();
    // Companion files share the report's stem, so a finished report finds every input: the text
    // reports for combining, the analysis result and the combined report.
    for (const char* ext : {".rtf", ".txt", ".cmm", ".cmb", ".csv"})
      tp.Write("results/" + name + ext, "x");
    queue.Add(report, zone);
    return report;
  }
  // The whole status log is replaced, so each call states the complete status.
  void Status(const std::string& lines) { tp.Write("Camberix.log", lines); }
  std::vector<std::string> Reports() const {
    std::vector<std::string> names;
    // Stems are returned in queue order, oldest first.
    for (size_t i = 0; i < queue.Count(); ++i)
      names.push_back(fs::path(queue.At(i).report).stem().string());
    return names;
  }

  AnalysisQueue queue;
  Reporting r{job, queue};
  std::vector<std::string> shown;
};

// Traced codes: "1" finishes silently, "0" gives the error message and "" keeps the entry queued.
// "7" gives the unknown-error message with " Unknown parameter: 7" appended. Every code except ""
// removes the entry.
TEST_F(Monitor, StatusCases) {
  struct Case {
    const char* value;
    bool leaves;
    const char* message;  // null: none
  } cases[] = {
      {"1", true, nullptr},
      {"0", true,
       "An error occurred during Camberix Analysis, Contact System Adminstrator.  Blade "},
      {"", false, nullptr},
      {"7", true,
       "An unknown error occurred during Camberix Analysis, Please Contact System Adminstrator.  "
       "Blade "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The fixture's queue, shows and messages carry over between cases, so each case starts them
    // empty.
    queue.Clear();
    shown.clear();
    tp.op.Clear();
    const std::string report = Queue("R1");
    // An unrelated line comes first, so the report's status must be found by its path, not by
    // position.
    Status(std::string("OTHER.rpt = 0\n") + report + " = " + c.value);
    BAnTimer_Timer(r);
    EXPECT_EQ(queue.Empty(), c.leaves);
    if (c.message) {
      std::string expected = c.message + report;
      if (std::string(c.value) == "7") expected += " Unknown parameter: 7";
      EXPECT_EQ(tp.op.Messages(), std::vector<std::string>{expected});
      // An error code hands nothing on.
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_TRUE(tp.op.Messages().empty());
    }
  }
  // This line of the log comes from the case with an empty status.
  EXPECT_TRUE(tp.LogHas("BAnTimer_Timer: Blade not found yet: "));
}

TEST_F(Monitor, FinishedReportIsShownCombinedAndLeavesTheQueue) {
  const std::string report = Queue("R1");
  Status(report + " = 1");
  const auto start = tp.clock.Slept();
  BAnTimer_Timer(r);
  EXPECT_TRUE(queue.Empty());
  // The analysis result is shown before the combined report.
  EXPECT_EQ(shown, (std::vector<std::string>{"CMM 1 R1.cmm", "CMB 1 R1.cmb"}));
  ASSERT_EQ(tp.shell.calls.size(), 1u);
  EXPECT_EQ(tp.shell.calls[0].file, tp.File("combine.exe").string());
  // Combine gets the .cmm and the .rtf, joined by a comma.
  EXPECT_EQ(tp.shell.calls[0].parameters,
            ResultFile(report, ".cmm") + "," + ResultFile(report, ".rtf"));
  EXPECT_EQ(tp.clock.Slept() - start, std::chrono::seconds(3));
  EXPECT_TRUE(tp.LogHas("BAnTimer: Blade has been processed: " + report));
  EXPECT_TRUE(tp.LogHas("BAnTimer: End:"));
  EXPECT_TRUE(fs::exists(report));  // nothing is cleaned by default
}

// R2 is queued with the plot choices {true, OutOfTolerance}. autoPlot must run for R2 only, before
// its results are shown. It must use the choices stored when R2 was queued, not the options
// changed afterwards.
TEST_F(Monitor, PlotsAreMadeBeforeTheResultsShowWithTheChoicesTakenAtMeasure) {
  std::vector<std::pair<std::string, PlotPrint>> plotted;
  r.services.autoPlot = [&](const QueuedReport& entry) {
    plotted.push_back({fs::path(entry.report).stem().string(), entry.plot.print});
    shown.push_back("plots");
  };
  const std::string plain = Queue("R1");
  const std::string report = tp.Write("results/R2.rpt", "FLAVOR x").string();
  for (const char* ext : {".rtf", ".cmm", ".cmb", ".plt.pdf"})
    tp.Write("results/R2" + std::string(ext), "x");
  queue.Add(report, 1, {true, PlotPrint::OutOfTolerance});
  // The options window changed since: the report keeps its own choices.
  options.Zone(1).print = PrintChoice::optPrintOn;
  Status(plain + " = 1\n" + report + " = 1");
  BAnTimer_Timer(r);
  EXPECT_EQ(plotted,
            (std::vector<std::pair<std::string, PlotPrint>>{{"R2", PlotPrint::OutOfTolerance}}));
  // R2, queued later, is handled before R1.
  EXPECT_EQ(shown, (std::vector<std::string>{"plots", "CMM 1 R2.cmm", "CMB 1 R2.cmb",
                                             "CMM 1 R1.cmm", "CMB 1 R1.cmb"}));
  EXPECT_TRUE(fs::exists(PlotFile(report)));  // kept, as the combined report is

  // The clean-up takes the plots with the combined report.
  tp.Write("zantrel.ini", "CombineON = ON\nCleanCMB = 1\n");
  // R2's status still reads "= 1", so the re-added entry is finished at once.
  queue.Add(report, 1, {true, PlotPrint::On});
  BAnTimer_Timer(r);
  EXPECT_FALSE(fs::exists(ResultFile(report, ".cmb")));
  EXPECT_FALSE(fs::exists(PlotFile(report)));
}

// "wait analyses" of an operator script ends once a report is being handed on, so the script
// can close the viewer the hand-off opens; another report still analysed keeps it waiting.
TEST_F(Monitor, AReportBeingHandedOnNoLongerWaitsForItsAnalysis) {
  // R0 has no status line, so it stays queued throughout and keeps analyses pending.
  for (bool otherQueued : {false, true}) {
    SCOPED_TRACE(otherQueued);
    queue.Clear();
    std::string older;
    if (otherQueued) older = Queue("R0");
    const std::string report = Queue("R1");
    Status(report + " = 1");
    EXPECT_TRUE(AnalysesPending(r));
    std::vector<bool> pendingWhileShown;
    // AnalysesPending is sampled inside each of the two shows, while R1 is still in the queue but
    // being handed on.
    r.services.printShow = [&](const std::string&, const std::string&, int) {
      pendingWhileShown.push_back(AnalysesPending(r));
    };
    BAnTimer_Timer(r);
    EXPECT_EQ(pendingWhileShown, (std::vector<bool>{otherQueued, otherQueued}));
    EXPECT_EQ(AnalysesPending(r), otherQueued);
  }
}

TEST_F(Monitor, CombineWaitsForItsWindowThenTwoSecondsWhenCmbWaitIsZero) {
  tp.Write("zantrel.ini", "CombineON = ON\nCMB_Wait = 0\n");
  const std::string report = Queue("R1");
  // Without an .rtf, the .txt becomes combine's second input.
  fs::remove(ResultFile(report, ".rtf"));  // the text report is combined instead
  Status(report + " = 1");
  const long long window = tp.windows.PublishFor(99, "Qt", "Combine - R1");
  const auto start = tp.clock.Slept();
  // The callback runs during the tick's sleeps, and it is what takes the window away.
  tp.clock.OnEvents([&] {
    if (tp.clock.Slept() - start >= std::chrono::seconds(6)) tp.windows.Withdraw(window);
  });
  BAnTimer_Timer(r);
  EXPECT_EQ(tp.shell.calls.at(0).parameters,
            ResultFile(report, ".cmm") + "," + ResultFile(report, ".txt"));
  const auto waited = tp.clock.Slept() - start;
  EXPECT_GE(waited, std::chrono::seconds(8));
  EXPECT_LE(waited, std::chrono::milliseconds(8500));
  EXPECT_TRUE(tp.LogHas("BAnTimer_Timer: CMB_Wait: 0"));
  EXPECT_EQ(shown.back(), "CMB 1 R1.cmb");
}

// The scan goes from the newest entry backwards. R2 has no code yet, so the tick stops before it
// reaches the finished R1; R1 is handed on only on the next tick, after R2.
TEST_F(Monitor, NewerUnfinishedReportEndsTheTick) {
  const std::string older = Queue("R1");
  const std::string newer = Queue("R2");
  Status(older + " = 1\n" + newer + " = \n");
  BAnTimer_Timer(r);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_TRUE(shown.empty());
  Status(older + " = 1\n" + newer + " = 1\n");
  BAnTimer_Timer(r);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"CMM 1 R2.cmm", "CMB 1 R2.cmb", "CMM 1 R1.cmm",
                                             "CMB 1 R1.cmb"}));
}

// The flavor file is rewritten without SAVECMM. Nothing is shown or combined, yet KillRPT and
// CleanCSV still delete their files, while the .cmm and .rtf stay.
TEST_F(Monitor, WithoutSaveCmmNothingIsShownButCleanUpRuns) {
  tp.Write("blades/A123/GEN.flv", "LABEL LE 0.03");
  tp.Write("zantrel.ini", "CombineON = ON\nKillRPT = 1\nCleanCSV = 1\n");
  const std::string report = Queue("R1");
  Status(report + " = 1");
  BAnTimer_Timer(r);
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(tp.shell.calls.empty());
  EXPECT_FALSE(fs::exists(report));
  EXPECT_FALSE(fs::exists(ResultFile(report, ".csv")));
  EXPECT_TRUE(fs::exists(ResultFile(report, ".cmm")));
  EXPECT_TRUE(fs::exists(ResultFile(report, ".rtf")));
}

TEST_F(Monitor, MissingResultIsReportedAndCombineSkipped) {
  const std::string report = Queue("R1");
  fs::remove(ResultFile(report, ".cmm"));
  Status(report + " = 1");
  BAnTimer_Timer(r);
  // The message names both combine inputs, separated by \r\n. The entry leaves the queue anyway.
  EXPECT_EQ(tp.op.Messages(),
            std::vector<std::string>{
                "One of the two Combine files not found, Combine not performed.\r\nFile 1: " +
                ResultFile(report, ".cmm") + "\r\nFile 2: " + ResultFile(report, ".rtf")});
  EXPECT_TRUE(tp.shell.calls.empty());
  EXPECT_TRUE(queue.Empty());
}

// The clean-up never takes the analysis result and the host's report away while no combined
// report holds them; a missing combine program is said, not passed over in silence.
TEST_F(Monitor, WithoutACombinedReportTheCleanUpKeepsItsInputs) {
  struct Case {
    const char* name;
    bool program;  // combine.exe in the program folder
    bool made;     // the combined report is there after the combine
    const char* message;
  } cases[] = {
      {"combined", true, true, nullptr},
      {"combine failed", true, false, nullptr},
      {"no combine program", false, false, "Combine program not found, Combine not performed."},
  };
  // One store and folder serve every case, so messages, shell calls and combine.exe are reset at
  // the top of each.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tp.op.Clear();
    tp.shell.calls.clear();
    tp.Write("zantrel.ini",
             "CombineON = ON\nKillRPT = 1\nCleanRTF = 1\nKillTXT = 1\nCleanCMM = 1\n");
    if (c.program)
      tp.Write("combine.exe", "");
    else
      fs::remove(tp.File("combine.exe"));
    const std::string report = Queue("R1");
    // The shell only records calls, so removing the .cmb stands for a combine that produced
    // nothing.
    if (!c.made) fs::remove(ResultFile(report, ".cmb"));
    Status(report + " = 1");
    BAnTimer_Timer(r);
    EXPECT_TRUE(queue.Empty());
    // Combine is launched only when its program exists.
    EXPECT_EQ(tp.shell.calls.size(), c.program ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(tp.op.Messages(), std::vector<std::string>{std::string(c.message) + "\r\nFile: " +
                                                           tp.File("combine.exe").string()});
    } else {
      EXPECT_TRUE(tp.op.Messages().empty());
    }
    EXPECT_FALSE(fs::exists(report));  // the report itself goes as the settings say
    // CleanRTF, KillTXT and CleanCMM are ignored for the inputs exactly when no .cmb exists.
    for (const char* ext : {".cmm", ".rtf", ".txt"})
      EXPECT_EQ(fs::exists(ResultFile(report, ext)), !c.made) << ext;
    EXPECT_EQ(
        tp.LogHas("BAnTimer_Timer: No combined report, so kept: " + ResultFile(report, ".cmm")),
        !c.made);
  }
}

TEST_F(Monitor, OldGenerationFollowsAnalysisFile) {
  // With option "PWF", finishing is read from the AnalysisFile entry of the settings file, not
  // from Camberix.log, which this test never writes.
  r.analysisOption = "PWF";
  r.analysisSettingsFile = tp.File("Camberix.ini").string();
  const std::string older = Queue("R1");
  Queue("R2");
  tp.Write("Camberix.ini", "[Settings]\nAnalysisFile = " + older);
  BAnTimer_Timer(r);
  EXPECT_EQ(Reports(), std::vector<std::string>{"R2"});  // the newer one is passed over
  EXPECT_EQ(shown.front(), "CMM 1 R1.cmm");
}

// A fresh installation of the old generation has no settings file at start-up: the program
// writes the one beside it with its first analysis, and the monitor follows that one.
TEST_F(Monitor, OldGenerationTakesTheSettingsFileBesideTheProgramOnceItIsThere) {
  // No analysisSettingsFile is set. The first tick finds no Camberix.ini and keeps R1. Once the
  // file exists beside the program, the next tick takes it over, stores its path and hands R1 on.
  r.analysisOption = "PWF";
  const std::string report = Queue("R1");
  BAnTimer_Timer(r);
  EXPECT_EQ(Reports(), std::vector<std::string>{"R1"});
  tp.Write("Camberix.ini", "CSV = OFF\nAnalysisFile = " + report);
  BAnTimer_Timer(r);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(shown.front(), "CMM 1 R1.cmm");
  EXPECT_EQ(r.analysisSettingsFile, tp.File("Camberix.ini").string());
  EXPECT_TRUE(tp.LogHas("BAnTimer_Timer: Camberix INI found beside Camberix, used from now on: " +
                        tp.File("Camberix.ini").string()));
}

TEST_F(Monitor, FollowUpCommandsAndCsvToHome) {
  // CombineON is absent here, so the two shell calls are the follow-up commands only.
  tp.Write("zantrel.ini",
           "CSV_To_Home = ON\nExtCamberixFinish = /opt/stats/chart\nExternalMCL = /opt/mcl/run\n");
  tp.Write("Blade.csv", "old");
  const std::string report = Queue("R1");
  tp.Write("results/R1.csv", "new");
  Status(report + " = 1");
  BAnTimer_Timer(r);
  // CSV_To_Home replaces Blade.csv in the program folder with the result's .csv, ending its line
  // with \r\n.
  EXPECT_EQ(*ReadAll(tp.File("Blade.csv")), "new\r\n");
  ASSERT_EQ(tp.shell.calls.size(), 2u);
  EXPECT_EQ(tp.shell.calls[0].file, "/opt/stats/chart");
  EXPECT_EQ(tp.shell.calls[0].parameters, "");
  EXPECT_EQ(tp.shell.calls[1].file, "/opt/mcl/run");
  // ExternalMCL gets the report's .mcl path; ExtCamberixFinish gets no parameters.
  EXPECT_EQ(tp.shell.calls[1].parameters, ResultFile(report, ".mcl"));
  EXPECT_TRUE(tp.LogHas("BAnTimer_Timer: Firing external: /opt/stats/chart"));
}

TEST_F(Monitor, EmptyQueueAndATickInsideATick) {
  BAnTimer_Timer(r);
  EXPECT_TRUE(tp.LogHas("BAnTimer: End: No blades to analyze"));

  const std::string report = Queue("R1");
  Status(report + " = 1");
  int inner = 0;
  // A tick started inside a show must not hand the same report on again; hence exactly two shows.
  r.services.printShow = [&](const std::string&, const std::string&, int) {
    ++inner;
    BAnTimer_Timer(r);  // the timer fires while the viewer waits
  };
  BAnTimer_Timer(r);
  EXPECT_EQ(inner, 2);  // .cmm and .cmb once each
  EXPECT_TRUE(queue.Empty());
}

TEST_F(Monitor, NetworkLossIsReportedAndTheFollowUpRoutineWaitsInTestMode) {
  int checks = 0;
  r.services.networkFailed = [] { return true; };
  r.services.checkDirectories = [&] { ++checks; };
  // singleZone, testMode and KormetAfterCamberixAnalysis among the zone's programs together give
  // exactly 5 fake seconds, with combining off.
  r.singleZone = true;
  job.testMode = true;
  zones.Zone(1).Programs = std::vector<std::string>{"blade", "KormetAfterCamberixAnalysis"};
  tp.Write("zantrel.ini", "CombineON = OFF\n");
  const std::string report = Queue("R1");
  Status(report + " = 1");
  const auto start = tp.clock.Slept();
  BAnTimer_Timer(r);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(tp.op.Messages(), std::vector<std::string>{"Network failed since it was last checked, "
                                                       "some blades may not be analyzed.  Please "
                                                       "Contact System Administrator."});
  // The 5 fake seconds above are all the waiting this tick does.
  EXPECT_EQ(tp.clock.Slept() - start, std::chrono::seconds(5));
  EXPECT_TRUE(queue.Empty());  // the entry is still examined
}

TEST_F(Monitor, ResultsReachTheViewerAsTheirModesSay) {
  RecordingViewer viewer;
  PrintMod print{viewer};
  // The real printing path replaces the recording lambda, so modes from zantrel.ini decide what
  // reaches the viewer.
  UsePrinting(r.services, print, viewer);
  tp.Write("zantrel.ini", "CombineON = ON\nCMM_Mode = SHOW\nCMB_Mode = SHOW\n");
  const std::string report = Queue("R1");
  tp.Write("results/R1.cmm", "RESULT 1");
  tp.Write("results/R1.cmb", "COMBINED 1");
  Status(report + " = 1");
  BAnTimer_Timer(r);
  ASSERT_EQ(viewer.shown.size(), 2u);
  EXPECT_EQ(viewer.shown[0].caption, ResultFile(report, ".cmm"));
  // The shown content gains a \r\n line end.
  EXPECT_EQ(viewer.shown[0].content, "RESULT 1\r\n");
  EXPECT_EQ(viewer.shown[1].caption, ResultFile(report, ".cmb"));

  // The modes left empty: nothing is shown, the hand-off goes on.
  viewer.shown.clear();
  tp.Write("zantrel.ini", "CombineON = ON\n");
  Queue("R2");
  // R2's status line follows a line of another form, which must not stop R2 from being handled.
  Status(ResultFile(report, "") + "\n" + tp.File("results/R2.rpt").string() + " = 1");
  BAnTimer_Timer(r);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace zantrel
