#pragma once
// Carries out the actions of the operator script on the live windows, from the event loop:
// the next action is taken once the previous one has returned, or once it has opened a modal
// window or pop-up menu (then the actions run inside that window's loop). A used-up script
// presses the main window's Exit; one used up while a modal window or pop-up stays open ends the
// run as an action the operator could not do, since nothing else would ever close it.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/OperatorScript.h"

class QWidget;

namespace zantrel {

class Clock;
class ScriptedOperator;
class WindowRegistry;

// An action the operator could not carry out; ends the run.
class ScriptActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptActions : public QObject {
  Q_OBJECT
 public:
  // fail ends the run with the error (it does not return in a program run).
  ScriptActions(std::vector<ScriptStep> steps, ScriptedOperator& op, WindowRegistry& windows,
                Clock& clock, std::function<void(const std::string&)> fail);

  // Starts taking actions once the event loop runs.
  void Start();
  // Takes no further action: the run is ending.
  void Stop();
  // "wait analyses" asks this whether the program's analysis queue still holds reports.
  void SetAnalysesPending(std::function<bool()> pending) { analysesPending_ = std::move(pending); }
  // Before each action of a script line, the window it acts in is saved as a picture
  // "<folder>/<line>-<window>.png" (pictures of the real windows for the documentation).
  void SetPictureFolder(std::string folder) { pictureFolder_ = std::move(folder); }
  bool Finished() const { return exitPressed_; }

  // How often the runner looks whether it may take the next action.
  static constexpr int kTickMs = 50;
  // How long the program may take to end after Exit was pressed.
  static constexpr int kExitGraceSeconds = 120;
  // How long a window may stay open once the script is used up: one that closes by itself
  // (a progress window) is waited for, one only an operator could close ends the run.
  static constexpr int kOpenWindowGraceSeconds = 5;

 private:
  struct Frame {
    QPointer<QWidget> modal;
    QPointer<QWidget> popup;
  };

  void Tick();
  bool MayAct() const;
  void RunNext();
  bool WaitDone();
  void PressExit();
  bool WindowLeftOpen();
  void Fail(const std::string& error);
  void SavePicture(const ScriptAction& action);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  ScriptedOperator& op_;
  WindowRegistry& windows_;
  Clock& clock_;
  std::function<void(const std::string&)> fail_;
  std::function<bool()> analysesPending_;
  std::string pictureFolder_;
  QTimer tick_;
  std::vector<Frame> running_;  // actions that have not returned yet, innermost last
  const ScriptAction* waiting_ = nullptr;
  std::chrono::system_clock::time_point deadline_;
  int baseLevel_ = INT_MAX;  // event-loop depth of the program's main loop
  bool posted_ = false;
  bool exitPressed_ = false;
  bool mainExitClicked_ = false;  // the last action pressed the main window's Exit
  QPointer<QWidget> leftOpen_;    // the window open since the script was used up
  std::chrono::system_clock::time_point leftOpenDeadline_;
  bool failed_ = false;
};

// Carries out one action on the live windows; throws ScriptActionError when the control is
// missing, hidden, disabled or behind a modal window, or the action does not fit it.
void PerformAction(const ScriptAction& action);

}  // namespace zantrel
