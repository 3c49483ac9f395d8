/*
 * Builds the section plot dialog and the canvas that draws one plot page. The dialog lists the
 * model's sections, colouring red those the model reports out; a row change or a magnification
 * change goes to the model first, then ShowSection passes the model's current page to the canvas.
 * The canvas keeps only a page pointer, a zoom factor and a pixel pan, and every paint fits the
 * page into the widget, scales it by the zoom and shifts it by the pan. Print hands the model the
 * output given at construction, and ShowModal runs the dialog in its own event loop.
 */
#include "reports/ui/frmPlot.h"

#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"
#include "reports/ui/OwnModalLoop.h"
#include "reports/ui/PlotPainter.h"

namespace zantrel {

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("picPlot");
  setMinimumSize(420, 560);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void PlotCanvas::SetPage(const PlotPage* page) {
  page_ = page;
  update();
}

void PlotCanvas::ResetView() {
  zoom_ = 1;
  pan_ = {};
  update();
}

double PlotCanvas::FitPxPerMm() const {
  // The smaller of the two ratios keeps the whole page inside the widget at zoom 1; the other axis
  // is left with spare room, which Origin splits evenly on both sides.
  return std::min(width() / kPageWidthMm, height() / kPageHeightMm);
}

QPointF PlotCanvas::Origin() const {
  const double px = FitPxPerMm() * zoom_;
  // The page scaled by the zoom is centred in the widget, then shifted by the pan, so at zoom 1
  // with no pan the page sits centred and fully visible.
  return QPointF((width() - kPageWidthMm * px) / 2, (height() - kPageHeightMm * px) / 2) + pan_;
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  // Until SetPage gives a page, only the white background fills the widget.
  if (!page_) return;
  QPainter painter(this);
  PaintPage(painter, *page_, FitPxPerMm() * zoom_, Origin());
}

void PlotCanvas::wheelEvent(QWheelEvent* event) {
  // The point under the mouse stays where it is.
  const double factor = std::pow(1.25, event->angleDelta().y() / 120.0);
  // One wheel notch (120) multiplies the zoom by 1.25 and one notch back by 0.8; the clamp keeps
  // it between half and 64 times the fitted size.
  const double zoom = std::clamp(zoom_ * factor, 0.5, 64.0);
  const QPointF at = event->position();
  // The page position in millimetres under the cursor, taken at the old zoom; zoom_ must change
  // only after this, since Origin and the scale both read it.
  const QPointF before = (at - Origin()) / (FitPxPerMm() * zoom_);
  zoom_ = zoom;
  // Origin now reflects the new zoom; the pan absorbs whatever difference would move that
  // millimetre point away from the cursor.
  pan_ += at - (Origin() + before * FitPxPerMm() * zoom_);
  update();
  event->accept();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
  // Any button press records the start, but only a left-button move pans.
  dragFrom_ = event->position();
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Restarting from each move's position adds up the small steps, so the pan follows the mouse
  // without drift.
  pan_ += event->position() - dragFrom_;
  dragFrom_ = event->position();
  update();
}

frmPlot::frmPlot(const std::string& report, PlotOutput& output, QWidget* parent)
    : QDialog(parent), model_(report), output_(output) {
  setObjectName("frmPlot");
  setWindowTitle(ToQString(Translate("Section Plot")) + " - " + PathToQString(report));
  auto* layout = new QVBoxLayout(this);
  lblProblem = new QLabel(this);
  lblProblem->setObjectName("lblProblem");
  lblProblem->setStyleSheet("color: #dc0000");
  layout->addWidget(lblProblem);
  auto* middle = new QHBoxLayout;
  lstSections = new QListWidget(this);
  lstSections->setObjectName("lstSections");
  lstSections->setMaximumWidth(140);
  for (size_t k = 0; k < model_.Sections().size(); ++k) {
    auto* item = new QListWidgetItem(ToQString(model_.Sections()[k]), lstSections);
    // Sections the model reports out are coloured red in the list.
    if (model_.SectionOut(k)) item->setForeground(QColor(220, 0, 0));
  }
  middle->addWidget(lstSections);
  picPlot = new PlotCanvas(this);
  middle->addWidget(picPlot, 1);
  layout->addLayout(middle, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(ToQString(Translate("Magnification (0: automatic)")), this));
  txtMagnification = new QDoubleSpinBox(this);
  txtMagnification->setObjectName("txtMagnification");
  // At 0 the box shows the special text instead of a number, meaning automatic magnification.
  txtMagnification->setRange(0, 100000);
  txtMagnification->setDecimals(1);
  txtMagnification->setSpecialValueText(ToQString(Translate("Automatic")));
  buttons->addWidget(txtMagnification);
  buttons->addStretch(1);
  cmdPrint = new QPushButton(ToQString(Translate("Print")), this);
  cmdPrint->setObjectName("cmdPrint");
  cmdClose = new QPushButton(ToQString(Translate("Close")), this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  resize(820, 900);

  const std::string problem = model_.Problem();
  lblProblem->setText(ToQString(problem));
  lblProblem->setVisible(!problem.empty());
  // Printing is allowed only when the model reports no problem.
  cmdPrint->setEnabled(problem.empty());
  connect(lstSections, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    model_.Select(static_cast<size_t>(row));
    ShowSection();
  });
  connect(txtMagnification, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    model_.SetMagnification(value);
    ShowSection();
  });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { model_.Print(output_); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  // Selecting row 0 emits currentRowChanged, which selects the section in the model and shows it.
  if (lstSections->count() > 0) lstSections->setCurrentRow(0);
  // Also covers an empty list, where no row signal fires.
  ShowSection();
}

void frmPlot::ShowSection() {
  // The canvas keeps only this pointer, so it depends on the model keeping the page alive until
  // the next call.
  picPlot->SetPage(model_.Page());
}

void frmPlot::ShowModal() {
  // It may open from inside the report viewer's loop.
  ShowInOwnLoop(*this);
}

}  // namespace zantrel
