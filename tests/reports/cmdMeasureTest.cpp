/*
 * Tests MeasurementRun's measure and exit handlers. MeasureSetting builds two zones, A123 and B77,
 * and replaces report creation with a recorder. The recorder notes "zone/blade" for each report,
 * calls an optional onReport hook, and returns scripted results in order. Focus requests are
 * recorded by control name. The tests cover validation messages, part counters, XSTAT repeats,
 * rotor blade lists, cancels, backups of the last run's files, one run through the real
 * CreateReport in TEST mode, blade.txt, and the folder cleanup and focus on exit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/TextFile.h"
#include "host/Kormet.h"
#include "reports/CreateReport.h"
#include "reports/cmdMeasure.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// Two zones of part A123 and B77 without flavor (no blade.txt to write); every report is
// recorded as "zone/blade" and succeeds unless the script says otherwise.
struct MeasureSetting : test::ReportSetting {
  MeasureSetting() {
    settings = tp.Write("zantrel.ini", "ValidateKeyLabel = ON\n");
    job.kormet = &kormet;
    options.framKey.text = "Serial";
    for (int z : {1, 2}) {
      zones.Zone(z).PartNo = z == 1 ? "A123" : "B77";
      options.cmbSN[static_cast<size_t>(z)].text = "SN " + std::to_string(z);
    }
    // The recorder reads gzone and CurrentBladeNo at call time, so it shows which zone and blade
    // the run had set. An empty result list means every report succeeds.
    run.createReport = [this] {
      reports.push_back(std::to_string(zones.gzone) + "/" + std::to_string(job.CurrentBladeNo));
      if (onReport) onReport();
      return results.empty() ? true : Next();
    };
    run.focus = [this](const Control& c) { focused.push_back(c.name); };
  }
  // Callers only reach this with a non-empty list; it takes the first result and removes it.
  bool Next() {
    const bool ok = results.front();
    results.erase(results.begin());
    return ok;
  }

  fs::path settings;
  std::string mode = "CMM1";
  // Declared after settings and mode so both exist when the host object is built.
  Kormet kormet{HostBinder{}, mode, settings};
  MainWindowModel main;
  BladeContext blade{zones};
  AnalysisQueue queue;
  // Declared after job and queue, and run after r, options, main and blade, because each is built
  // from the members before it.
  Reporting r{job, queue};
  MeasurementRun run{r, options, main, blade};
  std::vector<std::string> reports;
  std::vector<bool> results;
  std::function<void()> onReport;
  std::vector<std::string> focused;
};

TEST(cmdMeasure, ValidationFailuresRunNothing) {
  struct Case {
    const char* name;
    std::function<void(MeasureSetting&)> setUp;
    const char* message;
    const char* focus;  // null: not checked
  } cases[] = {
      {"no section selected",
       [](MeasureSetting& t) {
         t.zones.Zone(2).Flavor = "GEN";
         t.zones.Zone(2).SectionCount = 3;
         // Section 4 lies beyond SectionCount 3, so zone 2 counts zero selected sections.
         t.zones.Zone(2).SectionSelected[4] = true;  // beyond the count
       },
       "Zero sections selected in Zone 2.", nullptr},
      {"lot number", [](MeasureSetting& t) { t.options.chkLotPlot.checked = true; },
       "Lot number must be entered.", "txtLotNo"},
      {"lot size below seven",
       [](MeasureSetting& t) {
         t.options.chkLotPlot.checked = true;
         t.options.txtLotNo.text = "L1";
         // Six is refused. The next test shows a lot size of exactly 7 is accepted.
         t.options.txtLotSize.text = "6";
       },
       "Lot size must be entered and Lot size must be greater than seven.", "txtLotSize"},
      {"lot size not a number",
       [](MeasureSetting& t) {
         t.options.chkLotPlot.checked = true;
         t.options.txtLotNo.text = "L1";
         t.options.txtLotSize.text = "seven";
       },
       "Lot size must be entered and Lot size must be greater than seven.", "txtLotSize"},
      {"serial missing", [](MeasureSetting& t) { t.options.cmbSN[2].text = ""; },
       "Zone 2 Serial must be entered.", "cmbSN(2)"},
      {"two XSTAT zones",
       [](MeasureSetting& t) {
         t.options.cmbSN[1].text = "XSTAT 2";
         // XSTAT is recognised without regard to case, so two zones carry it.
         t.options.cmbSN[2].text = "xstat";
       },
       "No more than one XSTAT can be run at a time", nullptr},
      {"forced statistic",
       [](MeasureSetting& t) {
         t.tp.Write("zantrel.ini", "FORCE_ENTRY = ON\n");
         t.options.lblStat[3].text = "Shift";
         t.options.cmbStat[3].visible = true;
         // FORCE_ENTRY refuses a visible statistic holding only blanks, and the message uses the
         // field's label.
         t.options.cmbStat[3].text = " ";
       },
       "Shift must be entered.", "cmbStat(3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeasureSetting t;
    // All eight statistics are hidden so that only the case's own statistic is checked. Field 3 is
    // named so that its focus can be matched.
    for (int i = 1; i <= 8; ++i) t.options.cmbStat[static_cast<size_t>(i)].visible = false;
    t.options.cmbStat[3].name = "cmbStat(3)";
    c.setUp(t);
    EXPECT_FALSE(t.run.cmdMeasure_Click());
    EXPECT_EQ(t.tp.op.Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(t.reports.empty());
    if (c.focus) {
      ASSERT_FALSE(t.focused.empty());
      EXPECT_EQ(t.focused.back(), c.focus);
    }
  }
}

TEST(cmdMeasure, SetUpProgramsAndALotOfSevenNeedNothingMore) {
  MeasureSetting t;
  for (int i = 1; i <= 8; ++i) t.options.cmbStat[static_cast<size_t>(i)].visible = false;
  // A zone whose part is SetUpPrograms needs no serial, and it is still run.
  t.zones.Zone(2).PartNo = "SetUpPrograms";
  t.options.cmbSN[2].text = "";
  t.options.chkLotPlot.checked = true;
  t.options.txtLotNo.text = "L1";
  t.options.txtLotSize.text = "7";
  EXPECT_TRUE(t.run.cmdMeasure_Click());
  EXPECT_TRUE(t.tp.op.Messages().empty());
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/1", "2/1"}));
}

TEST(cmdMeasure, ZonesInOrderCountedAndACancelStopsTheRun) {
  MeasureSetting t;
  t.options.Zone(1).txtPcnt.text = "";
  t.options.Zone(2).txtPcnt.text = "5";
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/1", "2/1"}));
  // An empty counter counts as 1 and is stored as 2 after the run; "5" becomes "6".
  EXPECT_EQ(t.options.Zone(1).txtPcnt.text, "2");  // empty counts as 1
  EXPECT_EQ(t.options.Zone(2).txtPcnt.text, "6");

  t.reports.clear();
  // The cancel flag is raised during the first report, so zone 2 never runs and zone 1's counter
  // is not advanced.
  t.onReport = [&t] { t.kormet.state.cancelled = true; };
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  EXPECT_EQ(t.reports, std::vector<std::string>{"1/1"});
  EXPECT_TRUE(t.tp.LogHas("cmdMeasure_Click: Exited cause ESTOP condition in MBR loop."));
  EXPECT_EQ(t.options.Zone(1).txtPcnt.text, "2");
}

TEST(cmdMeasure, IncompleteReportStopsTheRun) {
  MeasureSetting t;
  t.results = {false};
  const std::string counter = t.options.Zone(1).txtPcnt.text;
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  EXPECT_EQ(t.reports, std::vector<std::string>{"1/1"});
  EXPECT_EQ(t.tp.op.Messages(), std::vector<std::string>{
                                    "Measurement incomplete -- Please measure Serial SN 1 again."});
  EXPECT_EQ(t.options.Zone(1).txtPcnt.text, counter);
}

TEST(cmdMeasure, XstatRepeatsEveryZoneUntilTheCounterPassesIt) {
  MeasureSetting t;
  t.options.cmbSN[2].text = "XSTAT 3";
  t.options.Zone(2).txtPcnt.text = "1";
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  // Zone 2's counter goes 1, 2, 3, 4, so both zones run three rounds before it passes 3.
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/1", "2/1", "1/1", "2/1", "1/1", "2/1"}));
  EXPECT_EQ(t.options.Zone(2).txtPcnt.text, "4");
}

TEST(cmdMeasure, XstatRepeatEndsWhenARunFails) {
  MeasureSetting t;
  t.options.cmbSN[2].text = "XSTAT 3";
  t.results = {true, true, true, false};
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  // The fourth report fails and no further report is made.
  EXPECT_EQ(t.reports.size(), 4u);
}

TEST(cmdMeasure, XstatWithoutAWholeNumberRunsOnce) {
  MeasureSetting t;
  t.options.cmbSN[1].text = "XSTAT many";
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/1", "2/1"}));
  EXPECT_TRUE(t.tp.LogHas("XSTAT count many is not a whole number: runs once."));
}

// The nominal file A123.ua does not exist, so zone 1 is dropped and the run ends before any
// report.
TEST(cmdMeasure, DroppedZoneEndsTheRunBeforeItsRoutines) {
  MeasureSetting t;
  ZoneState& zone = t.zones.Zone(1);
  zone.Flavor = "GEN";
  zone.NomName = "A123";
  zone.NomExt = ".ua";  // missing: the zone is dropped
  zone.SectionCount = 1;
  zone.SectionSelected[1] = true;
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  EXPECT_TRUE(t.reports.empty());
  EXPECT_TRUE(t.tp.LogHas("cmdMeasure_Click: Exitted resulting from gPn being invalidated."));
}

// Also the measured data a failed run left: kept, and never reported as this run's.
TEST(cmdMeasure, HostReportsAndDataOfTheLastRunAreKeptAsBackups) {
  MeasureSetting t;
  // This setting is copied into the user value AbortFailed during the run.
  t.tp.Write("zantrel.ini", "ResetCamberixSettingAbortReportIfAnySectionTrimFails = 1\n");
  t.tp.Write("KORMET.RTF", "last");
  t.tp.Write("blade.rtf", "last data");
  // Last run's blade.rtf must already be moved away before any report is made.
  t.onReport = [&t] { EXPECT_FALSE(fs::exists(t.tp.File("blade.rtf"))); };
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  EXPECT_TRUE(fs::exists(t.tp.File("KORMETOLD.RTF")));
  EXPECT_FALSE(fs::exists(t.tp.File("KORMET.RTF")));
  // The backup is rewritten as lines, so its text gains a CRLF.
  EXPECT_EQ(*ReadAll(t.tp.File("bladeOLD.rtf")), "last data\r\n");
  EXPECT_EQ(t.tp.store.GetUserValue("Software\\Velder\\Camberix\\Camberix", "AbortFailed"), "1");
}

// The real report creation in TEST mode on recorded data: one report per rotor blade.
TEST(cmdMeasure, RotorOfTwentyFourBladesGivesTwentyFourReports) {
  MeasureSetting t;
  // The real CreateReport replaces the recorder here.
  t.run.createReport = [&t] { return CreateReport(t.r); };
  t.job.testMode = true;
  t.job.richText = &t.plain;
  t.zones.Zone(2).PartNo = "";
  ZoneState& zone = t.zones.Zone(1);
  zone.SectionCount = 1;
  zone.SectionSelected[1] = true;
  zone.SectionName[1] = "A-A";
  std::vector<std::string> blades;
  for (int b = 1; b <= 24; ++b) blades.push_back(std::to_string(b));
  zone.MbrBlades = blades;
  // OutFileName "PartNo MBRNo" names each report after the part and the blade, as A123_7.rpt.
  t.tp.Write("zantrel.ini", "MBR = ON\nOutFileName = PartNo MBRNo\nProbeR = 0\n");
  t.tp.Write("blades/A123/A123.mbr", "1");
  std::string blocks;
  for (int h = 0; h < 2; ++h) {
    blocks += "POINTDATA\n";
    for (int n = 1; n <= 11; ++n) blocks += "P" + std::to_string(n) + " 1 2 3 0 0 1 0\n";
  }
  // In TEST mode the two blocks of 11 points in the part folder's bladeOLD.rtf serve as the
  // recorded data for every blade.
  t.tp.Write("blades/A123/bladeOLD.rtf", blocks);
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  ASSERT_EQ(t.queue.Count(), 24u);
  for (int b = 1; b <= 24; ++b) {
    const auto report = ReadAll(fs::path(t.folders.blades) / "A123" / "Results" /
                                ("A123_" + std::to_string(b) + ".rpt"));
    ASSERT_TRUE(report) << b;
    EXPECT_NE(report->find("\r\nTEXT MBRNO= " + std::to_string(b) + " \r\n"), std::string::npos);
  }
  // All 24 blades together move the part counter one step.
  EXPECT_EQ(t.options.Zone(1).txtPcnt.text, "2");
}

// blade.txt tells the host whether the zone's platform calculation is ticked in the options.
TEST(cmdMeasure, BladeTxtCarriesThePlatformTickOfTheZone) {
  for (const bool ticked : {true, false}) {
    MeasureSetting t;
    t.zones.Zone(1).PartNo = "";
    ZoneState& zone = t.zones.Zone(2);
    zone.NomName = zone.TolName = "B77";
    zone.NomExt = ".nom";
    zone.Flavor = "GEN";
    zone.SectionCount = 1;
    zone.SectionName[1] = "A";
    zone.SectionSelected[1] = true;
    std::string points;
    // The nominal file holds one section of 12 points.
    for (int n = 0; n < 12; ++n) points += std::to_string(n) + " " + std::to_string(n % 3) + " 5\n";
    t.tp.Write("blades/B77/B77.nom", "UNITS INCH\nNUM_SECT 1\nSECTION A 12 5\n" + points);
    // Column 3 of zone 2 carries the PLATFORM calculation, visible and enabled, ticked only in the
    // first pass.
    t.options.Feature(2, 3) = FeatureBox{"PLATFORM", true, true, ticked};
    ASSERT_TRUE(t.run.cmdMeasure_Click());
    const auto text = ReadAll(t.tp.File("blade.txt"));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(std::string("\r\nPLATFORM_CHECK ") + (ticked ? "1" : "0") + "\r\n"),
              std::string::npos)
        << *text;
  }
}

// A rotor whose blade 3 of 5 fails: the later blades are still measured, but the run is
// incomplete, names the blade, stops before zone 2 and does not count the part.
TEST(cmdMeasure, AFailedRotorBladeIsNotHiddenByTheBladesAfterIt) {
  MeasureSetting t;
  t.options.Zone(1).txtPcnt.text = "4";
  t.zones.Zone(1).MbrBlades = std::vector<std::string>{"1", "2", "3", "4", "5"};
  t.results = {true, true, false, true, true};
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  // Blades 4 and 5 are still reported after blade 3 fails.
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/1", "1/2", "1/3", "1/4", "1/5"}));
  EXPECT_EQ(t.tp.op.Messages(),
            std::vector<std::string>{"Measurement incomplete -- Please measure Serial SN 1 again. "
                                     "Rotor blades to measure again: 3."});
  EXPECT_EQ(t.options.Zone(1).txtPcnt.text, "4");
}

// Blade numbers beyond a whole number's range are refused like any unreadable one; the others
// are measured.
TEST(cmdMeasure, RotorBladeNumbersOutOfRangeAreRefused) {
  MeasureSetting t;
  t.zones.Zone(2).PartNo = "";
  t.zones.Zone(1).MbrBlades =
      std::vector<std::string>{"2", "99999999999999999999", "2147483648", "7"};
  EXPECT_FALSE(t.run.cmdMeasure_Click());
  EXPECT_EQ(t.reports, (std::vector<std::string>{"1/2", "1/7"}));
  EXPECT_EQ(t.tp.op.Messages(),
            std::vector<std::string>{"Measurement incomplete -- Please measure Serial SN 1 again. "
                                     "Rotor blades to measure again: 99999999999999999999, "
                                     "2147483648."});
  EXPECT_TRUE(t.tp.LogHas("rotor blade 2147483648 is not a blade number"));
}

TEST(cmdMeasure, EmptyRotorListIsBladeOne) {
  MeasureSetting t;
  t.zones.Zone(1).MbrBlades = std::vector<std::string>{};
  ASSERT_TRUE(t.run.cmdMeasure_Click());
  // An empty blade list is treated as blade 1.
  EXPECT_EQ(t.reports.front(), "1/1");
}

TEST(cmdExit, CleansTheWorkingFoldersAsTheSettingsSay) {
  MeasureSetting t;
  t.tp.Write("zantrel.ini",
             "DeleteActivePartFromBladesFolderAfterRun = 1\n"
             "DeleteAll__FilesFromKormetProgramsFolderAfterRun = 1\n4ZoneQueueing = ON\n");
  t.tp.Write("kormet programs/temp/BLADE.prg", "x");
  t.tp.Write("kormet programs/BLADE.prg", "x");
  t.tp.Write("blades/A123/A123.nom", "x");
  t.tp.Write("blades/B77/B77.nom", "x");
  t.tp.Write("blades/B77/Results/B77.rpt", "x");
  t.tp.Write("blades/C9/C9.nom", "x");
  std::vector<int> activated;
  t.run.ActivateFrame = [&](int zone, bool on) {
    if (on) activated.push_back(zone);
  };
  t.kormet.state.runCount = 4;
  t.options.shown = true;
  t.run.cmdExit_Click();
  EXPECT_FALSE(fs::exists(t.tp.File("kormet programs/temp/BLADE.prg")));
  EXPECT_FALSE(fs::exists(t.tp.File("kormet programs/BLADE.prg")));
  EXPECT_FALSE(fs::exists(t.tp.File("kormet programs/junk.txt")));
  // The run's parts folders are removed entirely unless they hold a subfolder, in which case only
  // their files go.
  EXPECT_FALSE(fs::exists(t.tp.File("blades/A123")));
  EXPECT_TRUE(fs::exists(t.tp.File("blades/B77/Results/B77.rpt")));  // a folder holds it
  EXPECT_FALSE(fs::exists(t.tp.File("blades/B77/B77.nom")));
  // Only parts of this run are cleaned under the first setting. C9 goes only under
  // DeleteAll__PartsFromBladesFolderAfterRun.
  EXPECT_TRUE(fs::exists(t.tp.File("blades/C9/C9.nom")));  // not a part of this run
  EXPECT_TRUE(
      t.tp.LogHas(t.tp.File("blades/B77").string() + " still holds folders and is left in place."));
  EXPECT_EQ(activated, (std::vector<int>{1, 2, 3, 4}));
  // Exit resets the run count and hides the options window.
  EXPECT_EQ(t.kormet.state.runCount, 0);
  EXPECT_FALSE(t.options.shown);
  EXPECT_TRUE(t.tp.LogHas("Exitted Inspection Options Window"));

  t.tp.Write("zantrel.ini",
             "DeleteAll__PartsFromBladesFolderAfterRun = 1\nZeph4ZoneBarCodeScan = 1\n");
  t.main.Zone(3).comboBlade.text = "Z1";
  bool barCode = false;
  t.run.focusBarCode = [&] { barCode = true; };
  t.run.cmdExit_Click();
  EXPECT_FALSE(fs::exists(t.tp.File("blades/C9")));
  EXPECT_TRUE(fs::exists(t.tp.File("blades/B77/Results")));
  // With bar-code scanning, exit clears zone 3's blade choice and focuses the capture box.
  EXPECT_EQ(t.main.Zone(3).comboBlade.text, "");
  EXPECT_TRUE(barCode);
}

TEST(cmdExit, TestModeKeepsTheTempCopies) {
  MeasureSetting t;
  t.job.testMode = true;
  t.tp.Write("kormet programs/temp/BLADE.prg", "x");
  t.run.cmdExit_Click();
  // TEST mode keeps the temp program copies.
  EXPECT_TRUE(fs::exists(t.tp.File("kormet programs/temp/BLADE.prg")));
}

}  // namespace
}  // namespace zantrel

namespace zantrel {
namespace {

TEST(cmdExit, FocusGoesWhereTheNextPartStarts) {
  MeasureSetting t;
  t.job.testMode = true;
  // Without scanning: the first list of the first zone the operator can use.
  t.main.Zone(1).cmbFixture.visible = false;
  t.run.cmdExit_Click();
  ASSERT_FALSE(t.focused.empty());
  EXPECT_EQ(t.focused.back(), "comboBlade(1)");
  t.main.Zone(1).Frame1.enabled = false;
  t.run.cmdExit_Click();
  // With zone 1's frame disabled, focus moves to zone 2's first list.
  EXPECT_EQ(t.focused.back(), "cmbFixture(2)");
  // With scanning: the capture box, and nothing else.
  t.tp.Write("zantrel.ini", "Zeph4ZoneBarCodeScan = 1\n");
  t.focused.clear();
  int barCode = 0;
  t.run.focusBarCode = [&] { ++barCode; };
  t.run.cmdExit_Click();
  EXPECT_EQ(barCode, 1);
  EXPECT_TRUE(t.focused.empty());
}

TEST(cmdMeasure, MainMeasureIsNotAvailableWhileTheRunGoes) {
  MeasureSetting t;
  std::vector<bool> enabled;
  t.onReport = [&] { enabled.push_back(t.main.cmdGo.enabled); };
  EXPECT_TRUE(t.run.cmdMeasure_Click());
  // The main Go button is disabled during both reports and enabled again when the run ends.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
  EXPECT_TRUE(t.main.cmdGo.enabled);
}

}  // namespace
}  // namespace zantrel
