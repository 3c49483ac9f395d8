#pragma once
// A console's main window without the window: the model, the zone state and the handlers over
// a temporary installation with two parts and two fixture routines.
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleState.h"
#include "foundation/TextFile.h"
#include "platform/testing/TestPlatform.h"
#include "workflow/MainWindowModel.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

// Records what the model asks of the window.
class RecordingWindow : public MainWindowObserver {
 public:
  explicit RecordingWindow(MainWindowModel& model) : model_(model) {}
  void ControlChanged(const Control& control) override { changed.push_back(control.name); }
  void WindowChanged() override { ++windowChanges; }
  void PopupMenu() override {
    ++popups;
    copyShownAtPopup = model_.menus.mnuCopy.visible;
  }
  void Focus(const Control& control) override { focused = control.name; }

  std::vector<std::string> changed;
  int windowChanges = 0;
  int popups = 0;
  bool copyShownAtPopup = false;
  std::string focused;

 private:
  MainWindowModel& model_;
};

struct MainWindowFixture {
  // settings: the lines of zantrel.ini.
  explicit MainWindowFixture(const std::string& settings = "", const std::string& mode = "CMM1")
      : window(model) {
    state.programFolder = tp.Folder().string();
    state.bladesFolder = tp.File("blades").string();
    state.fixturesFolder = tp.File("fixtures").string();
    state.programsFolder = tp.File("kormet programs").string();
    state.settingsFile = tp.Write("zantrel.ini", settings);
    state.interfaceMode = mode;
    tp.context.settingsFile = state.settingsFile.string();
    tp.Write("blades/Demo/Demo.op",
             "! Demo part\noperation Final Inspection\nblade blade QUENBY1.flv\n"
             "operation Rework\nblade blade QUENBY1");
    tp.Write("blades/DemoUA/DemoUA.te", "x");
    tp.Write("fixtures/Nest A.prg", "COMMENT a");
    tp.Write("fixtures/nest b.PRG", "COMMENT b");
    tp.Write("fixtures/readme.txt", "not a routine");
    commands = std::make_unique<ZoneCommands>(zones, model, state, nullptr);
    model.AddObserver(&window);
  }

  ZoneControls& Zone(int n) { return model.Zone(n); }
  // Chooses the entry as the operator would: the list's text, then its handler.
  void ChoosePart(int zone, const std::string& part) {
    model.SetText(Zone(zone).comboBlade, part);
    commands->comboBlade_Click(zone);
  }
  std::vector<FakeShell::Call> Starts() const {
    std::vector<FakeShell::Call> starts;
    for (const auto& call : tp.shell.calls)
      if (call.what == "start") starts.push_back(call);
    return starts;
  }

  TestPlatform tp;
  ConsoleState state;
  Zones zones;
  MainWindowModel model;
  RecordingWindow window;
  std::unique_ptr<ZoneCommands> commands;
};

}  // namespace zantrel
