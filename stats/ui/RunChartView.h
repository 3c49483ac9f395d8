#pragma once
// Paints a run chart: the values as a line, out-of-tolerance points marked in red, the nominal
// and the tolerance limits, the moving mean, and the axes. The same painting serves the screen
// and the printed page.
#include <QWidget>

#include "stats/RunChart.h"

namespace zantrel::stats {

// Paints the chart into the rectangle (axes and labels inside it).
void PaintRunChart(QPainter& painter, const QRectF& area, const RunChart& chart,
                   const QString& title);

class RunChartView : public QWidget {
  Q_OBJECT
 public:
  explicit RunChartView(QWidget* parent = nullptr);
  void SetChart(const RunChart* chart, const QString& title);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const RunChart* chart_ = nullptr;
  QString title_;
};

}  // namespace zantrel::stats
