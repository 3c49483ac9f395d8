#include "platform/qt/QtPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>

#include "platform/qt/QtText.h"
#include "platform/qt/TextDocument.h"

namespace zantrel {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kEdgePixels = 2.0;

// Lays the job's document out on the printer's pages inside the margins and paints page by
// page. Returns the pages printed, or the error.
PrintResult Render(QPrinter& printer, const PrintJob& job, const QString& target) {
  printer.setDocName(PathToQString(job.file));
  printer.setCreator("Zantrel");
  // Margins are measured from the paper's edges, whatever the printer cannot reach.
  printer.setFullPage(true);
  const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const double dpiX = printer.logicalDpiX();
  const double dpiY = printer.logicalDpiY();
  const QRectF area(job.left * dpiX / kTwipsPerInch, job.top * dpiY / kTwipsPerInch,
                    paper.width() - (job.left + job.right) * dpiX / kTwipsPerInch,
                    paper.height() - (job.top + job.bottom) * dpiY / kTwipsPerInch);
  if (area.width() <= 0 || area.height() <= 0)
    return {false, 0, "The margins leave no room on the page of " + FromQString(target) + "."};

  QTextDocument document;
  document.documentLayout()->setPaintDevice(&printer);
  const QFont font = ReportFont(job.fontName, job.fontSize);
  FillTextDocument(document, job.content, job.rich, font);
  // A report's line is never broken: deviation bars and their "OUT" stay on one line. When the
  // widest line is wider than the page, everything is printed that much smaller.
  QTextOption unwrapped = document.defaultTextOption();
  unwrapped.setWrapMode(QTextOption::NoWrap);
  document.setDefaultTextOption(unwrapped);
  document.setPageSize(area.size());
  const double widest = document.idealWidth();
  const double scale = widest > area.width() ? area.width() / widest : 1.0;
  const QSizeF page = area.size() / scale;
  document.setPageSize(page);

  QPainter painter;
  if (!painter.begin(&printer))
    return {false, 0, "Printing on " + FromQString(target) + " cannot start."};
  const int pages = document.pageCount();
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  for (int n = 0; n < pages; ++n) {
    if (n > 0 && !printer.newPage()) {
      painter.end();
      return {
          false, n,
          "Printing on " + FromQString(target) + " stopped at page " + std::to_string(n + 1) + "."};
    }
    painter.save();
    // A line moved to the next page may start a rounding step above it: it must not show here.
    const QRectF clip(0, n * page.height(), page.width(), page.height() - kEdgePixels / scale);
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.translate(0, -clip.top());
    painter.setClipRect(clip);
    context.clip = clip;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  if (!painter.end())
    return {false, pages, "Printing on " + FromQString(target) + " did not finish."};
  return {true, pages, "", font.pointSizeF() * scale};
}

}  // namespace

std::vector<std::string> QtPrinting::Printers() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(FromQString(name));
  return names;
}

std::string QtPrinting::DefaultPrinter() {
  return FromQString(QPrinterInfo::defaultPrinterName());
}

PrintResult QtPrinting::Print(const PrintJob& job) {
  PrintResult result{true, 0, ""};
  if (job.toPrinter) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return {false, 0, "No printer is installed."};
    QPrinter printer(info, QPrinter::HighResolution);
    result = Render(printer, job, info.printerName());
  }
  if (!job.pdfPath.empty()) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(PathToQString(job.pdfPath));
    const PrintResult written = Render(pdf, job, PathToQString(job.pdfPath));
    if (!written.ok) {
      result.error += (result.error.empty() ? "" : " ") + written.error;
      result.ok = false;
    }
    if (!job.toPrinter) {
      result.pages = written.pages;
      result.fontSize = written.fontSize;
    }
  }
  return result;
}

}  // namespace zantrel
