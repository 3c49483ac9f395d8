/*
 * Handles the console's exit command. With analyses still pending the operator must confirm, and a
 * No returns false with nothing changed. Otherwise, outside test mode the working files go through
 * MakeOLD and Kormet is stopped, the windows are unloaded through unloadWindows, and in operator
 * mode with an interface other than OFFLINE the session is logged off. WindowGuard keeps the main
 * window maximised in operator mode.
 */
#include "workflow/ExitCommand.h"

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "host/Kormet.h"
#include "platform/Operator.h"
#include "platform/Shell.h"
#include "reports/AnalysisQueue.h"

namespace zantrel {

ExitCommand::ExitCommand(ConsoleState& state, AnalysisQueue& pending, Kormet* kormet)
    : state_(state), pending_(pending), kormet_(kormet) {}

bool ExitCommand::cmdExit_Click() {
  DebugLog("cmdExit_Click: Start:", 7);
  Operator* op = Ctx().platform.op;
  if (!pending_.Empty()) {
    // Each pending report is logged before the question, whatever the answer.
    for (std::size_t i = 0; i < pending_.Count(); ++i)
      DebugLog("cmdExit_Click: Blade that did not analyze was: " + pending_.At(i).report, 0);
    const std::string question =
        state_.productName + " " +
        Translate("is waiting for Camberix to finish analyzing.  Are you sure you want to quit?");
    // No is preselected: an Enter meant for another window must not end the console.
    if (op && !op->YesNo(question, Translate("Exit?"), true)) {
      DebugLog("cmdExit_Click: End: the operator keeps the console running.", 7);
      return false;
    }
  }
  // Busy covers the cleanup and the unloading of windows, and is cleared before any log-off.
  if (op) op->SetBusy(true);
  if (!state_.TestMode()) {
    for (const char* name : {"tmpwrk.txt", "KORMET.RTF", "KORMET.TXT", "Header.txt", "fixture.txt"})
      MakeOLD(JoinPath(state_.programFolder, name));
    if (kormet_) kormet_->KillKormet(state_.normalRun, nullptr);
  }
  exited_ = true;
  if (unloadWindows) unloadWindows();
  if (op) op->SetBusy(false);
  // A missing or unreadable Operator_Mode counts as 0, so no log-off.
  const bool operatorMode = NumberOr(ReadIniKey(state_.settingsFile, "Operator_Mode"), 0) == 1;
  if (operatorMode && !state_.TestMode() && state_.interfaceMode != "OFFLINE") {
    DebugLog("cmdExit_Click: Logging off.", 3);
    if (Shell* shell = Ctx().platform.shell) shell->LogOff();
  }
  return true;
}

void ExitCommand::WindowGuard(MainWindowModel& model) {
  // The same setting decides here; outside operator mode the window state is left alone.
  if (NumberOr(ReadIniKey(state_.settingsFile, "Operator_Mode"), 0) == 1) {
    model.windowState = WindowState::Maximised;
    model.WindowChanged();
  }
}

}  // namespace zantrel
