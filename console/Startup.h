#pragma once
// The console's start-up: the initialisation phase that runs before the main window exists,
// and the load phase that shapes it.
#include <functional>
#include <memory>
#include <string>

#include "console/ConsoleState.h"
#include "foundation/Lang.h"

namespace zantrel {

class Kormet;
class SplashView;
class MainWindowModel;
class ZoneCommands;
class CheckTimer;

// The main window as the load phase shapes it.
struct MainWindowLoad {
  MainWindowModel& model;
  ZoneCommands& zones;
  CheckTimer& checkTimer;
  // The directory check; false when the program must end. Unset: nothing to check.
  std::function<bool()> checkDirectories;
  // The probe picture's click, run at once with "/PQ".
  std::function<void()> probeClick;
};

// What a second console of the same user says before it ends: it touches nothing of the first
// (no log, no renamed files, no host). productName: the registered one, "Zantrel" when none.
std::string AnotherInstanceText(const std::string& productName);
// Shows that text to the operator; reads the product name without writing anything.
void TellAnotherInstanceRuns();

class Startup {
 public:
  // executable: full path of the running program. decimalSymbol: the locale's.
  Startup(ConsoleState& state, std::string executable, char decimalSymbol);

  // Steps up to the host connection. commandLine: the words after the program name, joined.
  // kormet: the host connection; none runs the host steps as in TEST mode.
  void Initialise(const std::string& commandLine, SplashView* splash, Kormet* kormet);
  // The last initialisation steps: the zone lists with 4-zone queueing off.
  void InitialiseZones(MainWindowLoad& window);
  // The load phase; closes the splash. window: none leaves out the steps that shape the main
  // window. False: the program must end through its Exit command.
  bool Load(SplashView* splash, Kormet* kormet, MainWindowLoad* window = nullptr);

  LanguageTable& Language() { return *language_; }

 private:
  void Status(SplashView* splash, const std::string& text);
  std::string Setting(const std::string& key) const;
  long long Number(const std::string& key) const;
  bool ShapeWindow(SplashView* splash, MainWindowLoad& window);

  ConsoleState& state_;
  std::string executable_;
  char decimalSymbol_;
  std::unique_ptr<LanguageTable> language_;
};

}  // namespace zantrel
