// The inspection options window's own handlers: part counter, lot size and lot progress, and
// how zone columns and frames show.
#include <stdexcept>
#include <string>
#include <vector>

#include "OptionsTest.h"

namespace zantrel {
namespace {

// One row of the lot-size table: the text typed, then what the lot size box, txtLot2 and txtLot1
// read afterwards, and whether the lot-size message is expected.
struct LotCase {
  std::string typed;
  std::string lotSize;  // the box afterwards
  std::string sample;   // txtLot2 afterwards
  std::string current;  // txtLot1 afterwards
  // True expects exactly the one "Incorrect Lot Size Entered." message; false expects no message
  // at all.
  bool message;
};

class LotSize : public OptionsTest, public ::testing::WithParamInterface<LotCase> {};

// txtLot1 and txtLot2 start at 4 and 9 so that a refused entry shows: both keep those values and
// the lot size box is emptied. Every accepted entry resets txtLot1 to 1.
TEST_P(LotSize, SampleSizeFollowsTheLotQuantity) {
  const LotCase& c = GetParam();
  model.txtLot1.text = "4";
  model.txtLot2.text = "9";
  handlers.txtLotSize_Change(c.typed);
  EXPECT_EQ(model.txtLotSize.text, c.lotSize);
  EXPECT_EQ(model.txtLot2.text, c.sample);
  EXPECT_EQ(model.txtLot1.text, c.current);
  if (c.message) {
    EXPECT_EQ(Messages(), std::vector<std::string>{"Incorrect Lot Size Entered."});
  } else {
    EXPECT_TRUE(Messages().empty());
  }
}

// Rows come in pairs either side of each step. 6 is refused while 7 gives a sample of 7. 41 and 42
// move the sample from 7 to 15, 200 and 201 from 15 to 25, and 500 and 501 from 25 to 50. Letters
// and empty text are refused in the same way as 6.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LotSize,
    ::testing::Values(LotCase{"6", "", "9", "4", true}, LotCase{"7", "7", "7", "1", false},
                      LotCase{"41", "41", "7", "1", false}, LotCase{"42", "42", "15", "1", false},
                      LotCase{"200", "200", "15", "1", false},
                      LotCase{"201", "201", "25", "1", false},
                      LotCase{"500", "500", "25", "1", false},
                      LotCase{"501", "501", "50", "1", false}, LotCase{"abc", "", "9", "4", true},
                      LotCase{"", "", "9", "4", true}));

// One counter entry: the text typed, what zone 2's counter reads afterwards, and whether one
// "Incorrect Part Count Entered." message is expected.
struct CounterCase {
  std::string typed;
  std::string after;
  bool message;
};

class PartCounter : public OptionsTest, public ::testing::WithParamInterface<CounterCase> {};

// A refused entry leaves the counter at what it read before the operator typed (here 5).
TEST_P(PartCounter, MustBeAWholeNumberOfZeroOrMore) {
  const CounterCase& c = GetParam();
  // Zone 3 holds 12 so the test can show that a change to zone 2's counter touches no other zone.
  model.Zone(2).txtPcnt.text = "5";
  model.Zone(3).txtPcnt.text = "12";
  handlers.txtPcnt_Change(2, c.typed);
  EXPECT_EQ(model.Zone(2).txtPcnt.text, c.after);
  EXPECT_EQ(model.Zone(3).txtPcnt.text, "12");
  EXPECT_EQ(Messages().size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(Messages()[0], "Incorrect Part Count Entered.");
  }
}

// Negative, non-numeric and empty text are all refused, and 0 is accepted, so zero is the lowest
// count allowed.
INSTANTIATE_TEST_SUITE_P(Entries, PartCounter,
                         ::testing::Values(CounterCase{"abc", "5", true},
                                           CounterCase{"", "5", true}, CounterCase{"-3", "5", true},
                                           CounterCase{"0", "0", false},
                                           CounterCase{"17", "17", false}));

// Size 45, sample 15, current 14. The first call moves current to 15 and lot plotting stays on.
// The second call, made with current already equal to the sample, ends the lot: the plot tick and
// lot number are cleared, size and sample are kept, and "Lotplot finished." is logged.
TEST_F(OptionsTest, LotProgressCountsSamplesThenEndsTheLot) {
  model.chkLotPlot.checked = true;
  model.txtLotNo.text = "L-88";
  model.txtLotSize.text = "45";
  model.txtLot1.text = "14";
  model.txtLot2.text = "15";
  handlers.LotProgress();
  EXPECT_EQ(model.txtLot1.text, "15");
  EXPECT_TRUE(model.chkLotPlot.checked);
  handlers.LotProgress();
  EXPECT_FALSE(model.chkLotPlot.checked);
  EXPECT_EQ(model.txtLotNo.text, "");
  EXPECT_EQ(model.txtLotSize.text, "45");
  EXPECT_EQ(model.txtLot2.text, "15");
  EXPECT_TRUE(tp.LogHas("Lotplot finished."));
}

// Presses that arrive while the run lets events through (a double click, a scanner's CR LF).
TEST_F(OptionsTest, OneRunAtATime) {
  int exits = 0;
  handlers.cmdExit = [&] { ++exits; };
  bool disabledDuringRun = false;
  // From inside the run this presses Measure again, then Enter in serial 1, then Exit.
  // measurePresses staying at 1 shows the re-entered Measure did nothing, and the flag records
  // that both buttons were disabled while the run went.
  handlers.cmdMeasure = [&] {
    ++measurePresses;
    disabledDuringRun = !model.cmdMeasure.enabled && !model.cmdExit.enabled;
    handlers.cmdMeasure_Click();
    handlers.cmbSN_Enter(1);
    handlers.cmdExit_Click();
    // True reports the run as completed.
    return true;
  };
  handlers.cmdMeasure_Click();
  EXPECT_EQ(measurePresses, 1);
  EXPECT_TRUE(disabledDuringRun);
  // After the run, both buttons are enabled again and running is cleared.
  EXPECT_TRUE(model.cmdMeasure.enabled);
  EXPECT_TRUE(model.cmdExit.enabled);
  EXPECT_FALSE(model.running);
  // Only the Exit that ends a completed run: the window goes, as after the operator's Exit.
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(tp.LogHas("cmdMeasure_Click: A measurement is running; this press is ignored."));
  EXPECT_TRUE(tp.LogHas("cmdExit_Click: A measurement is running; Exit is not available."));
}

// The fixture's run does not complete, so no Exit follows it. A run that throws passes the
// exception out of cmdMeasure_Click, yet running is still cleared and Measure enabled again.
TEST_F(OptionsTest, RunThatDidNotCompleteKeepsTheWindowAndAThrowFreesTheButtons) {
  int exits = 0;
  handlers.cmdExit = [&] { ++exits; };
  handlers.cmdMeasure_Click();  // the fixture's run measures nothing
  EXPECT_EQ(exits, 0);
  handlers.cmdMeasure = []() -> bool { throw std::runtime_error("host gone"); };
  EXPECT_THROW(handlers.cmdMeasure_Click(), std::runtime_error);
  EXPECT_FALSE(model.running);
  EXPECT_TRUE(model.cmdMeasure.enabled);
}

// Enter in any zone's serial box (3 here, then 1) presses Measure. With cmdMeasure null, the press
// only logs that the run is not available.
TEST_F(OptionsTest, SerialEnterStartsTheRun) {
  handlers.cmbSN_Enter(3);
  EXPECT_EQ(measurePresses, 1);
  handlers.cmdMeasure = nullptr;
  handlers.cmbSN_Enter(1);
  EXPECT_TRUE(tp.LogHas("cmdMeasure_Click: the measurement run is not available"));
}

// Switch settings and what they leave visible and enabled for a zone with a part (1) and one
// without (2).
struct SwitchCase {
  // Used as the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P.
  std::string name;
  std::string settings;
  bool report;    // framRpt(1) visible
  bool plot;      // chkPlot(1) enabled
  bool database;  // chkSaveDP(1) enabled
  bool sections;  // framSec(1) visible
  bool counter;   // framPcnt visible
  bool rotor;     // framMBR visible
  bool features;  // framFeatSel(1) visible
};

class Switches : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Each case installs the demo, applies its settings, puts Demo in zone 1 only and runs resetOpt.
// Zone 2 has no part, so every control listed below must stay hidden whatever the switches say.
TEST_P(Switches, ShapeTheWindow) {
  const SwitchCase& c = GetParam();
  InstallDemo();
  Settings(c.settings);
  Choose(1, "Demo");
  ASSERT_TRUE(Resolve(1));
  handlers.resetOpt();

  const InspZoneOptions& one = model.Zone(1);
  EXPECT_EQ(one.framRpt.visible, c.report);
  EXPECT_TRUE(one.chkPlot.visible);
  EXPECT_EQ(one.chkPlot.enabled, c.plot);
  EXPECT_EQ(one.chkSaveDP.enabled, c.database);
  EXPECT_EQ(one.framSec.visible, c.sections);
  EXPECT_EQ(model.framPcnt.visible, c.counter);
  EXPECT_EQ(model.framMBR.visible, c.rotor);
  EXPECT_EQ(one.framFeatSel.visible, c.features);
  EXPECT_TRUE(model.cmbSN[1].visible);

  const InspZoneOptions& two = model.Zone(2);
  // The control's name is streamed so that a failure says which one stayed visible.
  for (const Control* c2 : std::initializer_list<const Control*>{
           &two.framFeatSel, &two.framRpt, &two.framSec, &two.lblz, &two.lblSet, &two.LblSetZ,
           &two.txtPcnt, &two.cmdMBR, &model.cmbSN[2]})
    EXPECT_FALSE(c2->visible) << c2->name;
}

// Every case except the last starts with this line; the last sets FEATURE_SEL to OFF, and only
// that case hides framFeatSel(1).
const std::string kFeatures = "FEATURE_SEL = ON\n";

// Each row turns off one switch against Defaults. Only "MBR = ON" shows framMBR; "MBR = YES"
// leaves it hidden just as having no MBR line does.
INSTANTIATE_TEST_SUITE_P(
    Settings, Switches,
    ::testing::Values(
        SwitchCase{"Defaults", kFeatures, true, true, true, true, true, false, true},
        SwitchCase{"PlotSelOff", kFeatures + "PLOT_SEL = OFF", true, false, true, true, true, false,
                   true},
        SwitchCase{"DatabaseSelOff", kFeatures + "DATABASE_SEL = OFF", true, true, false, true,
                   true, false, true},
        SwitchCase{"ReportSelOff", kFeatures + "REPORT_SEL = OFF", false, true, true, true, true,
                   false, true},
        SwitchCase{"SectionSelOff", kFeatures + "SECTION_SEL = OFF", true, true, true, false, true,
                   false, true},
        SwitchCase{"PartCountSelOff", kFeatures + "PARTCOUNT_SEL = OFF", true, true, true, true,
                   false, false, true},
        SwitchCase{"MbrOn", kFeatures + "MBR = ON", true, true, true, true, true, true, true},
        SwitchCase{"MbrText", kFeatures + "MBR = YES", true, true, true, true, true, false, true},
        SwitchCase{"FeatureSelOff", "FEATURE_SEL = OFF", true, true, true, true, true, false,
                   false}),
    [](const auto& info) { return info.param.name; });

// Zone 2 gets a short summary label and a tooltip with the words in full. With no KeyLabel
// setting, the serial frame is titled "Serial Number" and tagged SERNO. framRpt's tag carries the
// words Visible or Invisible, and the setting is logged.
TEST_F(OptionsTest, ZoneSummaryAndSerialDefaults) {
  InstallDemo();
  Choose(2, "Demo");
  ASSERT_TRUE(Resolve(2));
  handlers.resetOpt();
  EXPECT_EQ(model.Zone(2).lblSet.text, "Part: Demo F: QUENBY1 Op: Final Inspection");
  EXPECT_EQ(model.Zone(2).lblSetTip,
            "Part Number: Demo Analysis Flavor: QUENBY1 Measurement Operation: Final Inspection");
  EXPECT_EQ(model.framKey.text, "Serial Number");
  EXPECT_EQ(model.cmbSN[2].tag, "SERNO");
  EXPECT_EQ(model.Zone(2).framRpt.tag, "Visible");
  EXPECT_EQ(model.Zone(1).framRpt.tag, "Invisible");
  EXPECT_TRUE(tp.LogHas("Set object: framRpt(1) tag: Invisible"));
  // The operation's sections A-A to D-D.
  EXPECT_EQ(zones.Zone(2).SelectedCount(), 4);
}

// The first word of KeyLabel becomes the serial box's tag and matches the ROUTER.lst file whose
// lines fill the box. The rest of the line titles the frame, and the first entry is shown.
TEST_F(OptionsTest, KeyLabelDefinesTheSerialField) {
  InstallDemo();
  Settings("KeyLabel = ROUTER Router Number");
  Write("ROUTER.lst", "R-1\nR-2");
  Choose(1, "Demo");
  ASSERT_TRUE(Resolve(1));
  handlers.resetOpt();
  EXPECT_EQ(model.framKey.text, "Router Number");
  EXPECT_EQ(model.cmbSN[1].tag, "ROUTER");
  EXPECT_EQ(model.cmbSN[1].entries, (std::vector<std::string>{"R-1", "R-2"}));
  EXPECT_EQ(model.cmbSN[1].text, "R-1");
}

// gzone is set to 3 beforehand to show that DisZone(2) leaves it alone. DisZone hides only zone
// 2's column and serial box; zone 1 stays visible.
TEST_F(OptionsTest, DisZoneHidesTheColumn) {
  InstallDemo();
  Choose(1, "Demo");
  ASSERT_TRUE(Resolve(1));
  Choose(2, "DemoUA");
  ASSERT_TRUE(Resolve(2));
  handlers.resetOpt();
  EXPECT_TRUE(model.Zone(2).lblz.visible);
  zones.gzone = 3;
  zones.DisZone(2);
  EXPECT_FALSE(model.Zone(2).lblz.visible);
  EXPECT_FALSE(model.cmbSN[2].visible);
  EXPECT_TRUE(model.Zone(1).lblz.visible);
  EXPECT_EQ(zones.gzone, 3);
}

}  // namespace
}  // namespace zantrel
