// The measurement road of the demo installation, OFFLINE with the real simulated host: the
// operator chooses Demo, presses Measure and Measure; the host measures, the console writes
// the report and starts the analysis program on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

TEST(ReportRoad, DemoMeasuredOfflineGivesTheReportAndStartsTheAnalysis) {
  Installation inst;
  ASSERT_TRUE(inst.MakeOfflineDemo());
  inst.RecordAnalysisStarts();
  Result run = inst.RunConsole(
      {"select comboBlade(1) Demo", "click cmdGo", "type frmInspOpt.cmbSN(1) SN-0001",
       "click frmInspOpt.cmdMeasure", "click frmShow.cmdClose", "click frmShow.cmdClose", "wait 2",
       "click frmMain.cmdExit", "Yes"},
      {}, 120000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err << inst.Read("answers.txt.transcript");

  const fs::path report = inst.FindFile("blades/Demo/Results", ".rpt");
  ASSERT_FALSE(report.empty()) << inst.Read("debug.txt");
  for (const char* extension : {".rtf", ".txt"})
    EXPECT_TRUE(fs::exists(fs::path(report).replace_extension(extension))) << extension;
  const std::string text = *ReadAll(report);
  EXPECT_EQ(text.rfind("FLAVOR " + inst.File("blades/Demo/QUENBY1.flv").string() + "\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nRADIUS 0.50000\r\n"), std::string::npos);  // tip 1 of the demo probe
  EXPECT_NE(text.find("\r\nTEXT SERNO=SN-0001\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nNUM_SECT  4 \r\n"), std::string::npos);
  // Two halves of the host's 250 points each.
  for (const char* label : {"A-A", "B-B", "C-C", "D-D"})
    EXPECT_NE(text.find(std::string("\r\nSECTION ") + label + "  500 \r\n"), std::string::npos)
        << label;
  // The recorded stand-in is small, so it counts as the old generation: "PWF" comes first.
  EXPECT_EQ(inst.Read("camberix-args.txt"), "PWF " + report.string() + "\n");
}

}  // namespace
