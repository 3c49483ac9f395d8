// Section plots of the demo parts: the analysis stand-in's results and the plot's deviations
// agree, and the plot file read back as a PDF.
#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/Format.h"
#include "platform/testing/TestPlatform.h"
#include "reports/PlotModel.h"
#include "reports/Reporting.h"
#include "reports/ui/PlotPainter.h"
#include "sim/camberix/Camberix.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// A demo part with its nominal and tolerance file names, both found under demo/blades/<part> in
// the source tree.
struct DemoPart {
  const char* part;
  const char* nominal;
  const char* tolerance;
};
const DemoPart kDemoParts[] = {{"Demo", "Demo.nom", "Demo.tol"},
                               {"DemoUA", "DemoUA.ua", "DemoUA.te"},
                               {"DemoRotor", "DemoRotor.nom", "DemoRotor.tol"}};

// ZANTREL_SOURCE_DIR is a build-time macro, so the demo files are read in place from the sources.
std::string DemoFile(const DemoPart& p, const char* name) {
  return std::string(ZANTREL_SOURCE_DIR) + "/demo/blades/" + p.part + "/" + name;
}

// A measured report of every nominal section: shifted, and bent in and out along the profile
// by up to 0.004 (the demo's contour band is 0.003), as the console writes it.
std::string WriteReport(const DemoPart& p, const fs::path& folder) {
  std::string error;
  // If the nominal cannot be read, the test fails, but a header with NUM_SECT 0 is still written
  // and returned.
  const auto nominal = ReadNominal(DemoFile(p, p.nominal), error);
  EXPECT_TRUE(nominal) << error;
  const std::string report = (folder / (std::string(p.part) + "_cmm_261213_101500.rpt")).string();
  std::ofstream out(report, std::ios::binary);
  out << "FLAVOR none\r\nPART " << p.part << "\r\nDATE 12/13/26 10:15:00\r\nNOMINAL "
      << DemoFile(p, p.nominal) << "\r\nTOLERANCE " << DemoFile(p, p.tolerance)
      << "\r\nRADIUS 0.00000\r\nTEXT SERNO=SN_4711\r\nTEXT OPERATION=Final_Inspection\r\n"
      << "OVERRIDE CALCS 4\r\nCCMIN\r\nLEMIN\r\nTEMIN\r\nNUMOUTTOL\r\nAUTOPRINT ON\r\n"
      << "SAVEDP OFF\r\nNUM_SECT " << (nominal ? nominal->sections.size() : 0) << "\r\n";
  if (!nominal) return report;
  for (const NominalSection& s : nominal->sections) {
    const size_t n = s.points.size();
    out << "SECTION " << s.label << " " << n << "\r\n";
    for (size_t k = 0; k < n; ++k) {
      // Neighbours wrap around the closed profile, and adding n - 1 keeps the unsigned index from
      // going below zero. With n = 100 and k = 0 they are points 99 and 1.
      const P2 a = s.points[(k + n - 1) % n], b = s.points[(k + 1) % n];
      // b - a divided by len is the local direction, so (dy, -dx) / len is a unit vector across
      // the profile at point k.
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // bend goes between about -0.004 and +0.004 as k grows, so some points fall outside a band
      // of 0.003 on either side.
      const double bend = 0.004 * std::sin(static_cast<double>(k) / 9.0);
      // On top of the bend, every point is shifted by 0.0004 in x and -0.0003 in y.
      const P2 q{s.points[k].x + 0.0004 + bend * (b.y - a.y) / len,
                 s.points[k].y - 0.0003 - bend * (b.x - a.x) / len};
      // Coordinates are written with five decimals, followed by four constant columns, as in the
      // report format.
      out << FormatFixed(q.x, 5) << "   " << FormatFixed(q.y, 5) << "   1.00000   0.00000   "
          << "0.00000   1.00000   \r\n";
    }
  }
  return report;
}

// The labelled deviation of the zone ("CC +0.00123"), as a number.
std::optional<double> Label(const PlotView& view, const std::string& zone) {
  // Only the label starting with the zone and a blank counts. The rest of its text is parsed as
  // the number, and nullopt is returned when none matches.
  for (const PlotLabel& l : view.labels)
    if (l.text.rfind(zone + " ", 0) == 0) return ToDouble(l.text.substr(zone.size() + 1));
  return std::nullopt;
}

// Returns nullptr when the section has no row with that code.
const camberix::ResultRow* Row(const camberix::SectionResult& s, const std::string& code) {
  for (const auto& r : s.rows)
    if (r.code == code) return &r;
  return nullptr;
}

// The zone's value of largest size among its minimum and maximum rows.
double Largest(const camberix::SectionResult& s, const std::string& zone) {
  // Both the MIN and MAX rows must exist and have values, because they are dereferenced unchecked.
  const double low = *Row(s, zone + "MIN")->actual, high = *Row(s, zone + "MAX")->actual;
  // The value whose size is larger wins, with its sign: low -0.002 and high 0.001 give -0.002.
  // Ties go to high.
  return std::abs(low) > std::abs(high) ? low : high;
}

// For each demo part the report is written, analysed and plotted. View 0 is the whole section,
// view 1 the leading edge and view 2 the trailing edge.
TEST(PlotDemo, TheAnalysisAndThePlotAgreeOnEveryDemoPart) {
  TestPlatform tp;
  for (const DemoPart& p : kDemoParts) {
    SCOPED_TRACE(p.part);
    const std::string report = WriteReport(p, tp.Folder());
    camberix::AnalysisResult result;
    std::string error;
    ASSERT_TRUE(camberix::Analyse(report, camberix::Settings{}, result, error)) << error;
    const std::vector<PlotPage> pages = ReadPlotSet(report).Pages();
    ASSERT_EQ(pages.size(), result.sections.size());
    int reds = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
      const camberix::SectionResult& s = result.sections[k];
      SCOPED_TRACE(s.label);
      ASSERT_TRUE(pages[k].drawn);
      const PlotView& main = pages[k].views[0];
      // The labelled largest deviations of each side and edge are the analysis's values.
      EXPECT_NEAR(*Label(main, "CC"), Largest(s, "CC"), 1e-5);
      EXPECT_NEAR(*Label(main, "CV"), Largest(s, "CV"), 1e-5);
      EXPECT_NEAR(*Label(pages[k].views[1], "LE"), Largest(s, "LE"), 1e-5);
      EXPECT_NEAR(*Label(pages[k].views[2], "TE"), Largest(s, "TE"), 1e-5);
      // The red whiskers are the points the analysis counts out of tolerance.
      int red = 0;
      for (const PlotWhisker& w : main.whiskers) red += w.outside ? 1 : 0;
      const camberix::ResultRow* out = Row(s, "NUMOUTTOL");
      // Without a CONTOUR line nothing is judged.
      EXPECT_EQ(red, out->actual ? std::lround(*out->actual) : 0);
      reds += red;
    }
    // Every part except DemoUA must show at least one red whisker somewhere.
    if (std::string(p.part) != "DemoUA") {
      EXPECT_GT(reds, 0);
    }
  }
}

// Runs an external tool and waits up to 60 s. A timeout or nonzero exit fails the test and returns
// an empty string. The output's whitespace is collapsed, so checks must use single blanks.
QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed";
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Needs the poppler tools pdfinfo, pdftotext and pdftoppm on the PATH.
TEST(PlotDemo, ThePlotFileHasAPagePerSectionWithHeaderAndValues) {
  TestPlatform tp;
  const std::string report = WriteReport(kDemoParts[0], tp.Folder());
  camberix::AnalysisResult result;
  std::string error;
  ASSERT_TRUE(camberix::Analyse(report, camberix::Settings{}, result, error)) << error;
  // The analysis text is written to the .cmm file beside the report, so the pages carry the
  // analysis values, such as "CC Contour Min".
  std::ofstream(ResultFile(report, ".cmm"), std::ios::binary) << camberix::CmmText(result);

  const std::vector<PlotPage> pages = ReadPlotSet(report).Pages();
  // The Demo part has five sections, so the PDF must have five pages.
  ASSERT_EQ(pages.size(), 5u);
  QtPlotOutput output;
  const std::string pdf = PlotFile(report);
  const PrintResult written = output.Print(pages, {report, false, pdf});
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(written.pages, 5);

  const QString info = Tool("pdfinfo", {QString::fromStdString(pdf)});
  EXPECT_TRUE(info.contains("Pages: 5")) << info.toStdString();
  EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
  // Each page is extracted on its own (-f and -l set to the same page), so each section's texts
  // must be on its own page.
  for (int page = 1; page <= 5; ++page) {
    const std::string label = result.sections[static_cast<size_t>(page - 1)].label;
    const QString text =
        Tool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                           QString::fromStdString(pdf), "-"});
    for (const std::string& part :
         {std::string("SECTION PLOT Part: Demo Serial: SN_4711 Operation: Final_Inspection"),
          "Section: " + label, std::string("Date: 12/13/26 Time: 10:15:00"), "SECTION " + label,
          std::string("CC Contour Min"), std::string("Number Points OOT")})
      EXPECT_TRUE(text.contains(QString::fromStdString(part)))
          << "page " << page << ": " << part << "\n"
          << text.toStdString();
  }
  // A picture of the first page to look at (left in the build folder).
  const fs::path picture = fs::path(ZANTREL_BINARY_DIR) / "plot-demo-page";
  // Renders page 1 at 80 dpi into a single PNG. Only the file's existence is checked.
  Tool("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile",
                    QString::fromStdString(pdf), QString::fromStdString(picture.string())});
  EXPECT_TRUE(fs::exists(picture.string() + ".png"));
}

}  // namespace
}  // namespace zantrel
