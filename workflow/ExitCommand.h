#pragma once
// Leaving the console (cmdExit, mnuExit) and the guard the main window runs when it is first
// shown: operator mode maximises the window.
#include <functional>

#include "console/ConsoleState.h"
#include "workflow/MainWindowModel.h"

namespace zantrel {

class AnalysisQueue;
class Kormet;

class ExitCommand {
 public:
  // kormet: none contacts no host.
  ExitCommand(ConsoleState& state, AnalysisQueue& pending, Kormet* kormet);

  // Unloads every window of the console (the windows log each one).
  std::function<void()> unloadWindows;

  // True when the console ends; false when the operator chose to keep it running.
  bool cmdExit_Click();
  // Operator mode maximises the window. (A second console never gets this far: it is refused
  // before start-up.)
  void WindowGuard(MainWindowModel& model);

  bool Exited() const { return exited_; }

 private:
  ConsoleState& state_;
  AnalysisQueue& pending_;
  Kormet* kormet_;
  bool exited_ = false;
};

}  // namespace zantrel
