/*
 * Exercises the main window's zone commands on a MainWindowFixture, whose test platform records
 * files, registry values, started programs, sleeps, sounds, log lines and operator questions and
 * answers. The part-number handler is followed through filling operations and the zone record,
 * mirroring from a network drive with its waits, and refusing part texts that leave the blades
 * folder. Further tests cover operation and fixture handlers with the alignment question, frame
 * activation under the queueing setting, the pop-up menu's copy and clear entries, zone disabling
 * through the ZoneObserver hook, single-zone loading and the sound helper.
 */
#include "workflow/ZoneCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/workflow/MainWindowFixture.h"
#include "workflow/Sounds.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

// The default fixtures folder yields "Nest A" and "nest b", the routine file names without
// extension, in every zone's list.
TEST(ZoneLists, FixtureListHoldsTheRoutinesOfTheFixturesFolderInEveryZone) {
  MainWindowFixture f;
  f.commands->PopulateFixtureListBox();
  for (int n = 1; n <= kZones; ++n)
    EXPECT_EQ(f.Zone(n).cmbFixture.entries, (Entries{"Nest A", "nest b"}));
  EXPECT_TRUE(f.tp.LogHas("Loaded into fixture list was: Nest A"));
  // The registry's fixtures folder is the one listed.
  f.tp.Write("other/Jig.prg", "COMMENT");
  // Pointing the registry's fixtures folder elsewhere makes the next call list only that folder's
  // routines, e.g. "Jig.prg" becomes "Jig".
  f.tp.store.Set("directories", "fixtures", f.tp.File("other").string());
  f.commands->PopulateFixtureListBox();
  EXPECT_EQ(f.Zone(4).cmbFixture.entries, (Entries{"Jig"}));
}

// The lookup table line adds DemoUA next to Demo; only zone 1 gets a selected part, and its
// operation list is filled from Demo's operation file.
TEST(ZoneLists, PartListsOfferEveryPartAndZoneOneTakesTheFirst) {
  MainWindowFixture f;
  f.tp.Write("blade_lookup_table.txt", "DemoUA DemoUA.prg QUENBY2");
  f.commands->PopulateBlades();
  for (int n = 1; n <= kZones; ++n)
    EXPECT_EQ(f.Zone(n).comboBlade.entries, (Entries{"Demo", "DemoUA"}));
  EXPECT_EQ(f.Zone(1).comboBlade.text, "Demo");
  EXPECT_EQ(f.zones.Zone(1).PartNo, "Demo");
  EXPECT_EQ(f.Zone(1).cmbOp.entries, (Entries{"Final Inspection", "Rework"}));
  EXPECT_EQ(f.Zone(2).comboBlade.text, "");
}

TEST(PartNumber, ChoosingAPartFillsTheOperationsAndTheZoneRecord) {
  MainWindowFixture f;
  f.zones.Zone(3).NomName = "Old";
  // Blanks around the part are trimmed, and the earlier NomName "Old" is replaced by the part, as
  // are TolName and PartNo.
  f.ChoosePart(3, " Demo ");
  const ZoneState& zone = f.zones.Zone(3);
  EXPECT_EQ(f.zones.gzone, 3);
  EXPECT_EQ(f.zones.ActiveFrameZone, 3);
  EXPECT_EQ(zone.PartNo, "Demo");
  EXPECT_EQ(zone.NomName, "Demo");
  EXPECT_EQ(zone.TolName, "Demo");
  EXPECT_EQ(f.Zone(3).cmbOp.text, "Final Inspection");
  EXPECT_EQ(zone.Operation, "Final Inspection");
  // Local blades folder, no network copy: nothing started, no wait.
  EXPECT_TRUE(f.Starts().empty());
  EXPECT_EQ(f.tp.clock.Slept().count(), 0);

  // A part without an operation file leaves the operation list empty.
  f.ChoosePart(3, "DemoUA");
  EXPECT_TRUE(f.Zone(3).cmbOp.entries.empty());
  EXPECT_EQ(f.zones.Zone(3).Operation, "");
}

// Drive W on the network, with the configured blades folder on it; the share's folder.
std::string NetworkShare(MainWindowFixture& f) {
  const std::string share = f.tp.File("share").string();
  fs::create_directories(share);
  f.tp.drives.SetDrive('W', share, DriveType::Remote);
  // The blades folder name contains a blank, which is what makes the single-parameter check in the
  // next test meaningful.
  f.tp.store.Set("directories", "blades", share + "/cmm blades");
  return share;
}

// With network copy on, each start passes "source,destination" as one argument; the registry's
// MirrorGenericFlavorFiles adds a third start for the program folder.
TEST(PartNumber, NetworkCopyAndMirrorsStartTheMirrorProgramWithOneParameter) {
  MainWindowFixture f("Zeph_NetworkProgramFileCopy = 1");
  const std::string share = NetworkShare(f);
  f.tp.store.Set("directories", "MirrorGenericFlavorFiles", "1");
  f.ChoosePart(2, "Demo");

  const auto starts = f.Starts();
  ASSERT_EQ(starts.size(), 3u);
  const std::string mirror = f.tp.File("mirror.exe").string();
  const std::string local = f.tp.File("blades").string() + "/Demo";
  for (const auto& start : starts) {
    EXPECT_EQ(start.file, mirror);
    EXPECT_EQ(start.args.size(), 1u);  // folder names with blanks stay one parameter
  }
  EXPECT_EQ(starts[0].args[0], share + "/doc/cmm programs/Zantrel/blades/Demo," + local);
  EXPECT_EQ(starts[1].args[0], share + "/cmm blades/Demo," + local);
  EXPECT_EQ(starts[2].args[0], share + "/Zantrel," + f.tp.Folder().string() + "/Zantrel");
  // Each start is followed by a wait: 3000 ms after the first and 2000 ms after each later one,
  // 7000 ms in all.
  EXPECT_EQ(f.tp.clock.Slept().count(), 3000 + 2000 + 2000);
  EXPECT_TRUE(f.tp.LogHas("comboBlade_Click: The blade is: Demo"));
  EXPECT_TRUE(f.tp.LogHas("comboBlade_Click: Mirror blade command: " + starts[2].args[0]));
  // The handler goes on whether or not the mirror ran.
  EXPECT_EQ(f.Zone(2).cmbOp.text, "Final Inspection");
}

TEST(PartNumber, PartTextThatLeavesTheBladesFolderIsNotMirrored) {
  MainWindowFixture f("Zeph_NetworkProgramFileCopy = 1");
  NetworkShare(f);
  // Parent references, a path that climbs out through "..", and a drive path are all refused, with
  // no mirror, no operations and no wait.
  for (const char* part : {"../../etc", "..", "Demo/../../x", "C:\\x"}) {
    f.ChoosePart(1, part);
    EXPECT_TRUE(f.Starts().empty()) << part;
    EXPECT_TRUE(f.Zone(1).cmbOp.entries.empty()) << part;
  }
  EXPECT_EQ(f.tp.clock.Slept().count(), 0);
  // The same share still mirrors a part that names a folder.
  f.ChoosePart(1, "Demo");
  // Two starts, not three, because this test leaves MirrorGenericFlavorFiles unset.
  EXPECT_EQ(f.Starts().size(), 2u);
}

TEST(PartNumber, MissingMirrorProgramStillWaitsAndGoesOn) {
  MainWindowFixture f("Zeph_NetworkProgramFileCopy = 1");
  // Every program start fails; the handler still waits the first 3000 ms, tells the operator
  // nothing and records the part.
  f.tp.shell.startFails = true;
  f.ChoosePart(1, "Demo");
  EXPECT_EQ(f.tp.clock.Slept().count(), 3000);
  EXPECT_TRUE(f.tp.op.Log().empty());
  EXPECT_EQ(f.zones.Zone(1).PartNo, "Demo");
}

TEST(Operation, ChangeRecordsTheOperationAndFocusRefillsKeepingTheText) {
  MainWindowFixture f;
  f.ChoosePart(1, "Demo");
  // cmbOp_Click resets NomName from the part, so the "Other" written here must come back as
  // "Demo".
  f.zones.Zone(1).NomName = "Other";
  f.model.SetText(f.Zone(1).cmbOp, "Rework");
  f.commands->cmbOp_Click(1);
  EXPECT_EQ(f.zones.Zone(1).Operation, "Rework");
  EXPECT_EQ(f.zones.Zone(1).NomName, "Demo");

  f.tp.Write("blades/Demo/Demo.op",
             "operation Final Inspection\noperation Rework\noperation Third");
  // Gaining focus re-reads the operation file, picking up "Third" while keeping the operator's
  // "Rework" as the text.
  f.commands->cmbOp_GotFocus(1);
  EXPECT_EQ(f.Zone(1).cmbOp.entries, (Entries{"Final Inspection", "Rework", "Third"}));
  EXPECT_EQ(f.Zone(1).cmbOp.text, "Rework");
}

TEST(Fixture, EmptyTextAsksNothing) {
  MainWindowFixture f;
  f.commands->cmbFixture_Click(2);
  EXPECT_TRUE(f.tp.op.Log().empty());
  // gzone stays at its starting value of 1 because an empty fixture text ends the handler before
  // the zone is taken.
  EXPECT_EQ(f.zones.gzone, 1);
}

struct AlignmentCase {
  const char* name;
  const char* answer;
  const char* mode;
  bool fixtureFile;    // fixture.txt written
  const char* logged;  // a log line that must be there
};

class Alignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(Alignment, AnswerAndModeDecideWhatRuns) {
  const AlignmentCase& c = GetParam();
  // The mode goes to the fixture as its second argument; "TEST" makes the handler log the program
  // instead of running it.
  MainWindowFixture f("", c.mode);
  f.tp.store.Set("Data", "FixtureON", "1");
  f.model.SetText(f.Zone(2).cmbFixture, "Nest A");
  f.tp.op.Answer(c.answer);
  f.commands->cmbFixture_Click(2);
  EXPECT_EQ(f.tp.op.Questions(), (Entries{"Do you want to execute the fixture alignment?"}));
  EXPECT_EQ(f.tp.op.Log()[0].title, "Fixture Alignment");
  EXPECT_EQ(f.zones.gzone, 2);
  EXPECT_EQ(fs::exists(f.tp.File("fixture.txt")), c.fixtureFile);
  if (c.fixtureFile) {
    // The file holds one line with the zone number followed by a blank.
    EXPECT_EQ(*ReadLines(f.tp.File("fixture.txt")), (Entries{"FIXTURE_LOCATION 2 "}));
  }
  // An empty logged string means no extra log line is required for that case.
  if (*c.logged) {
    EXPECT_TRUE(f.tp.LogHas(c.logged)) << c.logged;
  }
  EXPECT_TRUE(f.tp.LogHas("cmbFixture_Change: End:"));
}

INSTANTIATE_TEST_SUITE_P(
    ZoneCommands, Alignment,
    testing::Values(
        AlignmentCase{"No", "No", "CMM1", false, ""},
        // Without a host the run fails, which is logged and asked no more.
        AlignmentCase{"Yes", "Yes", "CMM1", true,
                      "cmbFixture_Change: Kormet failed running the fixture program."},
        AlignmentCase{
            "YesInTestMode", "Yes", "TEST", false,
            "Interface is in TEST mode, Fixture alignment program that would have run: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture routine on the network drive overwrites the local copy of the same name before the
// alignment run.
TEST(Fixture, NetworkRoutineIsCopiedOverTheLocalOneBeforeTheRun) {
  MainWindowFixture f;
  const std::string share = f.tp.File("share").string();
  f.tp.drives.SetDrive('W', share, DriveType::Remote);
  f.tp.Write("share/fixtures/Nest A.prg", "COMMENT newer");
  f.tp.store.Set("directories", "fixtures", share + "/fixtures");
  f.model.SetText(f.Zone(1).cmbFixture, "Nest A");
  f.tp.op.Answer("Yes");
  f.commands->cmbFixture_Click(1);
  EXPECT_EQ(*ReadLines(f.tp.File("fixtures/Nest A.prg")), (Entries{"COMMENT newer"}));
  EXPECT_FALSE(fs::exists(f.tp.File("fixture.txt")));  // FixtureON is off
}

TEST(Frames, QueueingOffMakesTheClickedZoneTheOnlyActiveOne) {
  MainWindowFixture f("4ZoneQueueing = 0");
  // With queueing off, a left click makes zone 3 the only zone with enabled part, operation and
  // fixture controls; frames stay enabled so another zone can still be clicked.
  f.commands->Frame1_MouseDown(3, false);
  EXPECT_EQ(f.zones.ActiveFrameZone, 3);
  for (int n = 1; n <= kZones; ++n) {
    for (Control* c : {&f.Zone(n).comboBlade, &f.Zone(n).cmbOp, &f.Zone(n).cmbFixture,
                       &f.Zone(n).lblPart, &f.Zone(n).lblOp, &f.Zone(n).lblFix})
      EXPECT_EQ(c->enabled, n == 3) << c->name;
    EXPECT_TRUE(f.Zone(n).Frame1.enabled);  // a frame stays clickable
  }
  EXPECT_EQ(f.window.popups, 0);
}

TEST(Frames, QueueingOnLeavesEveryZoneAsItWas) {
  MainWindowFixture f("4ZoneQueueing = ON");
  f.commands->Frame1_MouseDown(3, false);
  // With queueing on the click changes nothing: the active zone stays at its starting value of 1
  // and every zone remains enabled.
  EXPECT_EQ(f.zones.ActiveFrameZone, 1);
  for (int n = 1; n <= kZones; ++n) EXPECT_TRUE(f.Zone(n).comboBlade.enabled);
}

TEST(Frames, RightButtonMakesTheCopySourceAndPopsUpTheMenu) {
  MainWindowFixture f("4ZoneQueueing = 1");
  // A right click records the clicked zone as the copy source and names it in the Copy entry
  // before the menu pops up.
  f.commands->Frame1_MouseDown(2, true);
  EXPECT_EQ(f.zones.CopySourceZone, 2);
  EXPECT_EQ(f.model.menus.mnuCopy.text, "Copy Zone 2 settings to all zones");
  EXPECT_EQ(f.window.popups, 1);
  EXPECT_TRUE(f.window.copyShownAtPopup);
}

TEST(Frames, BackgroundMenuLeavesOutCopyOnlyWhileItIsOpen) {
  MainWindowFixture f;
  // On the background menu Copy is hidden only for the popup and shown again afterwards; a left
  // click opens no menu.
  f.commands->Form_MouseDown(true);
  EXPECT_EQ(f.window.popups, 1);
  EXPECT_FALSE(f.window.copyShownAtPopup);
  EXPECT_TRUE(f.model.menus.mnuCopy.visible);
  f.commands->Form_MouseDown(false);
  EXPECT_EQ(f.window.popups, 1);
  // With one zone, Copy stays hidden after the menu closes.
  f.state.singleZone = true;
  f.commands->Form_MouseDown(true);
  EXPECT_FALSE(f.model.menus.mnuCopy.visible);
}

TEST(Frames, DisabledZoneStaysDisabled) {
  MainWindowFixture f("Zone3_DISABLE = ON");
  // Zone3_DISABLE keeps zone 3's frame disabled even when ActivateFrame is asked to enable it.
  f.commands->ActivateFrame(3, false);
  f.model.Zone(3).Frame1.enabled = false;
  f.commands->ActivateFrame(3, true);
  EXPECT_FALSE(f.Zone(3).Frame1.enabled);
  EXPECT_TRUE(f.tp.LogHas("ActivateFrame: End:  Found disable in INI."));
  // Deactivating a zone without the disable setting disables its frame and labels; activating it
  // enables the controls again.
  f.commands->ActivateFrame(2, false);
  EXPECT_FALSE(f.Zone(2).Frame1.enabled);
  EXPECT_FALSE(f.Zone(2).lblOp.enabled);
  f.commands->ActivateFrame(2, true);
  EXPECT_TRUE(f.Zone(2).comboBlade.enabled);
}

TEST(CopySettings, CopiesPartAndOperationToEnabledZonesWithTheFullHandler) {
  MainWindowFixture f("Zeph_NetworkProgramFileCopy = 1");
  f.ChoosePart(2, "Demo");
  f.model.SetText(f.Zone(2).cmbOp, "Rework");
  f.commands->cmbOp_Click(2);
  f.model.SetEnabled(f.Zone(4).Frame1, false);
  f.model.SetText(f.Zone(4).comboBlade, "Untouched");
  // Clearing the recorded calls makes Starts count only the programs started by the copy.
  f.tp.shell.calls.clear();

  // The right click sets zone 2 as the copy source that mnuCopy_Click reads.
  f.commands->Frame1_MouseDown(2, true);
  f.commands->mnuCopy_Click();
  for (int n : {1, 3}) {
    EXPECT_EQ(f.Zone(n).comboBlade.text, "Demo");
    EXPECT_EQ(f.Zone(n).cmbOp.text, "Rework");
    EXPECT_EQ(f.zones.Zone(n).PartNo, "Demo");
    EXPECT_EQ(f.zones.Zone(n).Operation, "Rework");
  }
  // Zone 4's frame is disabled, so it keeps its text and gets no part.
  EXPECT_EQ(f.Zone(4).comboBlade.text, "Untouched");
  EXPECT_EQ(f.zones.Zone(4).PartNo, "");
  // The network copy ran for each target zone.
  EXPECT_EQ(f.Starts().size(), 2u);
}

// Records each zone the commands report as disabled, in call order.
class OptionsColumns : public ZoneObserver {
 public:
  void ZoneDisabled(int zone) override { hidden.push_back(zone); }
  std::vector<int> hidden;
};

TEST(DisZone, ClearsTheListsAndTheColumnAndKeepsGzone) {
  MainWindowFixture f;
  OptionsColumns options;
  f.commands->optionsColumns = &options;
  f.ChoosePart(2, "Demo");
  f.model.SetText(f.Zone(2).cmbFixture, "Nest A");
  f.zones.gzone = 3;
  // DisZone clears the zone's texts and record, notifies the observer once, and leaves gzone at
  // the 3 set before.
  f.zones.DisZone(2);
  EXPECT_EQ(f.zones.gzone, 3);
  EXPECT_EQ(f.Zone(2).comboBlade.text, "");
  EXPECT_EQ(f.Zone(2).cmbOp.text, "");
  EXPECT_EQ(f.Zone(2).cmbFixture.text, "");
  EXPECT_EQ(f.Zone(2).comboBlade.entries.size(), 0u);  // never filled in this test
  EXPECT_EQ(f.zones.Zone(2).PartNo, "");
  EXPECT_EQ(options.hidden, (std::vector<int>{2}));
}

// A zone filled by mistake can be emptied again from its frame's pop-up menu; the other zones
// keep their parts.
TEST(ClearZone, TheRightClickedZoneIsEmptiedAndTakesNoPartInTheRun) {
  MainWindowFixture f("4ZoneQueueing = 1");
  OptionsColumns options;
  f.commands->optionsColumns = &options;
  f.ChoosePart(1, "Demo");
  f.ChoosePart(2, "Demo");
  f.model.SetText(f.Zone(2).cmb_zephsn, "ZPH00001");
  f.commands->Frame1_MouseDown(2, true);
  EXPECT_EQ(f.model.menus.mnuClear.text, "Clear zone 2");
  // Clearing empties part, operation and serial number of the right-clicked zone only; zone 1
  // keeps Demo.
  f.commands->mnuClear_Click();
  EXPECT_EQ(f.Zone(2).comboBlade.text, "");
  EXPECT_EQ(f.Zone(2).cmbOp.text, "");
  EXPECT_EQ(f.Zone(2).cmb_zephsn.text, "");
  EXPECT_EQ(f.zones.Zone(2).PartNo, "");
  EXPECT_EQ(options.hidden, (std::vector<int>{2}));
  EXPECT_EQ(f.zones.Zone(1).PartNo, "Demo");
  EXPECT_EQ(f.Zone(1).comboBlade.text, "Demo");
  // The window background's menu names no zone: the entry is left out while it is open.
  f.commands->Form_MouseDown(true);
  // Once the background menu closes, the Clear entry is visible again.
  EXPECT_TRUE(f.model.menus.mnuClear.visible);
}

TEST(SetVisible, RecordsTheStateInTheTag) {
  MainWindowFixture f;
  // Besides visibility, the tag records "Invisible" or "Visible", and the change is logged.
  f.commands->SetVisible(f.model.cmdGo, false);
  EXPECT_FALSE(f.model.cmdGo.visible);
  EXPECT_EQ(f.model.cmdGo.tag, "Invisible");
  EXPECT_TRUE(f.tp.LogHas("Set object: cmdGo tag: Invisible"));
  f.commands->SetVisible(f.model.cmdGo, true);
  EXPECT_EQ(f.model.cmdGo.tag, "Visible");
}

TEST(SingleZone, PartChangeLoadsTheRouterAndStatisticsFields) {
  // "!STAT2" is not loaded as a field, so only the route and STAT1 reach loadStat.
  MainWindowFixture f(
      "SZ_Serial = 1\nSZ_Stats = 1\nSTAT1 = OPERATOR Operator Name\n!STAT2 = SHIFT");
  f.state.singleZone = true;
  std::vector<std::string> loaded;
  f.commands->loadStat = [&](Control& list, Control& label, const std::string& definition) {
    loaded.push_back(list.name + ":" + label.name + ":" + definition);
  };
  f.ChoosePart(1, "Demo");
  EXPECT_EQ(f.model.lblRoute.text, "Serial");
  EXPECT_EQ(loaded,
            (Entries{"cmbRoute:lblRoute:Serial", "cmbSTAT1:lblSTAT1:OPERATOR Operator Name"}));
}

TEST(Sounds, PlayHoldsASecondAndAMissingFileIsSilent) {
  TestPlatform tp;
  tp.Write("ReadZone.wav", "RIFF");
  const SoundFiles files = SoundFiles::FromRegistry();
  EXPECT_EQ(files.zone, tp.File("ReadZone.wav").string());
  EXPECT_EQ(*tp.store.Get("Sounds", "MusicError"), tp.File("Error.wav").string());
  // The zone sound exists, so it plays, is stopped once, and the call sleeps 1000 ms.
  PlaySound(files.zone);
  EXPECT_EQ(tp.sound.played, (Entries{files.zone}));
  EXPECT_EQ(tp.sound.stops, 1);
  EXPECT_EQ(tp.clock.Slept().count(), 1000);
  // The error sound file was never written, so nothing plays and no further time passes, although
  // the registry still names its path.
  PlaySound(files.error);
  EXPECT_EQ(tp.sound.played.size(), 1u);
  EXPECT_EQ(tp.clock.Slept().count(), 1000);
}

}  // namespace
}  // namespace zantrel
