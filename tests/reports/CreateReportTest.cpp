/*
 * Drives CreateReport over a fake console, fake host and test platform, and checks what each run
 * leaves behind: files in the program and Results folders, entries in the analysis queue, shell
 * calls, host reports shown, operator messages and log lines. Every test builds a fresh Creation,
 * which puts zone 1, its options, folders and settings in place and leaves measured data and host
 * reports in the program folder. The test then changes one input and calls CreateReport(t.r) once,
 * or several times in a row. The Reporting services are lambdas that write into the fixture's
 * shown list and monitor flag, so the order of those calls can be checked as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/SafeFileName.h"
#include "foundation/TextFile.h"
#include "reports/CreateReport.h"
#include "tests/host/HostTestSupport.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// Builds measured data as 2 * sections POINTDATA blocks of 11 point lines each. Blocks(2) gives 4
// blocks and 44 lines, and the first test expects "SECTION A-A  22", so each section takes two
// blocks.
std::string Blocks(int sections) {
  std::string text;
  for (int s = 1; s <= 2 * sections; ++s) {
    text += "POINTDATA\n";
    for (int n = 1; n <= 11; ++n)
      text += "P" + std::to_string(n) + " " + std::to_string(n) + " 0 1 0 0 1 0\n";
  }
  return text;
}

// Zone 1 of part A123 (flavor, two sections, routine BLADE) over the fake host; the host's
// measured data and reports lie ready in the program folder as a run leaves them.
struct Creation {
  // Every path lies under the platform's temporary folder, so the test never reaches a real
  // blades, fixtures or programs folder.
  Creation() {
    const fs::path root = c.tp.Folder();
    folders.programFolder = root.string();
    folders.localBlades = (root / "blades").string();
    folders.localFixtures = (root / "fixtures").string();
    folders.localPrograms = (root / "kormet programs").string();
    folders.blades = (root / "net" / "blades").string();
    job.kormet = c.kormet.get();
    job.richText = &plain;
    // With "OutFileName = PartNo KeyLabel" the report is named A123_SN_7. ProbeR gives the "RADIUS
    // 0.50000" line, and HeaderON leads to the Header.txt that the first test checks for.
    c.tp.Write("zantrel.ini",
               "RestartTime = 5\nOutFileName = PartNo KeyLabel\nProbeR = 0.5\nHeaderON = ON\n");
    // This executable is what the shell is asked to open with the report, so the analysis starts
    // there (see the first test).
    c.tp.store.Set("directories", "camberixexe", (root / "Camberix.exe").string());
    ZoneState& zone = zones.Zone(1);
    zone.PartNo = "A123";
    zone.NomName = zone.TolName = "A123";
    zone.NomExt = ".nom";
    zone.TolExt = ".tol";
    zone.Flavor = "GEN";
    zone.FlavorFile = (root / "blades" / "A123" / "GEN.flv").string();
    zone.SectionCount = 2;
    // Sections are indexed from 1, matching SectionCount = 2.
    zone.SectionSelected[1] = zone.SectionSelected[2] = true;
    zone.SectionName[1] = "A-A";
    zone.SectionName[2] = "B-B";
    zone.Programs = std::vector<std::string>{"BLADE"};
    // The serial text becomes the KeyLabel piece of the report name. The tag names the report's
    // TEXT line, which the first test expects as "TEXT SERNO=SN_7".
    options.cmbSN[1].text = "SN 7";
    options.cmbSN[1].tag = "SERNO";
    options.framKey.text = "Serial";
    c.Routine("BLADE.prg");
    // blade.rtf is the measured data, and KORMET.RTF and KORMET.TXT are the host reports, left as
    // a finished run leaves them.
    c.tp.Write("blade.rtf", Blocks(2));
    c.tp.Write("KORMET.RTF", "{\\rtf1 host report}");
    c.tp.Write("KORMET.TXT", "host report");
    // Records each shown host report as "TYPE zone file", so tests can compare the order and the
    // targets.
    r.services.printShow = [this](const std::string& file, const std::string& type, int zone) {
      shown.push_back(type + " " + std::to_string(zone) + " " + file);
    };
    // The monitor flag stands in for the monitor's state: it is only set when CreateReport asks
    // for the monitor to start.
    r.services.monitorRunning = [this] { return monitor; };
    r.services.startMonitor = [this] { monitor = true; };
  }
  // The report path expected for PartNo KeyLabel: blades/A123/Results/A123_SN_7.rpt under the net
  // blades folder.
  std::string Report() const {
    return (fs::path(folders.blades) / "A123" / "Results" / "A123_SN_7.rpt").string();
  }
  // The file beside the report with the given extension, where the host reports end up.
  std::string Report(const char* extension) const { return ResultFile(Report(), extension); }

  testing::FakeConsole c;
  Zones zones;
  InspOptionsModel options;
  ReportFolders folders;
  test::PlainReportText plain;
  // job keeps zones, options and folders, and r keeps job and queue. Members are built in
  // declaration order, so these two must stay below what they hold.
  ReportJob job{zones, options, folders};
  AnalysisQueue queue;
  Reporting r{job, queue};
  std::vector<std::string> shown;
  bool monitor = false;
};

// Runs the whole path: copy and open the routine, write the report, move the host reports, show
// them, queue the analysis and start the monitor.
TEST(CreateReport, RunsTheRoutineWritesTheReportAndStartsTheAnalysis) {
  Creation t;
  t.options.Zone(1).chkPlot.checked = true;
  t.options.Zone(1).print = PrintChoice::optPrintOOT;
  ASSERT_TRUE(CreateReport(t.r));
  // When copying is allowed, the routine is copied into a temp folder under the local programs
  // folder and opened from there.
  const std::string temp = (fs::path(t.folders.localPrograms) / "temp" / "BLADE.prg").string();
  EXPECT_TRUE(t.c.fake.Called("Open " + temp + " CMM1"));
  EXPECT_EQ(t.c.fake.partName, "A123");
  EXPECT_EQ(t.c.fake.serialNumber, "SN 7");

  const auto report = ReadAll(t.Report());
  ASSERT_TRUE(report);
  // The report must begin with the FLAVOR line: rfind at position 0 only matches a prefix.
  EXPECT_EQ(report->rfind("FLAVOR " + t.zones.Zone(1).FlavorFile + "\r\n", 0), 0u);
  EXPECT_NE(report->find("RADIUS 0.50000\r\nTEXT SERNO=SN_7\r\n"), std::string::npos);
  EXPECT_NE(report->find("NUM_SECT  2 \r\nSECTION A-A  22 \r\n"), std::string::npos);
  EXPECT_EQ(*ReadAll(t.Report(".rtf")), "{\\rtf1 host report}\r\n");
  EXPECT_EQ(*ReadAll(t.Report(".txt")), "host report\r\n");
  // KORMET.RTF is moved out, while KORMET.TXT is copied and stays. blade.rtf is used up, so the
  // next run cannot report old data.
  EXPECT_FALSE(fs::exists(t.c.tp.File("KORMET.RTF")));
  EXPECT_TRUE(fs::exists(t.c.tp.File("KORMET.TXT")));
  EXPECT_FALSE(fs::exists(t.c.tp.File("blade.rtf")));
  EXPECT_TRUE(fs::exists(t.c.tp.File("Header.txt")));

  // There is exactly one shell call, and it starts the analysis program with the report path as
  // its only parameter.
  ASSERT_EQ(t.c.tp.shell.calls.size(), 1u);
  const auto& start = t.c.tp.shell.calls[0];
  EXPECT_EQ(start.verb, "Open");
  EXPECT_EQ(start.file, t.c.tp.File("Camberix.exe").string());
  EXPECT_EQ(start.parameters, t.Report());
  ASSERT_EQ(t.queue.Count(), 1u);
  EXPECT_EQ(t.queue.At(0).report, t.Report());
  EXPECT_EQ(t.queue.At(0).zone, 1);
  // The plot choices taken at Measure travel with the report.
  EXPECT_TRUE(t.queue.At(0).plot.autoPlot);
  EXPECT_EQ(t.queue.At(0).plot.print, PlotPrint::OutOfTolerance);
  EXPECT_TRUE(t.monitor);
  // The text report is shown before the rich-text one, and both are the copies beside the report.
  EXPECT_EQ(t.shown,
            (std::vector<std::string>{"TXT 1 " + t.Report(".txt"), "RTF 1 " + t.Report(".rtf")}));
  EXPECT_TRUE(t.c.LogHas("CreateReport report name: " + t.Report()));
  EXPECT_TRUE(t.c.LogHas("CreateReport: Full command: " + start.file + " " + t.Report()));
  EXPECT_TRUE(t.c.LogHas("CreateReport: End."));
}

// The serial is operator text: in the report name it stays inside the Results folder, whatever
// its place among the name's pieces; the report's TEXT line keeps it as typed.
TEST(CreateReport, SerialsThatNamePathsStayInsideTheResultsFolder) {
  // setting picks the order of the name's pieces, serial is the operator's text, and name is the
  // report's expected base name.
  struct Case {
    const char* setting;
    const char* serial;
    const char* name;
  } cases[] = {
      {"OutFileName = KeyLabel PartNo", "../../../../escape/zz", "________escape_zz_A123"},
      {"OutFileName = PartNo KeyLabel", "../x", "A123___x"},
      {"OutFileName = KeyLabel", "NUL", "NUL_"},
  };
  // For example, "../x" after PartNo gives "A123___x": the joining underscore followed by "__x",
  // one underscore for each dot or slash. A bare NUL gets a trailing underscore.
  for (const auto& c : cases) {
    Creation t;
    // Overwriting the ini drops HeaderON and KormetWritesRptFile, so only the name's pieces change
    // between cases.
    t.c.tp.Write("zantrel.ini", std::string("RestartTime = 5\nProbeR = 0.5\n") + c.setting);
    // With SaveAs on, the routine is also saved as <safe serial>_LastRun.prg in the part's local
    // blades folder (checked below).
    t.c.tp.store.Set("Kormet", "SaveAs", "1");
    t.options.cmbSN[1].text = c.serial;
    ASSERT_TRUE(CreateReport(t.r)) << c.serial;
    const fs::path results = fs::path(t.folders.blades) / "A123" / "Results";
    const fs::path report = results / (std::string(c.name) + ".rpt");
    const auto text = ReadAll(report);
    ASSERT_TRUE(text) << report;
    EXPECT_NE(text->find(std::string("\r\nTEXT SERNO=") + c.serial + "\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(ResultFile(report.string(), ".rtf")));
    EXPECT_TRUE(fs::exists(ResultFile(report.string(), ".txt")));
    // Nothing beside the results: every file of the report's family is in its folder.
    for (const auto& entry : fs::recursive_directory_iterator(t.c.tp.Folder() / "net")) {
      // Only regular files are checked, because the Results folders themselves are directories
      // under net.
      if (entry.is_regular_file()) {
        EXPECT_EQ(entry.path().parent_path(), results) << entry.path();
      }
    }
    EXPECT_EQ(t.queue.At(0).report, report.string());
    // A hostile serial still raises no operator message: the run goes on quietly under the safe
    // name.
    EXPECT_TRUE(t.c.tp.op.Messages().empty()) << c.serial;
    const fs::path lastRun =
        fs::path(t.folders.localBlades) / "A123" / (SafeFileName(c.serial) + "_LastRun.prg");
    EXPECT_TRUE(t.c.fake.Called("SaveAs " + lastRun.string())) << c.serial;
  }
}

// The monitor's timer runs while a host report is on screen; a report it already knew of could
// be handed on and its host reports cleared away before they were shown.
TEST(CreateReport, TheMonitorLearnsOfTheReportOnlyOnceTheHostReportsAreShown) {
  // Each show records the queue length and the monitor state at that moment. Both must still be
  // empty and off for the TXT and the RTF report.
  Creation t;
  std::vector<std::string> seen;
  t.r.services.printShow = [&](const std::string&, const std::string& type, int) {
    seen.push_back(type + " queued " + std::to_string(t.queue.Count()) + " monitor " +
                   (t.monitor ? "on" : "off"));
  };
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"TXT queued 0 monitor off", "RTF queued 0 monitor off"}));
  ASSERT_EQ(t.queue.Count(), 1u);
  EXPECT_TRUE(t.monitor);
}

// Blade numbers 1 to 3 give the same base name, A123_SN_7. While earlier reports wait in the
// queue, the second gets _2 and the third _3.
TEST(CreateReport, ANameStillWaitingForItsAnalysisIsNotGivenAgain) {
  Creation t;
  for (int blade = 1; blade <= 3; ++blade) {
    t.job.CurrentBladeNo = blade;
    // Each run uses up blade.rtf, so it is written again before every run.
    t.c.tp.Write("blade.rtf", Blocks(2));
    ASSERT_TRUE(CreateReport(t.r)) << blade;
  }
  const fs::path folder = fs::path(t.Report()).parent_path();
  ASSERT_EQ(t.queue.Count(), 3u);
  EXPECT_EQ(t.queue.At(0).report, t.Report());
  EXPECT_EQ(t.queue.At(1).report, (folder / "A123_SN_7_2.rpt").string());
  EXPECT_EQ(t.queue.At(2).report, (folder / "A123_SN_7_3.rpt").string());
  // outputName follows the last name handed out, suffix included.
  EXPECT_EQ(t.job.outputName, "A123_SN_7_3");
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(t.queue.At(i).report)) << i;
  EXPECT_TRUE(t.c.LogHas("CreateReport: " + t.Report() + " still waits for its analysis; " +
                         "this report is " + t.queue.At(1).report));
  // Once its analysis is handled, the name is the shop's again.
  t.queue.Clear();
  t.c.tp.Write("blade.rtf", Blocks(2));
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(t.queue.At(0).report, t.Report());
}

// A routine in the part's own blades folder wins over the shared one. With copying forbidden it is
// opened where it lies, and no temp folder is created.
TEST(CreateReport, PartFolderRoutineWinsAndRunsInPlaceWhenCopyingIsForbidden) {
  Creation t;
  t.c.tp.Write("zantrel.ini", "ForbidCopyingFilesToTempFolderBeforeRun = 1\nProbeR = 0\n");
  const std::string own = t.c.tp.Write("blades/A123/BLADE.prg", "! part's own").string();
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_TRUE(t.c.fake.Called("Open " + own + " CMM1"));
  EXPECT_FALSE(fs::exists(fs::path(t.folders.localPrograms) / "temp"));
}

TEST(CreateReport, OldAnalysisProgramGetsItsOptionWord) {
  Creation t;
  // A set analysis option is put in front of the report path in the shell parameters, separated by
  // a blank.
  t.r.analysisOption = "PWF";
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(t.c.tp.shell.calls.at(0).parameters, "PWF " + t.Report());
}

// BLADE runs, then NOPE is not found, so the zone stops with a message but keeps its part number
// and nothing is queued.
TEST(CreateReport, MissingRoutineStopsTheZone) {
  Creation t;
  t.zones.Zone(1).Programs = std::vector<std::string>{"BLADE", "NOPE"};
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_EQ(t.c.fake.executed, std::vector<std::string>{"BLADE.prg"});
  EXPECT_EQ(t.c.tp.op.Messages(),
            std::vector<std::string>{
                "Kormet program NOPE.prg not found in system.  Contact System Administrator."});
  EXPECT_EQ(t.zones.Zone(1).PartNo, "A123");
  EXPECT_TRUE(t.queue.Empty());
}

TEST(CreateReport, FailedRunDisablesTheZone) {
  Creation t;
  // A run that ends with Die clears the zone's part number, which takes the zone out of later
  // runs. No report is queued and no analysis is started.
  t.c.fake.runEnds.push_back(testing::FakeHost::RunEnd::Die);
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_EQ(t.zones.Zone(1).PartNo, "");
  EXPECT_TRUE(t.c.LogHas("CreateReport: 2023.1 failed during run of BLADE"));
  EXPECT_TRUE(t.queue.Empty());
  EXPECT_TRUE(t.c.tp.shell.calls.empty());
}

// However far a cancelled or stopped routine measured, none of it reaches a report; the data
// stay in the program folder and the zone stays chosen for the next try.
TEST(CreateReport, RoutineThatDidNotFinishMakesNoReportAndKeepsTheZone) {
  // Cancel and Other are handled alike: the second routine never runs, no report or copy is made,
  // and blade.rtf and KORMET.RTF stay for a later try.
  for (auto end : {testing::FakeHost::RunEnd::Cancel, testing::FakeHost::RunEnd::Other}) {
    Creation t;
    t.c.Routine("SECOND.prg");
    t.zones.Zone(1).Programs = std::vector<std::string>{"BLADE", "SECOND"};
    t.c.fake.runEnds.push_back(end);
    EXPECT_FALSE(CreateReport(t.r));
    EXPECT_EQ(t.c.fake.executed, std::vector<std::string>{"BLADE.prg"});
    EXPECT_TRUE(t.c.LogHas("CreateReport: 2023.1 did not finish BLADE; the zone is not reported."));
    EXPECT_EQ(t.zones.Zone(1).PartNo, "A123");
    EXPECT_FALSE(fs::exists(t.Report()));
    EXPECT_FALSE(fs::exists(t.Report(".rtf")));
    EXPECT_TRUE(fs::exists(t.c.tp.File("blade.rtf")));
    EXPECT_TRUE(fs::exists(t.c.tp.File("KORMET.RTF")));
    EXPECT_TRUE(t.queue.Empty());
    EXPECT_TRUE(t.c.tp.shell.calls.empty());
    EXPECT_TRUE(t.shown.empty());
  }
}

// A file standing where the Results folder belongs blocks it for every user, root as well.
TEST(CreateReport, ReportFolderThatCannotBeWrittenMovesNothing) {
  Creation t;
  // A plain file at the Results path makes the directory unusable. The message carries the system
  // error number and its description.
  t.c.tp.Write("net/blades/A123/Results", "in the way");
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_EQ(
      t.c.tp.op.Messages(),
      std::vector<std::string>{"Error: report file " + t.Report() +
                               " not written.\r\nInformational Message\r\nError Number: 20\r\n"
                               "Error Description: Not a directory\r\n"});
  // A failed write leaves the data and host reports in the program folder.
  for (const char* file : {"blade.rtf", "KORMET.RTF", "KORMET.TXT"})
    EXPECT_TRUE(fs::exists(t.c.tp.File(file))) << file;
  EXPECT_EQ(t.zones.Zone(1).PartNo, "A123");
  EXPECT_TRUE(t.queue.Empty());
  EXPECT_TRUE(t.c.tp.shell.calls.empty());
  EXPECT_TRUE(t.shown.empty());
}

TEST(CreateReport, WaitsForTheDimensionToolAndTheDatabaseUpdate) {
  Creation t;
  // Publishes a Devtab window and a database-update window under two process ids. Both are
  // withdrawn later on the simulated clock.
  const long long devtab = t.c.tp.windows.PublishFor(4711, "Qt", "Devtab - BLADE");
  const long long update = t.c.tp.windows.PublishFor(4712, "Qt", "Updating Database: A123");
  const auto start = t.c.tp.clock.Slept();
  // Runs on every simulated event: Devtab disappears after 10 s of sleeping and the update window
  // after 20 s. CreateReport must poll until both are gone.
  t.c.tp.clock.OnEvents([&] {
    if (t.c.tp.clock.Slept() - start > std::chrono::seconds(10)) t.c.tp.windows.Withdraw(devtab);
    if (t.c.tp.clock.Slept() - start > std::chrono::seconds(20)) t.c.tp.windows.Withdraw(update);
  });
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_GE(t.c.tp.clock.Slept() - start, std::chrono::seconds(20));
  EXPECT_TRUE(t.c.LogHas("CreateReport: Found Devtab... pause 2 seconds."));
  EXPECT_TRUE(t.c.LogHas("CreateReport: After window search for Devtab"));
  EXPECT_TRUE(t.c.LogHas("CreateReport: Found LumistatUpdate... pause 2 seconds."));
  EXPECT_TRUE(t.c.LogHas("CreateReport: After window search for LumistatUpdate"));
}

TEST(CreateReport, TestModeSimulatesFiveSecondsPerRoutineOnRecordedData) {
  Creation t;
  // Test mode has no host: instead of running, it sleeps 5 s per routine, so two routines give
  // exactly 10 s.
  t.job.kormet = nullptr;
  t.job.testMode = true;
  t.zones.Zone(1).Programs = std::vector<std::string>{"ALIGN", "BLADE"};
  fs::remove(t.c.tp.File("blade.rtf"));
  // Recorded data in the part folder take the place of the removed blade.rtf. Afterwards blade.rtf
  // exists again for the next run.
  t.c.tp.Write("blades/A123/bladeOLD.rtf", Blocks(2));
  const auto start = t.c.tp.clock.Slept();
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(t.c.tp.clock.Slept() - start, std::chrono::seconds(10));
  EXPECT_TRUE(t.c.fake.executed.empty());
  EXPECT_NE(ReadAll(t.Report())->find("SECTION B-B  22 "), std::string::npos);
  EXPECT_TRUE(fs::exists(t.c.tp.File("blade.rtf")));  // recorded data stay for the next run
  EXPECT_TRUE(
      t.c.LogHas("Interface is in TEST mode Kormet programs that would have just run: TEST ALIGN "
                 "BLADE in zone: 1"));
}

TEST(CreateReport, HostWritesTheReport) {
  Creation t;
  // When the host writes the report itself, no report file is written here and no analysis is
  // started. The host reports are still shown and the report is queued.
  t.c.tp.Write("zantrel.ini", "KormetWritesRptFile = 1\nOutFileName = PartNo KeyLabel\n");
  fs::remove(t.c.tp.File("blade.rtf"));
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_FALSE(fs::exists(t.Report()));
  EXPECT_TRUE(t.c.tp.shell.calls.empty());
  EXPECT_EQ(t.shown.size(), 2u);
  EXPECT_EQ(t.queue.Count(), 1u);
  EXPECT_TRUE(t.c.tp.op.Messages().empty());
}

TEST(CreateReport, MissingMeasuredDataHaltsXstatButShowsTheHostReports) {
  Creation t;
  // A serial that starts with xstat makes missing data halt it: the serial box is overwritten with
  // "XSTAT halted." and nothing is queued.
  t.options.cmbSN[1].text = "xstat 3";
  fs::remove(t.c.tp.File("blade.rtf"));
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_EQ(t.c.tp.op.Messages(),
            std::vector<std::string>{"Error: 2023.1 report file " +
                                     t.c.tp.File("blade.rtf").string() + " not found."});
  EXPECT_EQ(t.options.cmbSN[1].text, "XSTAT halted.");
  EXPECT_TRUE(t.c.LogHas("XSTAT halted"));
  EXPECT_EQ(t.shown.size(), 2u);
  EXPECT_TRUE(t.queue.Empty());
}

// With no flavor the zone needs no measured data: the call succeeds with no message and nothing is
// queued.
TEST(CreateReport, PartWithoutFlavorIsCompleteWithoutData) {
  Creation t;
  t.zones.Zone(1).Flavor = "";
  fs::remove(t.c.tp.File("blade.rtf"));
  EXPECT_TRUE(CreateReport(t.r));
  EXPECT_TRUE(t.c.tp.op.Messages().empty());
  EXPECT_EQ(t.shown.size(), 2u);
  EXPECT_TRUE(t.queue.Empty());
}

TEST(CreateReport, ZoneWithoutSectionsFails) {
  Creation t;
  // A blade with no sections is refused even though the data file exists.
  t.zones.Zone(1).SectionCount = 0;
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_EQ(t.c.tp.op.Messages(),
            std::vector<std::string>{"Error: Blade file was found when blade commanded had no "
                                     "sections.  Contact System Administrator."});
  EXPECT_TRUE(t.queue.Empty());
}

TEST(CreateReport, EmptyPartNumberRunsNothing) {
  Creation t;
  // An empty part number fails before any routine is executed.
  t.zones.Zone(1).PartNo = "";
  EXPECT_FALSE(CreateReport(t.r));
  EXPECT_TRUE(t.c.LogHas("CreateReport: Part number for zone 1 was found to be NULL."));
  EXPECT_TRUE(t.c.fake.executed.empty());
}

TEST(CreateReport, NetworkLossRunsTheDirectoryCheckAndFreshRoutinesAreTaken) {
  Creation t;
  int checks = 0;
  // Every check reports a network failure, but only the net programs folder counts as reachable.
  t.r.services.networkFailed = [] { return true; };
  t.r.services.checkDirectories = [&] { ++checks; };
  t.folders.programs = (t.c.tp.Folder() / "net" / "programs").string();
  t.c.tp.Write("net/programs/BLADE.prg", "! fresh");
  t.r.services.reachableNetworkFolder = [&](const std::string& f) {
    return f == t.folders.programs;
  };
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(t.c.LogHas("CreateReport: Error: Network failed since Checkdirectories."));
  // The fresh routine is copied from the reachable net programs folder into the local programs
  // folder. It reads back with CRLF line ends.
  EXPECT_EQ(*ReadAll(fs::path(t.folders.localPrograms) / "BLADE.prg"), "! fresh\r\n");
}

}  // namespace
}  // namespace zantrel
