#pragma once
// The console's main window: a view over MainWindowModel. It shows the model, copies the
// operator's choices into it and forwards every event to the logic commands.
#include <QMainWindow>
#include <array>
#include <map>

#include "console/ConsoleState.h"
#include "workflow/MainCommands.h"
#include "workflow/MainWindowModel.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zantrel {

class AnalysisProgress;
class BarCodeScan;
class CheckTimer;
class ExitCommand;
class LanguageTable;
class RestartTimer;
class StatusLine;
class ZoneCommands;

class frmMain : public QMainWindow, public MainWindowObserver {
  Q_OBJECT
 public:
  frmMain(MainWindowModel& model, ZoneCommands& zones, ConsoleState& state, LanguageTable* language,
          QWidget* parent = nullptr);
  ~frmMain() override;

  // What the buttons and menu items forward to; set before the window is used.
  MainCommands commands;
  void SetExit(ExitCommand* exit) { exit_ = exit; }
  void SetBarCode(BarCodeScan* scan) { barCode_ = scan; }
  void SetTimers(CheckTimer* check, RestartTimer* restart);
  void SetLanguageTable(LanguageTable* language) { language_ = language; }
  // The status line shows the analyses and the last print from now on.
  void SetAnalysisProgress(AnalysisProgress* progress);

  // Checks the language item of the language number (English for any other).
  void CheckLanguage(int language);
  // Passes every caption and tip through the language table.
  void Repaint();
  // Applies the model's window state and shows the window.
  void ShowForRun();
  // Closes the console's windows and ends the event loop (the last step of Exit).
  void UnloadAll();

  QAction* LanguageItem(int language) const;
  QMenu* PopupMenuWidget() const { return mnugo_; }

  // MainWindowObserver
  void ControlChanged(const Control& control) override;
  void WindowChanged() override;
  void PopupMenu() override;
  void Focus(const Control& control) override;

  // Menu items: each forwards to its command.
  void mnuCopy_Click();
  void mnuClear_Click();
  void mnuCamberixStart_Click();
  void mnuBlade_Click();
  void mnuReprint_Click();
  void mnuPlot_Click();
  void mnuReprintPlot_Click();
  void mnuStatistics_Click();
  void mnuProbeCal_Click();
  void mnuUpdate_Click();
  void mnuSettings_Click();
  void mnuMakePart_Click();
  void mnuConvertPTS_Click();
  void mnuAssoc_Click();
  void mnuReset_Click();
  void mnuProgHelp_Click();
  void mnuRunKormetProg_Click();
  void mnuHelp_Click();
  void mnuExit_Click();
  void ChooseLanguage(int language);
  // Buttons and pictures.
  void cmdGo_Click();
  void cmdExit_Click();
  void pBkgnd_Click();
  void Image1_Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ZoneWidgets {
    QGroupBox* frame = nullptr;
    QComboBox* cmbFixture = nullptr;
    QLabel* lblFix = nullptr;
    QComboBox* comboBlade = nullptr;
    QLabel* lblPart = nullptr;
    QComboBox* cmbOp = nullptr;
    QLabel* lblOp = nullptr;
    QComboBox* cmb_zephsn = nullptr;
    QLabel* lbl_zephsn = nullptr;
  };

  QWidget* BuildZone(int zone);
  QWidget* BuildSingleZoneFields();
  QLayout* BuildLogo();
  QWidget* BuildBottom();
  void BuildMenu();
  QAction* AddItem(QMenu* menu, Control& control, void (frmMain::*handler)());
  QMenu* AddMenu(QMenu* menu, Control& control);
  QComboBox* List(Control& control, bool editable);
  QLabel* Caption(Control& control);
  void Bind(QWidget* widget, Control& control);
  void Show(const Control& control);
  void ShowAll();
  QString Caption(const Control& control) const;
  void ListChosen(Control& control, QComboBox* box, int zone);
  void ScaleFonts();

  MainWindowModel& model_;
  ZoneCommands& zones_;
  ConsoleState& state_;
  LanguageTable* language_;
  ExitCommand* exit_ = nullptr;
  BarCodeScan* barCode_ = nullptr;
  CheckTimer* checkTimer_ = nullptr;
  RestartTimer* restartTimer_ = nullptr;
  bool shown_ = false;
  bool syncing_ = false;

  std::array<ZoneWidgets, kZones + 1> zoneWidgets_;
  QWidget* singleZoneFields_ = nullptr;
  QPlainTextEdit* barCodeBox_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  QLabel* logo_ = nullptr;
  QMenu* mnugo_ = nullptr;
  QTimer* checkTimerWidget_ = nullptr;
  QTimer* restartTimerWidget_ = nullptr;
  std::map<std::string, QObject*> widgets_;  // by the control's name
  std::map<QObject*, Control*> controls_;    // and back
  std::map<std::string, QMenu*> subMenus_;   // menu entries that open a sub-menu
  int baseFontSize_ = 0;
  int fontSize_ = 0;
  QComboBox* changedBox_ = nullptr;  // changed, its activation still to come
};

}  // namespace zantrel
