// One run of the program, in process: result files, status line, "PWF", and every failure
// with its reason in the program's own log.
#include "sim/camberix/Camberix.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/Context.h"
#include "foundation/FileOps.h"
#include "platform/MapDrives.h"
#include "tests/camberix/Fixture.h"

namespace zantrel::camberix {
namespace {

using namespace testing;

// The exe path names where the program believes it lives. Status, settings and log files are
// looked for beside it in the temporary folder. Every call to the fixture shares those files and
// the captured out and err streams.
struct Analysis {
  TempFolder folder;
  std::string exe = folder / "Camberix.exe";
  std::string report = folder / "Demo_SN4711.rpt";
  std::ostringstream out, err;

  int operator()(std::vector<std::string> args) { return RunCamberix(args, exe, out, err); }
  // Reads the report's own key from the status file: "1" means done, "0" means failed.
  std::string Status() { return ReadIniKey(folder / "Camberix.log", report); }
  std::string Log() { return Slurp(folder / "CamberixDebug.txt"); }
  bool Has(const std::string& extension) {
    return std::filesystem::exists(ResultName(report, extension));
  }
};

// A plain run writes only the .cmm, and it creates no settings file when none existed.
TEST(CamberixRun, AnalysesAndSaysSo) {
  Analysis run;
  DemoReport{}.Write(run.report);
  ASSERT_EQ(run({run.report}), 0) << run.err.str();
  EXPECT_EQ(run.Status(), "1");
  EXPECT_TRUE(run.Has(".cmm"));
  EXPECT_FALSE(run.Has(".csv"));
  EXPECT_NE(run.Log().find("Analysis of " + run.report + " finished: 5 sections"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.folder / "Camberix.ini"));
}

TEST(CamberixRun, CsvWhenTheSettingsSaySo) {
  Analysis run;
  DemoReport{}.Write(run.report);
  // The CSV = ON setting beside the program adds a .csv result next to the .cmm.
  std::ofstream(run.folder / "Camberix.ini") << "CSV = ON\r\n";
  ASSERT_EQ(run({run.report}), 0) << run.err.str();
  const std::string csv = Slurp(ResultName(run.report, ".csv"));
  EXPECT_EQ(
      csv.substr(0, csv.find("\r\n")),
      "Part,Serial,Date,Section,Z,Code,Calculation,Actual,Nominal,Deviation,Plus,Minus,Status");
  EXPECT_NE(csv.find("\r\nDemo,SN_4711,12/12/26 09:15:00,A-A,0.50000,LETHCK,LE Thickness 0.030,"),
            std::string::npos);
}

// Save to Database: the statistics program beside the analysis gets the values first, before
// the status line lets the console clean up; without the box ticked it is not started.
TEST(CamberixRun, SaveToDatabaseHandsTheValuesToTheStatisticsProgramFirst) {
  // Each pass gets its own folder. With SAVEDP ON, the zanstat script is started; with it OFF, the
  // script must leave no args.txt behind.
  for (const bool save : {true, false}) {
    Analysis run;
    DemoReport{}.Write(run.report);
    if (save) {
      std::string text = Slurp(run.report);
      // The 10 replaced characters are exactly "SAVEDP OFF".
      text.replace(text.find("SAVEDP OFF"), 10, "SAVEDP ON");
      std::ofstream(run.report, std::ios::binary) << text;
    }
    // The script records its arguments and whether the status line already reads "= 1" at the
    // moment it runs. It then moves the values file, its third argument, to got.csv.
    const std::string zanstat = run.folder / "zanstat";
    std::ofstream(zanstat)
        << "#!/bin/sh\n"
           "cd \"$(dirname \"$0\")\"\n"
           "printf '%s\\n' \"$@\" > args.txt\n"
           "if grep -q ' = 1' Camberix.log; then echo done; else echo pending; fi"
           " > status.txt\n"
           "mv \"$3\" got.csv\n";
    std::filesystem::permissions(zanstat, std::filesystem::perms::owner_all);
    ASSERT_EQ(run({run.report}), 0) << run.err.str();
    EXPECT_EQ(run.Status(), "1");
    if (!save) {
      EXPECT_FALSE(std::filesystem::exists(run.folder / "args.txt"));
      continue;
    }
    const std::string values = ResultName(run.report, ".savedp.csv");
    EXPECT_EQ(Slurp(run.folder / "args.txt"), "--analysis\n" + run.report + "\n" + values + "\n");
    // "pending" shows the statistics program ran before the status line was written.
    EXPECT_EQ(Slurp(run.folder / "status.txt"), "pending\n");
    const std::string csv = Slurp(run.folder / "got.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Part,Serial,Date,Section,Z,Code,Calculation,Actual,Nominal,Deviation,Plus,Minus,"
              "Status");
    EXPECT_NE(csv.find("\r\nDemo,SN_4711,12/12/26 09:15:00,A-A,0.50000,LETHCK,"),
              std::string::npos);
    // The values go to a separate .savedp.csv, which the script moved away. No .csv appears, since
    // no settings file asks for one.
    EXPECT_FALSE(run.Has(".csv"));
  }
}

TEST(CamberixRun, SaveToDatabaseWithoutTheStatisticsProgramIsLogged) {
  Analysis run;
  DemoReport{}.Write(run.report);
  std::string text = Slurp(run.report);
  text.replace(text.find("SAVEDP OFF"), 10, "SAVEDP ON");
  std::ofstream(run.report, std::ios::binary) << text;
  // A missing statistics program does not fail the analysis: the status is still "1", and the
  // reason appears only in the log.
  ASSERT_EQ(run({run.report}), 0) << run.err.str();
  EXPECT_EQ(run.Status(), "1");
  EXPECT_NE(run.Log().find("SAVEDP ON, but the statistics program " + run.folder / "zanstat" +
                           " is missing."),
            std::string::npos)
      << run.Log();
  EXPECT_FALSE(run.Has(".savedp.csv"));
}

// With PWF, the result is recorded as AnalysisFile in the settings file instead of a status line.
// The other lines of the settings file stay in place.
TEST(CamberixRun, OldGenerationRecordsAnalysisFile) {
  Analysis run;
  DemoReport{}.Write(run.report);
  std::ofstream(run.folder / "Camberix.ini") << "! written by the installer\r\nAnalysisFile = \r\n";
  ASSERT_EQ(run({"PWF", run.report}), 0) << run.err.str();
  EXPECT_EQ(ReadIniKey(run.folder / "Camberix.ini", "AnalysisFile"), run.report);
  EXPECT_NE(Slurp(run.folder / "Camberix.ini").find("! written by the installer"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.folder / "Camberix.log"));
  EXPECT_TRUE(run.Has(".cmm"));
}

TEST(CamberixRun, AnalysedAgainReplacesTheStatus) {
  Analysis run;
  DemoReport{}.Write(run.report);
  // The report starts with an earlier status of 0, and a second report has its own line. The new
  // status replaces the first line, and the second report's line survives.
  std::ofstream(run.folder / "Camberix.log") << run.report << " = 0\r\n/other.rpt = 1\r\n";
  ASSERT_EQ(run({run.report}), 0);
  EXPECT_EQ(run.Status(), "1");
  EXPECT_EQ(ReadIniKey(run.folder / "Camberix.log", "/other.rpt"), "1");
}

TEST(CamberixRun, ReportPathWithBlanks) {
  Analysis run;
  run.report = run.folder / "Demo SN 4711.rpt";
  DemoReport{}.Write(run.report);
  // The console's parameter text arrives split at its blanks.
  ASSERT_EQ(run({(run.folder / "Demo"), "SN", "4711.rpt"}), 0) << run.err.str();
  EXPECT_TRUE(run.Has(".cmm"));
}

TEST(CamberixRun, DriveLetterPathsGoThroughTheDriveMap) {
  Analysis run;
  const std::string drive = run.folder / "c";
  std::filesystem::create_directories(drive + "/Lumistat");
  for (const char* name : {"Demo.nom", "Demo.tol", "QUENBY1.flv"})
    std::filesystem::copy_file(DemoFile(name), drive + "/Lumistat/" + name);
  MapDrives drives("C=" + drive);
  Context context;
  context.platform.drives = &drives;
  ScopedContext scope(context);
  DemoReport demo;
  demo.nominal = "C:\\Lumistat\\Demo.nom";
  demo.tolerance = "C:\\Lumistat\\Demo.tol";
  demo.flavor = "C:\\Lumistat\\QUENBY1.flv";
  demo.Write(run.report);
  ASSERT_EQ(run({run.report}), 0) << run.err.str();
  EXPECT_EQ(run.Status(), "1");
}

TEST(CamberixRun, FailuresGiveStatusZeroAndTheReason) {
  struct Case {
    const char* name;
    std::string nominal, tolerance, flavor;
    bool writeReport;
    std::string extra;  // appended to the report
    std::string reason;
  };
  const std::string missing = "/nonexistent/Demo";
  const Case cases[] = {
      {"no report", DemoFile("Demo.nom"), DemoFile("Demo.tol"), DemoFile("QUENBY1.flv"), false, "",
       "Report file @REPORT@ cannot be read."},
      {"no nominal", missing + ".nom", DemoFile("Demo.tol"), DemoFile("QUENBY1.flv"), true, "",
       "Nominal file /nonexistent/Demo.nom cannot be read."},
      {"no tolerance", DemoFile("Demo.nom"), missing + ".tol", DemoFile("QUENBY1.flv"), true, "",
       "Tolerance file /nonexistent/Demo.tol cannot be read."},
      {"no flavor", DemoFile("Demo.nom"), DemoFile("Demo.tol"), missing + ".flv", true, "",
       "Flavor file /nonexistent/Demo.flv cannot be read."},
      {"broken point", DemoFile("Demo.nom"), DemoFile("Demo.tol"), DemoFile("QUENBY1.flv"), true,
       "SECTION X-X  2 \r\n1.0   2.0   3.0\r\n1.0   ***   3.0\r\n",
       "is not a point line: 1.0   ***   3.0"},
      {"nominal not understood", DemoFile("Demo.tol"), DemoFile("Demo.tol"),
       DemoFile("QUENBY1.flv"), true, "", "line 3: not a point line: ROOTSECT A-A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Analysis run;
    if (c.writeReport) {
      DemoReport demo;
      demo.nominal = c.nominal;
      demo.tolerance = c.tolerance;
      demo.flavor = c.flavor;
      std::ofstream(run.report, std::ios::binary) << demo.Text() << c.extra;
    }
    EXPECT_EQ(run({run.report}), 1);
    EXPECT_EQ(run.Status(), "0");
    std::string reason = c.reason;
    // The 8 characters replaced are "@REPORT@", because the report path is only known per run.
    if (auto at = reason.find("@REPORT@"); at != std::string::npos)
      reason.replace(at, 8, run.report);
    EXPECT_NE(run.Log().find("Analysis of " + run.report + " failed: "), std::string::npos);
    // The same reason must appear in the log and on err, and no .cmm may be left.
    EXPECT_NE(run.Log().find(reason), std::string::npos) << run.Log();
    EXPECT_NE(run.err.str().find(reason), std::string::npos);
    EXPECT_FALSE(run.Has(".cmm"));
  }
}

// The report was never written, so the run fails. The lower-case "pwf" is still taken as the
// keyword, and the earlier AnalysisFile stays untouched.
TEST(CamberixRun, OldGenerationFailureLeavesAnalysisFileAlone) {
  Analysis run;
  std::ofstream(run.folder / "Camberix.ini") << "AnalysisFile = /r/earlier.rpt\r\n";
  EXPECT_EQ(run({"pwf", run.report}), 1);
  EXPECT_EQ(ReadIniKey(run.folder / "Camberix.ini", "AnalysisFile"), "/r/earlier.rpt");
  EXPECT_NE(run.Log().find("cannot be read"), std::string::npos);
}

TEST(CamberixRun, CommandLineWithoutReport) {
  Analysis run;
  // Without arguments the program prints its usage text and exits 0. PWF without a report exits 2
  // with a message on err.
  EXPECT_EQ(run({}), 0);
  EXPECT_NE(run.out.str().find("# Camberix (stand-in)"), std::string::npos);
  EXPECT_EQ(run({"PWF"}), 2);
  EXPECT_EQ(run.err.str(), "camberix: PWF without a report file\n");
}

TEST(CamberixRun, SamplePartAnalyses) {
  Analysis run;
  std::ostringstream out;
  // --sample writes a sample part into the given folder. The sample is then analysed like any
  // report, so it must finish with status 1.
  ASSERT_EQ(RunCamberix({"--sample", run.folder / "sample"}, run.exe, out, run.err), 0);
  run.report = run.folder / "sample/Sample.rpt";
  ASSERT_EQ(run({run.report}), 0) << run.err.str();
  EXPECT_EQ(run.Status(), "1");
  EXPECT_NE(Slurp(ResultName(run.report, ".cmm")).find("SECTION S060"), std::string::npos);
}

}  // namespace
}  // namespace zantrel::camberix
