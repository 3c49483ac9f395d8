#pragma once
// The plot window: one section at a time with the section list beside it, the wheel zooms,
// dragging pans, the magnification can be changed, Print prints every section.
#include <QDialog>
#include <QWidget>
#include <memory>

#include "reports/PlotWindowModel.h"

class QListWidget;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace zantrel {

// The page of the current section, fitted into the widget, then zoomed and panned.
class PlotCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PlotCanvas(QWidget* parent = nullptr);
  void SetPage(const PlotPage* page);
  double Zoom() const { return zoom_; }
  QPointF Pan() const { return pan_; }
  void ResetView();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  double FitPxPerMm() const;
  QPointF Origin() const;

  const PlotPage* page_ = nullptr;
  double zoom_ = 1;
  QPointF pan_;  // pixels
  QPointF dragFrom_;
};

class frmPlot : public QDialog {
  Q_OBJECT
 public:
  frmPlot(const std::string& report, PlotOutput& output, QWidget* parent = nullptr);
  // Shows the window until the operator closes it.
  void ShowModal();
  PlotWindowModel& Model() { return model_; }

 private:
  void ShowSection();

  PlotWindowModel model_;
  PlotOutput& output_;
  QListWidget* lstSections;
  PlotCanvas* picPlot;
  QDoubleSpinBox* txtMagnification;
  QLabel* lblProblem;
  QPushButton* cmdPrint;
  QPushButton* cmdClose;
};

}  // namespace zantrel
