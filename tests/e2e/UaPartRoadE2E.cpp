// The demo part whose nominal comes as a ".ua" file with a ".te" tolerance file, measured
// OFFLINE with the real simulated host: the host's scan finds the part's ".ua" in the blades
// folder the demo routine names, and the report carries the measured inspected sections.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// The point lines that follow the section line, each "x y z i j k".
std::vector<Words> SectionPoints(const std::vector<std::string>& lines, const std::string& head) {
  std::vector<Words> points;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (lines[n] != head) continue;
    for (size_t k = n + 1; k < lines.size(); ++k) {
      Words words = Tokenize(std::string_view(lines[k]));
      if (words.size() != 6 || !ToDouble(words[0])) break;
      points.push_back(std::move(words));
    }
  }
  return points;
}

TEST(UaPartRoad, DemoUaMeasuredOfflineGivesTheReportOfItsInspectedSections) {
  Installation inst;
  ASSERT_TRUE(inst.MakeOfflineDemo());
  inst.RecordAnalysisStarts();
  Result run = inst.RunConsole(
      {"select comboBlade(1) DemoUA", "click cmdGo", "type frmInspOpt.cmbSN(1) SN-UA01",
       "click frmInspOpt.cmdMeasure", "click frmShow.cmdClose", "click frmShow.cmdClose", "wait 2",
       "click frmMain.cmdExit", "Yes"},
      {}, 120000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err << inst.Read("answers.txt.transcript");
  EXPECT_NE(inst.Read("kormetsim.log").find("sections R1, R3"), std::string::npos)
      << inst.Read("kormetsim.log");

  const fs::path report = inst.FindFile("blades/DemoUA/Results", ".rpt");
  ASSERT_FALSE(report.empty()) << inst.Read("debug.txt");
  const auto lines = ReadLines(report).value();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "FLAVOR " + inst.File("blades/DemoUA/QUENBY2.flv").string());
  EXPECT_EQ(lines[1], "PART DemoUA");
  EXPECT_EQ(lines[3], "NOMINAL " + inst.File("blades/DemoUA/DemoUA.ua").string());
  EXPECT_EQ(lines[4], "TOLERANCE " + inst.File("blades/DemoUA/DemoUA.te").string());
  EXPECT_TRUE(Has(lines, "TEXT SERNO=SN-UA01"));
  // R2 is not inspected by default; R1 and R3 lie at the heights the ".ua" gives them.
  EXPECT_TRUE(Has(lines, "NUM_SECT  2 "));
  EXPECT_FALSE(Has(lines, "SECTION R2"));
  const struct {
    const char* label;
    double z;
  } sections[] = {{"R1", 0.4}, {"R3", 1.4}};
  for (const auto& s : sections) {
    SCOPED_TRACE(s.label);
    // Two halves of the host's 250 points each.
    const auto points = SectionPoints(lines, std::string("SECTION ") + s.label + "  500 ");
    ASSERT_EQ(points.size(), 500u);
    for (const auto& p : points) EXPECT_NEAR(*ToDouble(p[2]), s.z, 1e-5);
  }
  EXPECT_EQ(inst.Read("camberix-args.txt"), "PWF " + report.string() + "\n");
}

}  // namespace
