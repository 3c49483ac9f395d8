/*
 * PaintRunChart draws one RunChart with a single QPainter inside a given rectangle, so the screen
 * and the printout share one layout. It draws the title row first, then a plot box inset for value
 * labels on the left and limit labels on the right. Inside the box come five gridlines with
 * values, the limit and nominal steps, the values, the moving mean and the out-of-tolerance
 * circles, with the first and last times and the count below and a legend above. RunChartView
 * keeps a pointer to a chart it does not own, plus a title, both set by SetChart, and its
 * paintEvent hands them to PaintRunChart. The painter's state is saved and restored around the
 * painting, so a caller's pen, font and clip survive it.
 */
#include "stats/ui/RunChartView.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <unordered_set>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel::stats {

namespace {

const QColor kValueColor(40, 80, 160);
const QColor kMeanColor(230, 140, 0);
const QColor kLimitColor(200, 30, 30);
const QColor kNominalColor(30, 140, 60);

// The number of decimals follows the size of the span: 3 minus floor(log10(span)), kept within 0
// to 6. A span of 0.05 gives floor(-1.30) = -2 and so 5 decimals, a span of 250 gives 1 decimal,
// and a span of zero or less gives 4.
QString Number(double value, double span) {
  const int decimals =
      span <= 0 ? 4 : std::clamp(3 - static_cast<int>(std::floor(std::log10(span))), 0, 6);
  return QString::number(value, 'f', decimals);
}

}  // namespace

void PaintRunChart(QPainter& painter, const QRectF& area, const RunChart& chart,
                   const QString& title) {
  painter.save();
  painter.fillRect(area, Qt::white);
  const QFontMetricsF metrics(painter.font());
  const double line = metrics.height();
  // The left edge leaves room for the widest expected label ("-0000.0000") plus 8, and the top
  // leaves room for the title. Only the top-left corner is set here; box sets its right and bottom
  // edges.
  const QRectF plot(area.left() + metrics.horizontalAdvance("-0000.0000") + 8,
                    area.top() + line * 1.6, 0, 0);
  QRectF box = plot;
  box.setRight(area.right() - metrics.horizontalAdvance("USL") - 12);
  box.setBottom(area.bottom() - line * 2.4);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.4),
                   Qt::AlignHCenter | Qt::AlignVCenter, title);
  // When the area leaves less than 20 by 20 for the box, only the title is drawn.
  if (box.width() < 20 || box.height() < 20) {
    painter.restore();
    return;
  }
  painter.setPen(QPen(Qt::gray, 0));
  painter.drawRect(box);
  const size_t n = chart.Count();
  if (n == 0) {
    painter.drawText(box, Qt::AlignCenter, ToQString(Translate("No values under these filters.")));
    painter.restore();
    return;
  }
  const double span = chart.yMax - chart.yMin;
  const double xSpan = n > 1 ? static_cast<double>(n - 1) : 1.0;
  // A little room at both ends, so the first and last marks show whole.
  const double pad = std::min(8.0, box.width() * 0.02);
  // Maps a value's index to a horizontal position between the padded ends. With n = 5, index 2 is
  // 2/4 of the way across, and a lone value sits in the middle (0.5).
  const auto X = [&](double x) {
    return box.left() + pad + (n > 1 ? x / xSpan : 0.5) * (box.width() - 2 * pad);
  };
  // Maps yMin to the box's bottom edge and yMax to its top edge.
  const auto Y = [&](double y) { return box.bottom() - (y - chart.yMin) / span * box.height(); };

  // Value axis: five labels.
  painter.setPen(Qt::black);
  // Gridlines at yMin and at each quarter of the span up to yMax, each labelled right-aligned in
  // the strip left of the box.
  for (int k = 0; k <= 4; ++k) {
    const double value = chart.yMin + span * k / 4;
    const double y = Y(value);
    painter.setPen(QPen(QColor(230, 230, 230), 0));
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y - line / 2, box.left() - area.left() - 4, line),
                     Qt::AlignRight | Qt::AlignVCenter, Number(value, span));
  }
  // Time axis: the first and last measurement, and the count.
  const double below = box.bottom() + 2;
  painter.drawText(QRectF(box.left(), below, box.width(), line), Qt::AlignLeft,
                   QString::fromStdString(chart.firstMeasured));
  painter.drawText(QRectF(box.left(), below, box.width(), line), Qt::AlignRight,
                   QString::fromStdString(chart.lastMeasured));
  painter.drawText(QRectF(box.left(), below + line, box.width(), line), Qt::AlignHCenter,
                   QString("%1 values in time order").arg(n));

  // Clipping to the box plus one pixel keeps lines that lie on the border but cuts everything
  // beyond it. Antialiasing is off so the horizontal step lines stay sharp.
  painter.setClipRect(box.adjusted(-1, -1, 1, 1));
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Each LimitStep is a level held from index from to index to. A step that starts at the first
  // value reaches the box's left edge, and one that ends at the last value (to + 1 == n) reaches
  // the right edge, so the limits also cover the padding. The label goes outside the box at the
  // height of the last step, which is why clipping is lifted while it is drawn.
  const auto steps = [&](const std::vector<LimitStep>& list, const QColor& color,
                         Qt::PenStyle style, const QString& label) {
    painter.setPen(QPen(color, 1.5, style));
    for (const LimitStep& s : list) {
      const double x0 = s.from == 0 ? box.left() : X(s.from);
      const double x1 = s.to + 1 == n ? box.right() : X(s.to);
      painter.drawLine(QPointF(x0, Y(s.y)), QPointF(x1, Y(s.y)));
    }
    if (!list.empty()) {
      painter.setClipping(false);
      painter.drawText(QPointF(box.right() + 4, Y(list.back().y) + line / 3), label);
      painter.setClipping(true);
    }
  };
  steps(chart.upper, kLimitColor, Qt::DashLine, "USL");
  steps(chart.lower, kLimitColor, Qt::DashLine, "LSL");
  steps(chart.nominal, kNominalColor, Qt::SolidLine, "Nom");

  // Polyline is given the box's width in whole pixels, at least 1, as its column count.
  const int columns = std::max(1, static_cast<int>(box.width()));
  const auto draw = [&](const std::vector<std::vector<ChartPoint>>& lines, const QPen& pen) {
    painter.setPen(pen);
    for (const auto& points : lines) {
      QPolygonF polygon;
      polygon.reserve(static_cast<qsizetype>(points.size()));
      for (const ChartPoint& p : points) polygon << QPointF(X(p.x), Y(p.y));
      // A line of a single point is drawn as a point, so an isolated value still shows.
      if (polygon.size() == 1)
        painter.drawPoint(polygon[0]);
      else
        painter.drawPolyline(polygon);
    }
  };
  draw(Polyline(chart.y, columns), QPen(kValueColor, 1));
  // Round 4-pixel marks are drawn only up to 200 values; beyond that they would run together.
  if (n <= 200) {
    painter.setPen(QPen(kValueColor, 4, Qt::SolidLine, Qt::RoundCap));
    for (size_t i = 0; i < n; ++i) painter.drawPoint(QPointF(X(i), Y(chart.y[i])));
  }
  draw(Polyline(chart.movingMean, columns), QPen(kMeanColor, 2));
  // Out-of-tolerance points: one mark per pixel is enough.
  painter.setPen(QPen(kLimitColor, 1.5));
  std::unordered_set<long long> marked;
  for (size_t at : chart.outOfTolerance) {
    const QPointF p(X(at), Y(chart.y[at]));
    // The key joins the rounded pixel x and y, for example (120, 45) gives 12000045, so two points
    // on the same pixel share a key and get only one circle.
    const long long key = std::llround(p.x()) * 100000 + std::llround(p.y());
    if (!marked.insert(key).second) continue;
    painter.drawEllipse(p, 4, 4);
  }
  painter.setClipping(false);
  // The legend.
  const QString legend = QString("moving mean of %1").arg(chart.window);
  painter.setPen(QPen(kMeanColor, 2));
  const double legendY = area.top() + line * 1.2;
  painter.drawLine(QPointF(box.right() - 150, legendY), QPointF(box.right() - 130, legendY));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(box.right() - 126, legendY + line / 3), legend);
  painter.restore();
}

// The widget can be opaque because both PaintRunChart and the empty branch fill the whole
// rectangle white, so Qt need not clear the background first.
RunChartView::RunChartView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(480, 300);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the pointer is kept, so the chart must outlive the view or be replaced first. update()
// schedules the repaint.
void RunChartView::SetChart(const RunChart* chart, const QString& title) {
  chart_ = chart;
  title_ = title;
  update();
}

void RunChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!chart_) {
    painter.fillRect(rect(), Qt::white);
    painter.drawText(rect(), Qt::AlignCenter,
                     ToQString(Translate("Choose a section and a calculation.")));
    return;
  }
  PaintRunChart(painter, QRectF(rect()), *chart_, title_);
}

}  // namespace zantrel::stats
