// The real console on the demo parts, driven by the operator script: Demo in zone 1 and DemoUA
// in zone 2, Measure, boxes ticked and cleared, a part counter typed wrong, custom sections
// chosen, the options cancelled and the console ended.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;

namespace {

TEST(ConsoleMeasure, TwoZonesThroughTheOptionsWindow) {
  Installation inst;
  inst.Write("zantrel.ini",
             "Interface = TEST\r\ndebuglevel = 10\r\nSingleZone = 0\r\n4ZoneQueueing = ON\r\n"
             "FEATURE_SEL = ON\r\nFEATURE_CHECKALL = ON\r\nNOM_MODE = QUENBY\r\n");
  std::filesystem::copy(std::filesystem::path(ZANTREL_SOURCE_DIR) / "demo" / "blades",
                        inst.File("blades"), std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(inst.File("fixtures"));
  std::filesystem::create_directories(inst.File("runtime"));
  std::filesystem::permissions(inst.File("runtime"), std::filesystem::perms::owner_all);
  inst.environment.push_back("XDG_RUNTIME_DIR=" + inst.File("runtime").string());
  // The console runs until the script is used up and presses Exit.
  inst.environment.push_back("-ZANTREL_EXIT_AFTER_START");

  Result run = inst.RunConsole(
      {// the TEST-mode box needs no answer
       "select comboBlade(1) Demo", "select comboBlade(2) DemoUA", "click cmdGo",
       "check frmInspOpt.chkFeat3(1) off", "check frmInspOpt.chkFeat1(2) off",
       "check frmInspOpt.chkFeat1(2) on", "type frmInspOpt.txtPcnt(2) abc",
       "key frmInspOpt.txtPcnt(2) Enter", "click frmInspOpt.optCust(1)",
       "pick frmCustSections.lstSect A-A,E-E", "click frmCustSections.cmdOK",
       // Left by the click on Exit, as hands leave it: the counter is checked.
       "type frmInspOpt.txtPcnt(1) abc", "click frmInspOpt.cmdExit", "click frmMain.cmdExit"},
      {}, 60000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto transcript = inst.Transcript();
  EXPECT_TRUE(Has(transcript, "action click cmdGo"));
  EXPECT_TRUE(Has(transcript, "action pick frmCustSections.lstSect A-A,E-E"));
  EXPECT_EQ(std::count_if(transcript.begin(), transcript.end(),
                          [](const std::string& line) {
                            return line.find("Incorrect Part Count Entered.") != std::string::npos;
                          }),
            2);
  EXPECT_FALSE(Has(transcript, "ERROR"));

  const auto log = *ReadLines(inst.File("debug.txt"));
  EXPECT_TRUE(Has(log, "cmdGo_Click: Start:"));
  EXPECT_TRUE(Has(log, "cmdGo: Max calcs: 11"));
  EXPECT_TRUE(Has(log, "chkFeat10(2) tag LEPOS in zone 2 enabled is True and checked is 1"));
  EXPECT_TRUE(Has(log, "cmdGo.Click: End"));
  EXPECT_TRUE(Has(log, "chkFeat3(1) tag MAXTHK checked is 0"));
  EXPECT_TRUE(Has(log, "chkFeat1(2) tag LETHCK checked is 0"));
  EXPECT_TRUE(Has(log, "chkFeat1(2) tag LETHCK checked is 1"));
  EXPECT_TRUE(Has(log, "cmdOK_Click: sections chosen in zone 1: A-A E-E"));
  EXPECT_TRUE(Has(log, "ExitVB: Unloading: frmMain"));
}

}  // namespace
