// Printing to the PDF printer through Qt, read back with poppler's tools.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>

#include "platform/qt/QtPrinting.h"
#include "platform/qt/TextDocument.h"
#include "platform/testing/TestPlatform.h"
#include "reports/PrintShow.h"
#include "reports/testing/RecordingViewer.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// A quarter of an inch in PDF points.
constexpr double kMargin = 18.0;

QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Lines of text with runs of blanks made one and no trailing blanks; empty lines dropped.
QStringList Lines(const QString& text) {
  QStringList out;
  for (QString line : text.split(QRegularExpression("[\\n\\f]"))) {
    line = line.simplified();
    if (!line.isEmpty()) out << line;
  }
  return out;
}

class PdfPrinter : public ::testing::Test {
 protected:
  PdfPrinter() {
    t.context.platform.printing = &printing;
    pdfFolder = t.Folder() / "pdf";
    t.Write("zantrel.ini", "PDFFolder = " + pdfFolder.string() + "\nPDFOnly = ON");
  }

  // Prints the file and returns the one PDF the job wrote.
  QString PrintToPdf(const fs::path& file) {
    print.ShowFile(file.string(), "PRINT");
    EXPECT_TRUE(t.op.Messages().empty()) << t.op.Messages()[0];
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(pdfFolder)) pdfs.push_back(entry.path());
    EXPECT_EQ(pdfs.size(), 1u);
    if (pdfs.empty()) return {};
    EXPECT_EQ(pdfs[0].filename().string(), file.filename().string() + "_260304050607.pdf");
    return QString::fromStdString(pdfs[0].string());
  }

  static int Pages(const QString& pdf) {
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(Tool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }

  // Every word lies inside the quarter-inch margins, and the text starts at the left one.
  static void ExpectMarginsHold(const QString& pdf) {
    const QString boxes = Tool("pdftotext", {"-bbox", pdf, "-"});
    const auto page =
        QRegularExpression("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"").match(boxes);
    ASSERT_TRUE(page.hasMatch());
    const double width = page.captured(1).toDouble();
    const double height = page.captured(2).toDouble();
    QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\"");
    double left = width;
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
      const auto m = it.next();
      const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
      const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
      EXPECT_GE(x0, kMargin - 0.5);
      EXPECT_GE(y0, kMargin - 0.5);
      EXPECT_LE(x1, width - kMargin + 0.5);
      EXPECT_LE(y1, height - kMargin + 0.5);
      left = std::min(left, x0);
    }
    EXPECT_GT(words, 0);
    EXPECT_NEAR(left, kMargin, 1.0);
  }

  TestPlatform t;
  QtPrinting printing;
  RecordingViewer viewer;
  PrintMod print{viewer};
  fs::path pdfFolder;
};

TEST_F(PdfPrinter, AThreePageResultComesBackLineByLineInTheViewersFont) {
  // 160 lines: more than two pages and less than three of a quarter-inch-margined A4 or Letter
  // page at the viewer's 9 points.
  std::string lines;
  QStringList expected;
  for (int i = 1; i <= 160; ++i) {
    const std::string line = "SECTION " + std::to_string(1 + i / 8) + "   LINE " +
                             std::to_string(1000 + i) + "   CHORD   45.12345   45.10000   " +
                             "0.02345  |----+--*-|";
    lines += line + "\n";
    expected << QString::fromStdString(line).simplified();
  }
  const QString pdf = PrintToPdf(t.Write("A123_CMM2_240303140509.cmm", lines));
  EXPECT_EQ(Pages(pdf), 3);
  EXPECT_EQ(Lines(Tool("pdftotext", {"-layout", pdf, "-"})).join('\n').toStdString(),
            expected.join('\n').toStdString());
  // The font embedded is the fixed-pitch one the viewer shows the text in, whatever fonts the
  // machine has.
  const QFontInfo viewerFont(ReportFont(kViewerFontName, kViewerFontSize));
  EXPECT_TRUE(viewerFont.fixedPitch());
  const QString family = viewerFont.family().remove(QRegularExpression(" \\[.*\\]$"));
  EXPECT_TRUE(Tool("pdffonts", {pdf}).contains(QString(family).remove(' ')))
      << family.toStdString() << "\n"
      << Tool("pdffonts", {pdf}).toStdString();
  ExpectMarginsHold(pdf);
}

// A combined report's deviation lines are wider than the page at the viewer's size: the printout
// is made smaller rather than breaking them, so each bar keeps its "OUT" on its line.
TEST_F(PdfPrinter, ACombinedReportsWideLinesAreNeverBroken) {
  std::string report;
  QStringList expected;
  for (int i = 1; i <= 40; ++i) {
    const std::string line =
        "SECTION " + std::to_string(i) + "   MAX THK   3.20000   3.25000   -0.05000   " +
        "TOL -0.04000 +0.04000   |------------------*---------+--------------------------------|" +
        (i % 3 == 0 ? " OUT" : " ok");
    report += line + "\r\n";
    expected << QString::fromStdString(line).simplified();
  }
  const QString pdf = PrintToPdf(t.Write("A123_CMM2_240303140509.cmb", report));
  EXPECT_EQ(Pages(pdf), 1);
  EXPECT_EQ(Lines(Tool("pdftotext", {"-layout", pdf, "-"})).join('\n').toStdString(),
            expected.join('\n').toStdString());
  ExpectMarginsHold(pdf);
  EXPECT_TRUE(t.LogHas("the widest line fits the page at"));
}

TEST_F(PdfPrinter, ARichTextHostReportPrintsFormatted) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20 "
      "{\\b DIMENSION REPORT A123}\\par\n";
  QStringList expected{"DIMENSION REPORT A123"};
  for (int i = 1; i <= 30; ++i) {
    const std::string line = "DIM " + std::to_string(i) + "\\tab NOMINAL 12.500\\tab ACTUAL 12.51" +
                             std::to_string(i % 10);
    rtf += line + "\\par\n";
    expected << QString("DIM %1 NOMINAL 12.500 ACTUAL 12.51%2").arg(i).arg(i % 10);
  }
  rtf += "}";
  const QString pdf = PrintToPdf(t.Write("A123_CMM2_240303140509.rtf", rtf));
  EXPECT_EQ(Pages(pdf), 1);
  EXPECT_EQ(Lines(Tool("pdftotext", {"-layout", pdf, "-"})).join('\n').toStdString(),
            expected.join('\n').toStdString());
  EXPECT_TRUE(Tool("pdffonts", {pdf}).contains("Bold"));
  ExpectMarginsHold(pdf);
}

}  // namespace
}  // namespace zantrel
