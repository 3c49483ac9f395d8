// Measure on the main window over the demo parts: zone validation, lookups, flavors, columns,
// report options, statistics or lot frame, and the paths that press the options' Measure.
#include <stdexcept>
#include <string>
#include <vector>

#include "OptionsTest.h"
#include "foundation/TextFile.h"

namespace zantrel {
namespace {

// Settings shared by every Measure test; tests that need more append lines to it.
const std::string kBase = "NOM_MODE = QUENBY\nFEATURE_SEL = ON\nFEATURE_CHECKALL = ON\n";

// Installs the demo parts with the base settings, and replaces ActivateFrame with a recorder so
// tests can check which zone frames were switched and in what order.
class Measure : public OptionsTest {
 protected:
  std::vector<std::string> frames;  // ActivateFrame calls "zone:enabled"
  void SetUp() override {
    InstallDemo();
    Settings(kBase);
    go.ActivateFrame = [this](int zone, bool enabled) {
      frames.push_back(std::to_string(zone) + (enabled ? ":on" : ":off"));
    };
  }
  // Overwrites or adds a file in a part's folder, used here to replace a flavor file before
  // Measure.
  void Flavor(const std::string& part, const std::string& file, const std::string& lines) {
    Write("blades/" + part + "/" + file, lines);
  }
};

// With queueing on, both zones are looked up and their flavors combined into 11 columns. Zone 1's
// box string is E for its nine codes and d for QUENBY2's two, and zone 2's is E, E, then d. The
// window is shown without pressing the run.
TEST_F(Measure, TwoZonesInQueue) {
  Choose(1, "Demo");
  Choose(2, "DemoUA");
  go.cmdGo_Click();

  EXPECT_EQ(zones.Zone(1).PartNo, "Demo");
  EXPECT_EQ(zones.Zone(2).PartNo, "DemoUA");
  EXPECT_EQ(zones.Zone(1).Flavor, "QUENBY1");
  EXPECT_EQ(zones.Zone(2).Flavor, "QUENBY2");
  // Catalogue order over both flavors: QUENBY1's nine codes, then LEPOS and TEPOS of QUENBY2.
  EXPECT_EQ(model.maxCalcs, 11);
  const std::vector<std::string> tags = {"LETHCK", "TETHCK", "MAXTHK", "CHORD", "CHDANG", "TWIST",
                                         "STACKX", "STACKY", "CCCONT", "LEPOS", "TEPOS"};
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(model.lbl[n].tag, tags[n - 1]);
  EXPECT_EQ(model.lbl[1].text, "LE Thickness 0.030");  // zone 1's LABEL1 line
  EXPECT_EQ(model.lbl[10].text, "LE Position");
  EXPECT_EQ(Boxes(model, 1, 12), "EEEEEEEEEdd-");
  EXPECT_EQ(Boxes(model, 2, 12), "EEdddddddEE-");
  EXPECT_TRUE(model.Zone(1).lblz.visible);
  EXPECT_TRUE(model.Zone(2).lblz.visible);
  EXPECT_FALSE(model.Zone(3).lblz.visible);
  EXPECT_FALSE(model.Zone(4).framFeatSel.visible);
  EXPECT_TRUE(model.shown);
  EXPECT_EQ(measurePresses, 0);
  EXPECT_TRUE(tp.LogHas("cmdGo_Click:  After Blookup: Part number for zone: 2 is: DemoUA"));
  EXPECT_TRUE(tp.LogHas("cmdGo_Click:  After lotplot/stats: Part number for zone: 1 is: Demo"));
  EXPECT_TRUE(tp.LogHas("cmdGo.Click: End"));
  EXPECT_TRUE(Messages().empty());
}

// With 4ZoneQueueing off, only ActiveFrameZone's part is looked up; zone 1's choice is ignored.
TEST_F(Measure, WithoutQueueingOnlyTheActiveZone) {
  Settings(kBase + "4ZoneQueueing = OFF");
  Choose(1, "Demo");
  Choose(2, "DemoUA");
  zones.ActiveFrameZone = 2;
  go.cmdGo_Click();
  EXPECT_EQ(zones.Zone(1).PartNo, "");
  EXPECT_EQ(zones.Zone(2).PartNo, "DemoUA");
  EXPECT_FALSE(model.Zone(1).lblz.visible);
  EXPECT_TRUE(model.Zone(2).lblz.visible);
}

// A part text of spaces counts as no part. All four frames are enabled again in order, and the
// command stops before the window or its End log.
TEST_F(Measure, BlankPartTextsLeaveNothingToMeasure) {
  Choose(1, "Demo");
  main.Zone(1).comboBlade.text = "   ";
  go.cmdGo_Click();
  EXPECT_EQ(zones.Zone(1).PartNo, "");
  EXPECT_EQ(frames, (std::vector<std::string>{"1:on", "2:on", "3:on", "4:on"}));
  EXPECT_FALSE(model.shown);
  EXPECT_FALSE(tp.LogHas("cmdGo.Click: End"));
}

// Ghost has nominal and tolerance files but no lookup entry. The message clears zone 2's part and
// its combo text, and the window is not shown even though zone 1 is valid.
TEST_F(Measure, PartNotInTheLookupTable) {
  std::filesystem::create_directories(tp.Folder() / "blades/Ghost");
  for (const char* ext : {".nom", ".tol"}) {
    std::filesystem::copy_file(tp.Folder() / "blades/Demo" / (std::string("Demo") + ext),
                               tp.Folder() / "blades/Ghost" / (std::string("Ghost") + ext),
                               std::filesystem::copy_options::none);
  }
  Choose(1, "Demo");
  Choose(2, "Ghost");
  go.cmdGo_Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Blade not found in lookup table, or did not have operation file."});
  EXPECT_EQ(zones.Zone(2).PartNo, "");
  EXPECT_EQ(main.Zone(2).comboBlade.text, "");
  EXPECT_FALSE(model.shown);
}

// An empty part folder gives one message and ends the command before the options form is loaded.
TEST_F(Measure, MissingNominalEndsTheCommand) {
  std::filesystem::create_directories(tp.Folder() / "blades/Bare");
  Choose(1, "Bare");
  go.cmdGo_Click();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(model.shown);
  EXPECT_FALSE(tp.LogHas("cmdGo: Loading Inspection Options Form"));
}

// Measure sets zone 1's counter back to 1 and leaves zone 2's as it was.
TEST_F(Measure, PartCounterOfZoneOneStartsAgain) {
  model.Zone(1).txtPcnt.text = "7";
  model.Zone(2).txtPcnt.text = "9";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(model.Zone(1).txtPcnt.text, "1");
  EXPECT_EQ(model.Zone(2).txtPcnt.text, "9");
}

// A load failure gives the administrator message split by CR LF, logs the exception text, and
// leaves maxCalcs at 0.
TEST_F(Measure, WindowThatFailsToLoad) {
  go.LoadOptionsWindow = [] { throw std::runtime_error("no resources"); };
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"An error occurred while loading inspection options.\r\n"
                                     "Contact System Administrator."});
  EXPECT_TRUE(tp.LogHas("cmdGo_Click: Error occurred: no resources"));
  EXPECT_FALSE(model.shown);
  EXPECT_EQ(model.maxCalcs, 0);
}

// With no part anywhere, the frames are re-enabled. The failure there becomes a message carrying
// the exception text, and the window stays hidden.
TEST_F(Measure, UnexpectedFailureEndsMeasureWithAMessage) {
  go.ActivateFrame = [](int, bool) { throw std::runtime_error("frame gone"); };
  go.cmdGo_Click();  // no part anywhere: the frames are enabled again
  EXPECT_EQ(Messages(), std::vector<std::string>{"cmdGo_Click: Error occurred: frame gone"});
  EXPECT_FALSE(model.shown);
}

// A flavor with no calculations leaves zone 1 with an empty code list. Zone 2's list is never set,
// the frames are enabled again, and the window still shows with "NONE" as its feature caption.
TEST_F(Measure, FlavorWithoutCalculationsStopsTheFlavorStage) {
  Flavor("Demo", "QUENBY1.flv", "! nothing to compute");
  Choose(1, "Demo");
  Choose(2, "DemoUA");
  go.cmdGo_Click();
  EXPECT_EQ(frames, (std::vector<std::string>{"1:on", "2:on", "3:on", "4:on"}));
  ASSERT_TRUE(zones.Zone(1).FlavorCalcs);
  EXPECT_TRUE(zones.Zone(1).FlavorCalcs->empty());
  EXPECT_FALSE(zones.Zone(2).FlavorCalcs);
  EXPECT_EQ(model.framFeatSel0.text, "NONE");
  EXPECT_TRUE(model.shown);
}

// Settings and flavor lines in, then zone 1's print choice and plot and save ticks before and
// after Measure.
struct ReportCase {
  std::string name;
  std::string settings;
  std::string flavorLines;  // added before the CALCS block of QUENBY1.flv
  PrintChoice before;
  bool plotBefore;
  bool saveBefore;
  PrintChoice print;
  bool plot;
  bool save;
};

class ReportOptions : public Measure, public ::testing::WithParamInterface<ReportCase> {};

// The flavor keeps a two-code CALCS block after the case's extra lines. The before values are
// placed on zone 1 so each case can show whether Measure keeps or replaces them.
TEST_P(ReportOptions, SettingsThenFlavor) {
  const ReportCase& c = GetParam();
  Settings(kBase + c.settings);
  Flavor("Demo", "QUENBY1.flv", c.flavorLines + "CALCS 2\nLETHCK\nCHORD");
  model.Zone(1).print = c.before;
  model.Zone(1).chkPlot.checked = c.plotBefore;
  model.Zone(1).chkSaveDP.checked = c.saveBefore;
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(model.Zone(1).print, c.print);
  EXPECT_EQ(model.Zone(1).chkPlot.checked, c.plot);
  EXPECT_EQ(model.Zone(1).chkSaveDP.checked, c.save);
}

using P = PrintChoice;
// A flavor's AUTOPRINT overrides PRINTMODE: OOT with OFF gives Off, and ON with OUT gives OOT.
// With no PRINTMODE line, the earlier choice is kept. SAVEDP = OFF clears the tick unless the
// flavor says SAVEDP, and with no SAVEDP line the tick stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportOptions,
    ::testing::Values(
        ReportCase{"OotThenFlavorOff", "PRINTMODE = OOT", "AUTOPRINT OFF\n", P::optPrintOn, false,
                   false, P::optPrintOff, false, false},
        ReportCase{"PrintModeOn", "PRINTMODE = ON", "", P::None, false, false, P::optPrintOn, false,
                   false},
        ReportCase{"PrintModeOot", "PRINTMODE = OOT", "", P::None, false, false, P::optPrintOOT,
                   false, false},
        ReportCase{"PrintModeOffMeansOff", "PRINTMODE = OFF", "", P::optPrintOn, false, false,
                   P::optPrintOff, false, false},
        ReportCase{"NoPrintModeKeepsTheChoice", "", "", P::optPrintOOT, false, false,
                   P::optPrintOOT, false, false},
        ReportCase{"FlavorPrintsOut", "PRINTMODE = ON", "AUTOPRINT OUT\n", P::None, false, false,
                   P::optPrintOOT, false, false},
        ReportCase{"PlotMode", "PLOTMODE = ON", "", P::None, false, false, P::None, true, false},
        ReportCase{"FlavorAutoPlotOut", "PLOTMODE = OFF", "AUTOPLOT OUT\n", P::None, false, false,
                   P::None, true, false},
        ReportCase{"PlotStaysTicked", "PLOTMODE = OFF", "", P::None, true, false, P::None, true,
                   false},
        ReportCase{"SaveDpOn", "SAVEDP = ON", "", P::None, false, false, P::None, false, true},
        ReportCase{"SaveDpOffClears", "SAVEDP = OFF", "", P::None, false, true, P::None, false,
                   false},
        ReportCase{"FlavorSavesDp", "SAVEDP = OFF", "SAVEDP\n", P::None, false, false, P::None,
                   false, true},
        ReportCase{"NoSaveDpKeepsTheTick", "", "", P::None, false, true, P::None, false, true}),
    [](const auto& info) { return info.param.name; });

// STAT1 is labelled with the rest of its line, and STAT3, which has no label, shows its tag. STAT2
// is not defined, so it stays hidden. STAT3 has no list file, so its text "Late" survives.
TEST_F(Measure, StatisticsFieldsFromTheirDefinitions) {
  Settings(kBase + "STAT1 = OPERATOR Operator Name\nSTAT3 = SHIFT\n");
  Write("OPERATOR.lst", "A. Brenner\nK. Tanaka");
  model.cmbStat[3].text = "Late";
  Choose(1, "DemoRotor");
  go.cmdGo_Click();
  EXPECT_TRUE(model.framStat.visible);
  EXPECT_FALSE(model.framLot.visible);
  EXPECT_TRUE(model.cmbStat[1].visible);
  EXPECT_FALSE(model.cmbStat[2].visible);
  EXPECT_FALSE(model.lblStat[2].visible);
  EXPECT_TRUE(model.cmbStat[3].visible);
  EXPECT_EQ(model.lblStat[1].text, "Operator Name");
  EXPECT_EQ(model.lblStat[3].text, "SHIFT");
  EXPECT_EQ(model.cmbStat[3].tag, "SHIFT");
  EXPECT_EQ(model.cmbStat[3].text, "Late");  // no reset, no list
  // The rotor part's own operator list wins over the program folder's.
  EXPECT_EQ(model.cmbStat[1].entries, (std::vector<std::string>{"R. Lindqvist", "M. Osei"}));
}

// With ResetStatOnNewPart on, Measure empties the statistic's text.
TEST_F(Measure, StatResetOnNewPart) {
  Settings(kBase + "STAT1 = SHIFT Shift\nResetStatOnNewPart = ON\n");
  model.cmbStat[1].text = "Late";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(model.cmbStat[1].text, "");
}

// STAT3 alone is not enough: without STAT1 neither the statistics frame nor the lot frame shows.
TEST_F(Measure, Stat3WithoutStat1ShowsNoStatistics) {
  Settings(kBase + "STAT3 = SHIFT\n");
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_FALSE(model.framStat.visible);
  EXPECT_FALSE(model.framLot.visible);
}

// The lot frame takes the statistics frame's place after a Measure that showed the statistics:
// their fields go with their frame, so FORCE_ENTRY cannot ask for one.
TEST_F(Measure, LotPlotOverrideShowsTheLotFrame) {
  Settings(kBase + "STAT1 = SHIFT Shift\nSTAT4 = OPERATOR\nFORCE_ENTRY = ON\n");
  Choose(1, "Demo");
  go.cmdGo_Click();
  ASSERT_TRUE(model.cmbStat[1].visible);
  ASSERT_TRUE(model.cmbStat[4].visible);
  Flavor("Demo", "QUENBY1.flv", "LOTPLOT\nCALCS 1\nLETHCK");
  go.cmdGo_Click();
  EXPECT_TRUE(model.framLot.visible);
  EXPECT_FALSE(model.framStat.visible);
  for (int i = 1; i <= kStatFields; ++i) {
    EXPECT_FALSE(model.cmbStat[i].visible) << i;
    EXPECT_FALSE(model.lblStat[i].visible) << i;
  }
  // Without STAT1 no statistics frame, and none of its fields either.
  Settings(kBase + "STAT4 = OPERATOR\n");
  Flavor("Demo", "QUENBY1.flv", "CALCS 1\nLETHCK");
  // Forced visible so the test can show that this Measure hides it again.
  model.cmbStat[4].visible = true;
  go.cmdGo_Click();
  EXPECT_FALSE(model.framStat.visible);
  EXPECT_FALSE(model.cmbStat[4].visible);
}

// With ShowOptions off in single-zone mode, the route text becomes serial 1 and the run is pressed
// at once, without showing the window.
TEST_F(Measure, SingleZoneWithoutOptionsGoesStraightToTheRun) {
  Settings(kBase + "ShowOptions = OFF\n");
  go.mode.singleZone = true;
  main.Zone(1).comboBlade.entries = {"Demo", "DemoUA"};
  main.cmbRoute.text = "R-100";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(measurePresses, 1);
  EXPECT_EQ(model.cmbSN[1].text, "R-100");
  EXPECT_FALSE(model.shown);
}

TEST_F(Measure, SingleZoneWithOptionsShowsTheWindow) {
  go.mode.singleZone = true;
  main.cmbRoute.text = "R-100";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(measurePresses, 0);
  EXPECT_TRUE(model.shown);
  EXPECT_EQ(model.cmbSN[1].text, "R-100");
}

// In single-zone mode with SZ_Stats on, the main window's STAT1 text must match a list entry as
// written, so "a" is refused against "A". A refusal ends Measure before the run; "B" is accepted,
// copied into cmbStat[1], and the run goes.
TEST_F(Measure, SingleZoneStatisticsAreValidatedAndCopied) {
  Settings(kBase + "ShowOptions = OFF\nSZ_Stats = ON\nSTAT1 = SHIFT Shift\n");
  go.mode.singleZone = true;
  main.cmbSTAT1.entries = {"A", "B"};
  main.cmbSTAT1.text = "a";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Data entered: a not found in data list).  Please re-enter."});
  EXPECT_EQ(measurePresses, 0);
  EXPECT_FALSE(tp.LogHas("cmdGo.Click: End"));

  main.cmbSTAT1.text = "B";
  go.cmdGo_Click();
  EXPECT_EQ(measurePresses, 1);
  EXPECT_EQ(model.cmbStat[1].text, "B");
}

// Outside a normal run in TEST mode, Measure shows the debugging message and presses the run at
// once.
TEST_F(Measure, ProbeQualificationPressesMeasureAtOnce) {
  go.mode.normalRun = false;
  go.mode.interfaceMode = "TEST";
  Choose(1, "Demo");
  go.cmdGo_Click();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Now showing inspection options box for debugging."});
  EXPECT_EQ(measurePresses, 1);
}

}  // namespace
}  // namespace zantrel
