// The load phase shaping the main window's model from the settings.
#include <gtest/gtest.h>

#include "tests/console/LoadRun.h"

using namespace zantrel;

namespace {

// SingleZone 0 shows all kZones frames, each titled "Zone n" and holding the same fixture and
// blade lists. Zantrel_WindowState 2 gives a maximised window.
TEST(StartupWindow, FourZonesWithTheirListsFilled) {
  LoadRun run("SingleZone = 0\nFixtureIsVisible = 1\nZantrel_WindowState = 2");
  ASSERT_TRUE(run.Load());
  const MainWindowModel& m = run.model;
  for (int n = 1; n <= kZones; ++n) {
    EXPECT_TRUE(m.Zone(n).Frame1.visible);
    EXPECT_EQ(m.Zone(n).Frame1.text, "Zone " + std::to_string(n));
    EXPECT_EQ(m.Zone(n).cmbFixture.entries, (std::vector<std::string>{"Nest A"}));
    EXPECT_EQ(m.Zone(n).comboBlade.entries, (std::vector<std::string>{"Demo"}));
    EXPECT_TRUE(m.Zone(n).cmbFixture.visible);
    // Without Zeph4ZoneBarCodeScan the serial lists stay hidden.
    EXPECT_FALSE(m.Zone(n).cmb_zephsn.visible);
  }
  EXPECT_EQ(m.Zone(1).cmbOp.text, "Final Inspection");
  EXPECT_FALSE(m.singleZone);
  EXPECT_FALSE(m.cmbRoute.visible);
  EXPECT_EQ(m.windowState, WindowState::Maximised);
  EXPECT_TRUE(m.menus.mnuSettings.visible);  // TEST mode
  EXPECT_TRUE(m.menus.mnuProg.visible);
  EXPECT_TRUE(m.pBkgnd.visible);
  // With no CheckTimerON and no /PQ on the command line, the timer stays off and the probe is
  // never clicked.
  EXPECT_FALSE(run.checkTimer.Enabled());
  EXPECT_EQ(run.probeClicks, 0);
}

TEST(StartupWindow, SingleZoneShowsZoneOneWithItsOwnFields) {
  LoadRun run(
      "SingleZone = ON\nSingleZoneLabel = Bench A\nSZ_Serial = 0\nSZ_Stats = 1\n"
      "STAT1 = OPERATOR Operator Name");
  ASSERT_TRUE(run.Load());
  const MainWindowModel& m = run.model;
  EXPECT_TRUE(m.singleZone);
  EXPECT_EQ(m.Zone(1).Frame1.text, "Bench A");
  for (int n = 2; n <= kZones; ++n) EXPECT_FALSE(m.Zone(n).Frame1.visible);
  EXPECT_FALSE(m.menus.mnuCopy.visible);
  EXPECT_FALSE(m.cmbRoute.visible);  // SZ_Serial 0
  EXPECT_FALSE(m.lblRoute.visible);
  EXPECT_TRUE(m.cmbSTAT1.visible);
  EXPECT_EQ(m.lblSTAT1.text, "Operator Name");
  EXPECT_FALSE(m.cmbSTAT2.visible);  // no STAT2 defined
  EXPECT_TRUE(run.tp.LogHas("SingleZone INI option"));

  // With no SingleZoneLabel, zone 1's frame shows the product name. SZ_Serial 1 shows the route
  // list, labelled with KeyLabel.
  LoadRun serial("SingleZone = 1\nSZ_Serial = 1\nKeyLabel = Router");
  ASSERT_TRUE(serial.Load());
  EXPECT_EQ(serial.model.Zone(1).Frame1.text, "Zantrel");  // the product name
  EXPECT_TRUE(serial.model.cmbRoute.visible);
  EXPECT_EQ(serial.model.lblRoute.text, "Router");
}

TEST(StartupWindow, DisabledZonesHiddenFixturesAndScanFields) {
  LoadRun run(
      "SingleZone = 0\nZone2_DISABLE = ON\nZeph4ZoneBarCodeScan = 1\n"
      "ProbeCalibrationIsInvisible = 1\nCheckTimerON = 1");
  ASSERT_TRUE(run.Load());
  const MainWindowModel& m = run.model;
  const ZoneControls& two = m.Zone(2);
  // A disabled zone keeps these controls visible and only disables them.
  for (const Control* c : {&two.Frame1, &two.comboBlade, &two.lblPart, &two.cmbOp, &two.lblOp,
                           &two.cmb_zephsn, &two.lbl_zephsn}) {
    EXPECT_FALSE(c->enabled) << c->name;
    EXPECT_TRUE(c->visible) << c->name;
  }
  EXPECT_TRUE(m.Zone(3).Frame1.enabled);
  EXPECT_TRUE(run.tp.LogHas("frmMain_Load: Disabling zone: 2"));
  // FixtureIsVisible empty hides the fixture lists.
  EXPECT_FALSE(m.Zone(1).cmbFixture.visible);
  EXPECT_FALSE(m.Zone(1).lblFix.enabled);
  // Zeph4ZoneBarCodeScan shows zone 4's serial list with its label enabled.
  EXPECT_TRUE(m.Zone(4).cmb_zephsn.visible);
  EXPECT_TRUE(m.Zone(4).lbl_zephsn.enabled);
  // ProbeCalibrationIsInvisible hides both the background and the probe label.
  EXPECT_FALSE(m.pBkgnd.visible);
  EXPECT_FALSE(m.lblProbe.visible);
  EXPECT_TRUE(run.checkTimer.Enabled());
}

TEST(StartupWindow, ScanningPutsTheFocusOnTheCaptureBox) {
  // Keeps only the name of the last control given the focus.
  struct FocusRecorder : MainWindowObserver {
    void ControlChanged(const Control&) override {}
    void WindowChanged() override {}
    void Focus(const Control& c) override { focused = c.name; }
    std::string focused;
  } window;
  LoadRun run("Zeph4ZoneBarCodeScan = 1");
  // The observer is added before Load, so it sees the focus call that Load makes.
  run.model.AddObserver(&window);
  ASSERT_TRUE(run.Load());
  EXPECT_EQ(window.focused, "RichTextBox_BarCode");
}

TEST(StartupWindow, OperatorModeHidesProgrammingAndLanguages) {
  LoadRun run("Operator_Mode = 1");
  ASSERT_TRUE(run.Load());
  EXPECT_FALSE(run.model.menus.mnuProg.visible);
  EXPECT_FALSE(run.model.menus.mnuLang.visible);
  EXPECT_EQ(run.model.helpFile, run.tp.File("help/operation.chm").string());
}

TEST(StartupWindow, QueueingOffLeavesOnlyZoneOneUsable) {
  // With 4ZoneQueueing off, zones 2 to kZones keep their blade list and fixture label disabled,
  // and zone 1 stays usable.
  LoadRun run("4ZoneQueueing = 0\nSingleZone = 0");
  ASSERT_TRUE(run.Load());
  EXPECT_TRUE(run.model.Zone(1).comboBlade.enabled);
  EXPECT_TRUE(run.model.Zone(1).lblOp.enabled);
  for (int n = 2; n <= kZones; ++n) {
    EXPECT_FALSE(run.model.Zone(n).comboBlade.enabled);
    EXPECT_FALSE(run.model.Zone(n).lblFix.enabled);
  }
}

TEST(StartupWindow, DirectoryCheckMayEndTheProgramAndProbeModeQualifiesAtOnce) {
  LoadRun run("");
  std::vector<std::string> order;
  // Replaces the directory check. Returning false makes Load fail before any part files are
  // loaded.
  run.load.checkDirectories = [&] {
    order.push_back("check");
    return false;
  };
  EXPECT_FALSE(run.Load());
  EXPECT_FALSE(run.tp.LogHas("Loading part files..."));

  // The second argument is the command line. "/PQ" makes Load click the probe once and minimise
  // the window.
  LoadRun probe("", "/PQ");
  ASSERT_TRUE(probe.Load());
  EXPECT_EQ(probe.probeClicks, 1);
  EXPECT_EQ(probe.model.windowState, WindowState::Minimised);
}

TEST(StartupWindow, LanguageItemOfTheLanguageIsChecked) {
  LoadRun run("Language = 3");
  // With Language 3 and a Lang.ini present, the Italian item is checked instead of English.
  run.tp.Write("Lang.ini", "x");
  ASSERT_TRUE(run.Load());
  EXPECT_TRUE(run.model.menus.mnuItalian.checked);
  EXPECT_FALSE(run.model.menus.mnuEnglish.checked);
}

}  // namespace
