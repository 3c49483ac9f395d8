#pragma once
// A console started in TEST mode over a temporary installation, up to its main window's model:
// a Demo part and a fixture routine, the settings lines given.
#include <string>

#include "console/Startup.h"
#include "platform/testing/TestPlatform.h"
#include "workflow/CheckTimer.h"
#include "workflow/MainWindowModel.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

struct LoadRun {
  // settings: lines added to a settings file in TEST mode.
  explicit LoadRun(const std::string& settings, const std::string& commandLine = "")
      : startup(state, (tp.Folder() / "zantrel").string(), '.'),
        zones(zoneState, model, state, nullptr),
        checkTimer(state.settingsFile),
        load{model, zones, checkTimer, {}, {}} {
    tp.Write("zantrel.ini", "Interface = TEST\ndebuglevel = 10\n" + settings);
    tp.Write("blades/Demo/Demo.op", "operation Final Inspection");
    tp.Write("fixtures/Nest A.prg", "COMMENT");
    tp.op.Answer("OK");  // the TEST-mode box
    startup.Initialise(commandLine, nullptr, nullptr);
    load.probeClick = [this] { ++probeClicks; };
  }
  bool Load() {
    startup.InitialiseZones(load);
    return startup.Load(nullptr, nullptr, &load);
  }

  TestPlatform tp;
  ConsoleState state;
  Startup startup;
  Zones zoneState;
  MainWindowModel model;
  ZoneCommands zones;
  CheckTimer checkTimer;
  MainWindowLoad load;
  int probeClicks = 0;
};

}  // namespace zantrel
