// The installation commands as the main window's menu reaches them, and the directory check as
// start-up reaches it, unattended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "console/Startup.h"
#include "console/ui/UtilityCommands.h"
#include "host/Kormet.h"
#include "platform/testing/TestPlatform.h"
#include "workflow/CheckTimer.h"
#include "workflow/MainCommands.h"
#include "workflow/MainWindowModel.h"
#include "workflow/ZoneCommands.h"

using namespace zantrel;
using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// Sets up the real installation commands over a TestPlatform: the folders are created and stored
// under "directories", and an analysis program is present so the directory check passes. Members
// are built in declaration order, so tp comes before all others, and state comes before kormet,
// checkTimer and utilities, which take its fields. Each exit callback only increments exits.
struct Console {
  Console() {
    state.programFolder = tp.Folder().string();
    state.bladesFolder = tp.File("blades").string();
    state.fixturesFolder = tp.File("fixtures").string();
    state.programsFolder = tp.File("kormet programs").string();
    state.settingsFile = tp.Write("zantrel.ini", "Interface = TEST");
    state.interfaceMode = "TEST";
    state.hostVersion = "TEST";
    for (const char* name : {"blades", "fixtures", "kormet programs"})
      fs::create_directories(tp.Folder() / name);
    tp.Write("Lumistat/Camberix.exe", "");
    for (const auto& [key, folder] : {std::pair<std::string, std::string>{"blades", "blades"},
                                      {"fixtures", "fixtures"},
                                      {"programs", "kormet programs"}})
      tp.store.Set("directories", key, tp.File(folder).string());
    // Wire runs in the constructor body, after every member is built, and fills the load seam and
    // the menu commands.
    utilities.Wire(commands, load, nullptr);
  }

  TestPlatform tp;
  ConsoleState state;
  // The host factory yields an empty application pointer, so no host program is reached.
  Kormet kormet{[] { return std::shared_ptr<host::Application>(); }, state.interfaceMode,
                state.settingsFile};
  Zones zones;
  MainWindowModel model;
  ZoneCommands zoneCommands{zones, model, state, nullptr};
  CheckTimer checkTimer{state.settingsFile};
  MainWindowLoad load{model, zoneCommands, checkTimer, {}, {}};
  MainCommands commands;
  int exits = 0;
  UtilityCommands utilities{state, model, zoneCommands, kormet, nullptr, true, [this] { ++exits; }};
};

TEST(UtilityCommands, TheStartUpSeamRunsTheDirectoryCheck) {
  Console c;
  ASSERT_TRUE(c.load.checkDirectories);
  EXPECT_TRUE(c.load.checkDirectories());
  // The passing check records where the analysis program and the blade folder are.
  EXPECT_EQ(c.state.camberixExe, c.tp.File("Lumistat/Camberix.exe").string());
  EXPECT_EQ(c.state.configuredBlades, c.tp.File("blades").string());

  // The analysis program gone and none chosen: the check ends the program.
  fs::remove(c.tp.File("Lumistat/Camberix.exe"));
  // The "Cancel" answer declines to locate the missing analysis program.
  c.tp.op.Answer("Cancel");
  EXPECT_FALSE(c.load.checkDirectories());
  EXPECT_EQ(c.exits, 0);  // start-up runs Exit itself
  c.tp.op.Answer("Cancel");
  c.commands.mnuUpdate_Click();
  EXPECT_EQ(c.exits, 1);  // "Check Network" runs it here
}

TEST(UtilityCommands, MakeNewPartRefillsTheZonesPartLists) {
  Console c;
  ASSERT_TRUE(c.load.checkDirectories());
  // The answers give the part number first, then the nominal, tolerance and operation files, in
  // that order.
  const std::string nom = c.tp.Write("in/a.nom", "UNITS INCH").string();
  const std::string tol = c.tp.Write("in/a.tol", "TOL").string();
  const std::string op = c.tp.Write("in/a.op", "operation Final").string();
  c.tp.op.Answers({"input: N-1", "file: " + nom, "file: " + tol, "file: " + op});
  ASSERT_TRUE(c.commands.mnuMakePart_Click);
  c.commands.mnuMakePart_Click();
  EXPECT_TRUE(fs::exists(c.tp.File("blades/N-1/N-1.op")));
  // A new part refills the blade list of each of the four zones.
  for (int zone = 1; zone <= 4; ++zone)
    EXPECT_THAT(c.model.Zone(zone).comboBlade.entries, ElementsAre("N-1")) << zone;
}

TEST(UtilityCommands, EveryInstallationEntryIsFilled) {
  Console c;
  // Each entry is a std::function, and a filled one converts to true.
  for (const auto* command :
       {&c.commands.mnuUpdate_Click, &c.commands.mnuSettings_Click, &c.commands.mnuMakePart_Click,
        &c.commands.mnuConvertPTS_Click, &c.commands.mnuAssoc_Click, &c.commands.mnuReset_Click,
        &c.commands.mnuProgHelp_Click, &c.commands.mnuRunKormetProg_Click,
        &c.commands.mnuHelp_Click})
    EXPECT_TRUE(*command);
  // The help file is read from the model when the command runs, not when it is wired.
  c.model.helpFile = c.tp.File("help/Zantrel.chm").string();
  c.commands.mnuHelp_Click();
  ASSERT_EQ(c.tp.shell.calls.size(), 1u);
  EXPECT_EQ(c.tp.shell.calls[0].file, c.model.helpFile);
}

}  // namespace
