#pragma once
// The inspection options window: a view over InspOptionsModel. It shows the model, copies the
// operator's ticks, choices and typing into it and forwards clicks to InspOpt.
#include <QWidget>
#include <array>

#include "workflow/InspOpt.h"
#include "workflow/InspOptionsModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zantrel {

class frmInspOpt : public QWidget {
  Q_OBJECT
 public:
  frmInspOpt(InspOptionsModel& model, InspOpt& handlers, QWidget* parent = nullptr);
  ~frmInspOpt() override;

  // Copies the model into the widgets, captions translated (the zone summaries as they are).
  void Refresh();
  // Puts the keyboard focus on the control of that name, its text selected; false when the
  // window has no such visible control.
  bool Focus(const Control& control);

 protected:
  // The title bar's close button and Escape are the window's Exit.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct ZoneWidgets {
    QLabel* lblz = nullptr;
    QLabel* LblSetZ = nullptr;
    QLabel* lblSet = nullptr;
    QWidget* framFeatSel = nullptr;
    std::array<QCheckBox*, kFeatureColumns + 1> chkFeat{};
    QWidget* framSec = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* optCust = nullptr;
    QWidget* framRpt = nullptr;
    QRadioButton* optPrintOn = nullptr;
    QRadioButton* optPrintOOT = nullptr;
    QRadioButton* optPrintOff = nullptr;
    QCheckBox* chkPlot = nullptr;
    QCheckBox* chkSaveDP = nullptr;
    QLineEdit* txtPcnt = nullptr;
    QPushButton* cmdMBR = nullptr;
    QComboBox* cmbSN = nullptr;
    QWidget* column = nullptr;  // the zone's whole options column
  };

  QWidget* BuildFeatures();
  QWidget* BuildZoneTable();
  QWidget* BuildShared();
  void ShowList(QComboBox* box, const Control& control);
  void ShowWindow(bool shown);
  void TabInVisualOrder();

  InspOptionsModel& model_;
  InspOpt& handlers_;
  std::array<ZoneWidgets, kZones + 1> zones_;
  QGroupBox* framFeatSel0_ = nullptr;
  std::array<QLabel*, kFeatureColumns + 1> lbl_{};
  std::array<QLabel*, kZones + 1> featureZone_{};
  QWidget* framSec0_ = nullptr;
  QWidget* framRpt0_ = nullptr;
  QLabel* framPcnt_ = nullptr;
  QLabel* framMBR_ = nullptr;
  QLabel* framKey_ = nullptr;
  QGroupBox* framStat_ = nullptr;
  std::array<QLabel*, kStatFields + 1> lblStat_{};
  std::array<QComboBox*, kStatFields + 1> cmbStat_{};
  QGroupBox* framLot_ = nullptr;
  QCheckBox* chkLotPlot_ = nullptr;
  QLineEdit* txtLotNo_ = nullptr;
  QLineEdit* txtLotSize_ = nullptr;
  QLineEdit* txtLot1_ = nullptr;
  QLineEdit* txtLot2_ = nullptr;
  QPushButton* cmdMeasure_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  bool syncing_ = false;
  bool placed_ = false;
};

}  // namespace zantrel
