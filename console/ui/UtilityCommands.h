#pragma once
// The directory check and the pop-up menu's installation commands, bound to the main window's
// command entries and its start-up seam.
#include <QPointer>
#include <functional>
#include <memory>

#include "console/CheckDirectories.h"
#include "console/ConsoleState.h"
#include "console/UtilityMenus.h"
#include "console/ui/frmDirSelect.h"

class QWidget;

namespace zantrel {

class Kormet;
class MainWindowModel;
class SplashView;
class ZoneCommands;
struct MainCommands;
struct MainWindowLoad;

class UtilityCommands : public PartLists {
 public:
  // unattended: the scripted operator answers the directory chooser. exit: the Exit command,
  // for a directory check that ends the program.
  UtilityCommands(ConsoleState& state, MainWindowModel& model, ZoneCommands& zones, Kormet& kormet,
                  QWidget* window, bool unattended, std::function<void()> exit);

  void Wire(MainCommands& commands, MainWindowLoad& load, SplashView* splash);

  void PopulateBlades() override;
  void PopulateFixtureListBox() override;

 private:
  DirectoryChooser& Chooser();
  void ExitWhenEnded(bool carryOn);

  ConsoleState& state_;
  MainWindowModel& model_;
  ZoneCommands& zones_;
  Kormet& kormet_;
  QPointer<QWidget> window_;
  bool unattended_;
  std::function<void()> exit_;
  OperatorDirectoryChooser scripted_;
  DialogDirectoryChooser dialog_;
};

}  // namespace zantrel
