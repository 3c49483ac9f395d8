/*
 * PrintStatistics asks PrintTargetFor where the model's job should go, then paints the same
 * printout on the default printer, into a PDF, or both. PaintStatistics lays out landscape pages
 * in points. It writes the title and the filter text, then, when a calculation is chosen, the run
 * chart with the figures beside it on a page of its own. The capability summary table follows,
 * starting a new page, with its heading repeated, whenever a row would pass the bottom margin.
 */
#include "stats/ui/StatsPrintout.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "foundation/Debug.h"
#include "foundation/Format.h"
#include "platform/qt/QtText.h"
#include "reports/PrintShow.h"
#include "stats/StatsWindowModel.h"
#include "stats/ui/RunChartView.h"
#include "stats/ui/frmStatistics.h"

namespace zantrel::stats {

namespace {

// Page coordinates in points (1/72 inch); the quarter-inch margins of every printout.
constexpr double kMargin = 18;
constexpr double kLine = 12;
constexpr int kFontPixels = 9;

// Where each column of the summary starts, in points from the left margin.
constexpr double kColumnAt[] = {0, 110, 165, 255, 290, 350, 410, 450, 490, 550, 620, 690};

}  // namespace

bool PaintStatistics(QPagedPaintDevice& device, const StatsWindowModel& model,
                     const QString& title) {
  device.setPageOrientation(QPageLayout::Landscape);
  // The device's own margins are zero; kMargin is applied while painting, so the layout can use
  // the whole sheet.
  device.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF paper = device.pageLayout().fullRect(QPageLayout::Point);
  // Window in points and viewport in device pixels: every coordinate below is in points, whatever
  // the printer's resolution.
  painter.setWindow(0, 0, static_cast<int>(paper.width()), static_cast<int>(paper.height()));
  painter.setViewport(0, 0, device.width(), device.height());
  QFont font("DejaVu Sans");
  font.setPixelSize(kFontPixels);
  painter.setFont(font);
  const double width = paper.width() - 2 * kMargin;
  const double bottom = paper.height() - kMargin;
  double y = kMargin;

  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QPointF(kMargin, y + kLine), title);
  painter.setFont(font);
  y += kLine * 1.5;
  painter.drawText(QPointF(kMargin, y + kLine), ToQString(model.FilterText()));
  y += kLine * 1.5;

  if (model.HasCalculation()) {
    // The chart leaves 170 points at the right for the figures: the label at the left and the
    // value right-aligned within 150 points. The chart takes 80 % of the height that remains.
    const double chartWidth = width - 170;
    const QRectF chart(kMargin, y, chartWidth, (bottom - y) * 0.8);
    PaintRunChart(painter, chart, model.chart,
                  ToQString(model.section + "   " + model.calculation));
    double fy = y + kLine * 2;
    for (const auto& [label, text] : Figures(model)) {
      painter.drawText(QPointF(kMargin + chartWidth + 12, fy), ToQString(label));
      // The text rectangle starts kLine - 3 above fy, so the right-aligned value sits roughly on
      // the baseline of the label drawn at fy.
      painter.drawText(QRectF(kMargin + chartWidth + 12, fy - kLine + 3, 150, kLine),
                       Qt::AlignRight, ToQString(text));
      fy += kLine * 1.3;
    }
    // The summary always begins on a fresh page after the chart.
    device.newPage();
    y = kMargin;
  }

  // The capability summary, worst Cpk first, over as many pages as it needs.
  const auto heading = [&] {
    painter.setFont(bold);
    painter.drawText(QPointF(kMargin, y + kLine),
                     ToQString("Capability summary: " + model.part + " (worst Cpk first)"));
    y += kLine * 1.5;
    const auto& captions = SummaryColumns();
    for (size_t k = 0; k < captions.size(); ++k)
      painter.drawText(QPointF(kMargin + kColumnAt[k], y + kLine), ToQString(captions[k]));
    painter.setFont(font);
    y += kLine * 1.3;
  };
  heading();
  for (const SummaryRow& row : model.summary) {
    // A row needs kLine of height. On an A4 landscape page (595.3 points high) bottom is 577.3, so
    // a row at y = 570 would end at 582 and goes to the next page.
    if (y + kLine > bottom) {
      device.newPage();
      y = kMargin;
      heading();
    }
    const auto cells = SummaryCells(row);
    for (size_t k = 0; k < cells.size(); ++k)
      painter.drawText(QPointF(kMargin + kColumnAt[k], y + kLine), ToQString(cells[k]));
    y += kLine;
  }
  return painter.end();
}

void PrintStatistics(const StatsWindowModel& model) {
  const std::optional<PrintTarget> target = PrintTargetFor(model.JobName());
  if (!target) return;
  const QString title = ToQString("Statistics: " + model.part);
  bool ok = true;
  if (target->toPrinter) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(ToQString(model.JobName()));
    ok = PaintStatistics(printer, model, title);
  }
  if (!target->pdfPath.empty()) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(PathToQString(target->pdfPath));
    pdf.setDocName(ToQString(model.JobName()));
    pdf.setCreator("Zantrel");
    // The PDF is painted even when the printer failed, and "&& ok" keeps that failure in ok.
    ok = PaintStatistics(pdf, model, title) && ok;
    if (ok) DebugLog("frmStatistics: PDF copy " + target->pdfPath, 3);
  }
  // One message covers a failure on either device.
  if (!ok)
    DebugLog("An error occurred while trying to print.  Please contact System Administrator.", 0,
             true);
}

}  // namespace zantrel::stats
