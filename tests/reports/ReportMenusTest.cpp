/*
 * Tests the report menu handlers: reanalysing a chosen report with a chosen flavor, reprinting a
 * text report, and starting the analysis program with no report. Each test writes an analysis
 * program file into a temporary test folder, registers its path under directories/camberixexe, and
 * scripts the operator's dialog answers in the order the dialogs come. Results are read back from
 * the recorded shell calls, print jobs, log lines and the questions the dialogs asked.
 */
#include "reports/ReportMenus.h"

#include <gtest/gtest.h>

#include "foundation/TextFile.h"
#include "platform/testing/TestPlatform.h"
#include "reports/PrintShow.h"
#include "reports/testing/RecordingViewer.h"

namespace zantrel {
namespace {

class ReportMenus : public ::testing::Test {
 protected:
  // Creates the blades folder first, so the open dialogs and the reanalysis copies have a folder
  // to work in.
  ReportMenus() {
    blades = (t.Folder() / "blades").string();
    std::filesystem::create_directories(blades);
  }
  // An analysis program of the modern generation (or the old one, smaller).
  std::string Program(std::uintmax_t size = 958464) {
    // The file's size picks the program generation. The default of 958464 bytes gives bare report
    // parameters in the first test. One byte less, 958463, makes the second test expect the PWF
    // option word before the report.
    const auto exe = t.File("Camberix.exe");
    WriteAll(exe, std::string(size, 'x'));
    t.store.Set("directories", "camberixexe", exe.string());
    return exe.string();
  }
  // The flavor line is a parameter so that a test can leave out the FLAVOR line entirely.
  std::string Report(const std::string& flavorLine = "FLAVOR C:\\flv\\HPT1.flv") {
    return t.Write("blades/A123_CMM2_240303140509.rpt", "PART A123\n" + flavorLine + "\nSECTION 1")
        .string();
  }

  TestPlatform t;
  std::string blades;
  RecordingViewer viewer;
  PrintMod print{viewer};
};

TEST_F(ReportMenus, ReanalysingWithANewFlavorAnalysesACopy) {
  const std::string program = Program();
  const std::string report = Report();
  // The first answer picks the report in the open dialog. The second picks the new flavor.
  t.op.Answers({"file: " + report, "file: C:\\flv\\HPT2.flv"});
  mnuBlade_Click(blades, nullptr);
  // The copy is named after the report's stem with "_" and the new flavor's stem appended.
  const std::string copy = blades + "/A123_CMM2_240303140509_HPT2.rpt";
  const auto lines = ReadLines(copy);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines,
            (std::vector<std::string>{"PART A123", "FLAVOR C:\\flv\\HPT2.flv", "SECTION 1"}));
  // The chosen report itself stays as it was.
  EXPECT_EQ((*ReadLines(report))[1], "FLAVOR C:\\flv\\HPT1.flv");
  // The program is opened exactly once, with the copy as its only parameter.
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].verb, "Open");
  EXPECT_EQ(t.shell.calls[0].file, program);
  EXPECT_EQ(t.shell.calls[0].parameters, copy);
  EXPECT_TRUE(t.LogHas("mnuBlade_Click: Full command: " + program + " " + copy));
  // The flavor dialog starts at the old flavor.
  EXPECT_NE(t.op.Questions()[1].find("C:\\flv\\HPT1.flv"), std::string::npos);
}

TEST_F(ReportMenus, TheSameOrNoNewFlavorAnalysesTheReportItself) {
  Program(958463);  // old generation: option word PWF
  const std::string report = Report();
  // Choosing the flavor the report already has, or cancelling the flavor dialog, must both send
  // the original report with no copy.
  for (const std::string answer : {"file: C:\\flv\\HPT1.flv", "Cancel"}) {
    t.shell.calls.clear();
    t.op.Answers({"file: " + report, answer});
    mnuBlade_Click(blades, nullptr);
    ASSERT_EQ(t.shell.calls.size(), 1u) << answer;
    EXPECT_EQ(t.shell.calls[0].parameters, "PWF " + report) << answer;
  }
  // No copy is made for an unchanged flavor.
  EXPECT_FALSE(std::filesystem::exists(blades + "/A123_CMM2_240303140509_HPT1.rpt"));
}

TEST_F(ReportMenus, NothingIsAnalysedWithoutAReportOrItsFlavor) {
  Program();
  // Cancelling the report dialog ends the handler before any flavor dialog appears.
  t.op.Answer("Cancel");
  mnuBlade_Click(blades, nullptr);
  EXPECT_TRUE(t.LogHas("mnuBlade_Click: No report was chosen, nothing is analysed."));

  const std::string report = Report("NOMINAL A123.nom");
  t.op.Answer("file: " + report);
  mnuBlade_Click(blades, nullptr);
  EXPECT_TRUE(t.LogHas("mnuBlade_Click: " + report + " has no FLAVOR line, nothing is analysed."));
  EXPECT_TRUE(t.shell.calls.empty());
  // A pending count of zero shows the single answer was used and no flavor dialog followed it.
  EXPECT_EQ(t.op.Pending(), 0u);
}

TEST_F(ReportMenus, AMissingAnalysisProgramRunsTheDirectoryCheck) {
  // The path points into a folder that does not exist, so the program is missing and the callback
  // passed as the second argument must run.
  t.store.Set("directories", "camberixexe", t.File("gone/Camberix.exe").string());
  bool checked = false;
  mnuBlade_Click(blades, [&checked] { checked = true; });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(t.op.Shows("Camberix.exe not found."));
  EXPECT_TRUE(t.shell.calls.empty());
}

TEST_F(ReportMenus, ReprintPrintsTheChosenReportWhateverTheModes) {
  // CMM_Mode = NONE shows that the print modes in the settings do not stop a reprint.
  t.Write("zantrel.ini", "CMM_Mode = NONE");
  const std::string file = t.Write("blades/a.cmm", "RESULT").string();
  t.op.Answer("file: " + file);
  mnuReprint_Click(print, blades);
  ASSERT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_EQ(t.printing.jobs[0].file, file);
  EXPECT_NE(t.op.Questions()[0].find("Select Text File to Print"), std::string::npos);
  EXPECT_NE(t.op.Questions()[0].find("Text Reports (*.cmm;*.cmb;*.txt;*.rtf)"), std::string::npos);

  // A cancelled dialog adds no print job and is only logged.
  t.op.Answer("Cancel");
  mnuReprint_Click(print, blades);
  EXPECT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_TRUE(t.LogHas("mnuReprint_Click: No report was chosen, nothing is printed."));
}

TEST_F(ReportMenus, TheAnalysisProgramStartsByItself) {
  const std::string program = Program();
  // Starting the program alone sends an empty parameter string.
  mnuCamberixStart_Click();
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].file, program);
  EXPECT_EQ(t.shell.calls[0].parameters, "");
  EXPECT_TRUE(t.LogHas("mnuCamberixStart: Starting " + program));
}

}  // namespace
}  // namespace zantrel
