/*
 * Paints plot pages with Qt and sends them to the default printer, a PDF file, or both. Page
 * geometry is in millimetres. Every paint call takes a pixels-per-millimetre factor and an origin,
 * so the same page data paints at printer or PDF resolution. PaintView draws one view in this
 * order: frame, clipped lines, whiskers, measured dots, non-overlapping value labels, then the
 * unclipped title. Print paints the printer first and the PDF second, merging their errors into
 * one result.
 */
#include "reports/ui/PlotPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <vector>

#include "platform/qt/QtText.h"

namespace zantrel {

namespace {

// Pen widths are in millimetres and are multiplied by pxPerMm, so they keep their physical size at
// any resolution.
constexpr double kLineMm = 0.18;
constexpr double kWhiskerMm = 0.22;
constexpr double kDotMm = 0.3;
// At 1200 dpi, pxPerMm is 1200 / 25.4, about 47.24.
constexpr int kPdfDpi = 1200;

QColor Colour(PlotColour c) {
  return QColor(c.r, c.g, c.b);
}

QFont Font(double sizePt, bool bold, bool fixed) {
  QFont font(fixed ? "DejaVu Sans Mono" : "DejaVu Sans");
  if (fixed) font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(sizePt);
  font.setBold(bold);
  return font;
}

void PaintView(QPainter& p, const PlotView& v, double pxPerMm, QPointF origin) {
  const QRectF frame(origin.x() + v.frame.x * pxPerMm, origin.y() + v.frame.y * pxPerMm,
                     v.frame.w * pxPerMm, v.frame.h * pxPerMm);
  p.save();
  p.setPen(QPen(QColor(160, 160, 160), kLineMm * pxPerMm));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  p.setClipRect(frame);
  // Equal scales, the window centred in the frame, y upwards.
  const double scale = std::min(v.frame.w / v.window.w, v.frame.h / v.window.h) * pxPerMm;
  const double cx = v.window.x + v.window.w / 2, cy = v.window.y + v.window.h / 2;
  const QPointF centre = frame.center();
  auto map = [&](P2 q) {
    // y is subtracted because device y grows downwards.
    return QPointF(centre.x() + (q.x - cx) * scale, centre.y() - (q.y - cy) * scale);
  };
  for (const PlotLine& line : v.lines) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(line.points.size()));
    for (P2 q : line.points) polygon << map(q);
    p.setPen(QPen(Colour(line.colour), kLineMm * pxPerMm));
    if (line.closed)
      p.drawPolygon(polygon);
    else
      p.drawPolyline(polygon);
  }
  QVector<QLineF> lines;
  lines.reserve(static_cast<int>(v.whiskers.size()));
  // Two passes let each colour use one pen and one drawLines call; outside whiskers are drawn
  // second, on top.
  for (bool outside : {false, true}) {
    lines.clear();
    for (const PlotWhisker& w : v.whiskers)
      if (w.outside == outside) lines << QLineF(map(w.from), map(w.to));
    p.setPen(QPen(Colour(outside ? kOutsideColour : kInsideColour), kWhiskerMm * pxPerMm));
    p.drawLines(lines);
  }
  QPolygonF dots;
  dots.reserve(static_cast<int>(v.measured.size()));
  for (P2 q : v.measured) dots << map(q);
  // A pen twice kDotMm wide with a round cap turns each point into a round dot of that diameter.
  p.setPen(QPen(Colour(kMeasuredColour), 2 * kDotMm * pxPerMm, Qt::SolidLine, Qt::RoundCap));
  p.drawPoints(dots);
  p.setFont(Font(7, true, false));
  // Metrics are bound to the device so text widths come out in device pixels, matching the mapped
  // coordinates.
  const QFontMetricsF metrics(p.font(), p.device());
  std::vector<QRectF> placed;
  for (const PlotLabel& label : v.labels) {
    // Beside the whisker's tip, inside the frame, towards the frame's middle.
    const QString text = ToQString(label.text);
    const double width = metrics.horizontalAdvance(text), gap = 1.2 * pxPerMm;
    QPointF at = map(label.at);
    at.setX(std::clamp(at.x(), frame.left() + width + 2 * gap, frame.right() - width - 2 * gap));
    at.setY(std::clamp(at.y(), frame.top() + 6 * gap, frame.bottom() - gap));
    // Right of centre, the text goes left of the point; otherwise it goes right, so labels extend
    // towards the middle.
    const double x = at.x() > frame.center().x() ? at.x() - gap - width : at.x() + gap;
    // On a light box, so the value reads over dense whiskers of its own colour, and below a
    // label it would cover (the two sides' largest deviations often lie close together).
    QRectF box(x - 0.4 * gap, at.y() - gap - metrics.ascent() - 0.2 * gap, width + 0.8 * gap,
               metrics.height() + 0.4 * gap);
    // Moving a box down can create an overlap with a box already passed, so the scan repeats until
    // a full pass moves nothing. Because boxes only move down, it ends below every overlapping
    // box.
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRectF& other : placed)
        if (box.intersects(other)) {
          box.moveTop(other.bottom() + 0.2 * gap);
          moved = true;
        }
    }
    placed.push_back(box);
    p.fillRect(box, QColor(255, 255, 255, 220));
    p.setPen(Colour(label.colour));
    p.drawText(QPointF(x, box.top() + 0.2 * gap + metrics.ascent()), text);
  }
  // Clipping is switched off so the title can sit on the frame edge.
  p.setClipping(false);
  p.setPen(Colour(kTextColour));
  p.setFont(Font(7.5, false, false));
  p.drawText(
      QRectF(frame.left() + pxPerMm, frame.top() + 0.8 * pxPerMm, frame.width(), 4 * pxPerMm),
      Qt::AlignLeft | Qt::AlignTop, ToQString(v.title));
  p.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const PlotPage& page, double pxPerMm, QPointF origin) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PlotView& v : page.views) PaintView(painter, v, pxPerMm, origin);
  for (const PlotText& t : page.texts) {
    painter.setFont(Font(t.sizePt, t.bold, t.fixed));
    painter.setPen(Colour(t.colour));
    const QRectF box(origin.x() + t.x * pxPerMm, origin.y() + t.y * pxPerMm,
                     (kPageWidthMm - t.x) * pxPerMm, t.sizePt * 0.6 * pxPerMm);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, ToQString(t.text));
  }
  painter.restore();
}

namespace {

// Paints the pages onto the device; the number painted, or the error.
PrintResult PaintAll(QPaintDevice& device, const std::vector<PlotPage>& pages, double pxPerMm,
                     const std::function<bool()>& newPage, const std::string& target) {
  QPainter painter;
  if (!painter.begin(&device)) return {false, 0, "Plotting on " + target + " cannot start."};
  int painted = 0;
  for (const PlotPage& page : pages) {
    // newPage is called only before the second and later pages; if it fails, the result carries
    // the number already painted.
    if (painted > 0 && !newPage()) {
      painter.end();
      return {false, painted,
              "Plotting on " + target + " stopped at page " + std::to_string(painted + 1) + "."};
    }
    PaintPage(painter, page, pxPerMm);
    ++painted;
  }
  if (!painter.end()) return {false, painted, "Plotting on " + target + " did not finish."};
  return {true, painted, ""};
}

}  // namespace

PrintResult QtPlotOutput::Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) {
  PrintResult result{true, 0, ""};
  // With no pages, the result is success with 0 pages, and no printer or file is opened.
  if (pages.empty()) return result;
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  if (job.toPrinter) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return {false, 0, "No printer is installed."};
    // Full-page mode with zero margins makes the millimetre coordinates measure from the paper's
    // corner. resolution() / 25.4 turns dots per inch into pixels per millimetre.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(PathToQString(job.name));
    printer.setFullPage(true);
    printer.setPageLayout(a4);
    result = PaintAll(
        printer, pages, printer.resolution() / 25.4, [&printer] { return printer.newPage(); },
        FromQString(info.printerName()));
  }
  if (!job.pdfPath.empty()) {
    QPdfWriter pdf(PathToQString(job.pdfPath));
    pdf.setCreator("Zantrel");
    pdf.setTitle(PathToQString(job.name));
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(a4);
    const PrintResult written = PaintAll(
        pdf, pages, kPdfDpi / 25.4, [&pdf] { return pdf.newPage(); }, job.pdfPath);
    // PDF errors are appended after any printer error, and either failure makes the whole result
    // fail.
    if (!written.ok) {
      result.error += (result.error.empty() ? "" : " ") + written.error;
      result.ok = false;
    }
    // When printing, the page count stays the printer's; otherwise it is the PDF's.
    if (!job.toPrinter) result.pages = written.pages;
  }
  return result;
}

}  // namespace zantrel
