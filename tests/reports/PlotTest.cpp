// Section plots as a model: whiskers against known answers, the page's texts, bad input, and
// when plots are made and printed.
#include "tests/reports/PlotTest.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "reports/AutoPlot.h"
#include "reports/PlotModel.h"

namespace zantrel {
namespace {

using test::FlatSection;
using test::MakeFlatSection;
using test::PlotPart;

bool HasText(const PlotPage& page, const std::string& part, PlotColour* colour = nullptr) {
  for (const PlotText& t : page.texts)
    if (t.text.find(part) != std::string::npos) {
      if (colour) *colour = t.colour;
      return true;
    }
  return false;
}

std::string AllText(const PlotPage& page) {
  std::string all;
  for (const PlotText& t : page.texts) all += t.text + "\n";
  return all;
}

class Plot : public ::testing::Test {
 protected:
  Plot() : part(tp.Folder()) {
    part.WriteNominal(flat.points);
    part.WriteTolerance();
  }
  // The A-A page of a report measuring A-A at the points.
  PlotPage PageOf(const std::vector<P2>& measured, const PlotOptions& options = {}) {
    part.WriteReport({{"A-A", measured}});
    const PlotSet set = ReadPlotSet(part.report);
    EXPECT_TRUE(set.readReport && set.readNominal && set.readBands) << set.reportNote;
    const std::vector<PlotPage> pages = set.Pages(options);
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? PlotPage{} : pages[0];
  }

  TestPlatform tp;
  FlatSection flat = MakeFlatSection();
  PlotPart part;
};

TEST_F(Plot, MeasuredOnTheNominalGivesZeroWhiskers) {
  const PlotPage page = PageOf(flat.points);
  ASSERT_TRUE(page.drawn);
  ASSERT_EQ(page.views.size(), 3u);  // the section, its leading and its trailing edge
  const PlotView& main = page.views[0];
  ASSERT_EQ(main.whiskers.size(), flat.points.size());
  for (const PlotWhisker& w : main.whiskers) {
    EXPECT_NEAR(w.deviation, 0, 1e-9);
    EXPECT_NEAR(w.to.x, w.from.x, 1e-6);
    EXPECT_NEAR(w.to.y, w.from.y, 1e-6);
    EXPECT_FALSE(w.outside);
  }
  // The nominal and the two curves of the band, 0.003 either side at the magnification.
  ASSERT_EQ(main.lines.size(), 3u);
  EXPECT_EQ(main.lines[1].colour, kBandColour);
  const P2 upper = main.lines[1].points[500];  // on the upper face
  EXPECT_NEAR(std::abs(upper.y) - 0.2, 0.003 * main.magnification, 1e-9);
  EXPECT_TRUE(HasText(page, "0 outside the band"));
}

TEST_F(Plot, AShiftedSectionsWhiskersAreTheShiftAlongTheNormal) {
  const P2 shift{0.0008, 0.0012};
  std::vector<P2> measured = flat.points;
  for (P2& p : measured) p = {p.x + shift.x, p.y + shift.y};
  const PlotPage page = PageOf(measured);
  const PlotView& main = page.views[0];
  ASSERT_EQ(main.whiskers.size(), measured.size());
  for (size_t k = 0; k < measured.size(); ++k) {
    if (!flat.clear[k]) continue;
    const double along = shift.x * flat.normals[k].x + shift.y * flat.normals[k].y;
    const PlotWhisker& w = main.whiskers[k];
    // The files hold five decimals.
    EXPECT_NEAR(w.deviation, along, 1e-5) << k;
    // Drawn from the nominal along its normal, magnified.
    const double m = main.magnification;
    // (the slanted faces' directions as rounded in the file)
    const double near = 2e-3 * std::abs(w.deviation) * m;
    EXPECT_NEAR(w.to.x - w.from.x, w.deviation * m * flat.normals[k].x, near) << k;
    EXPECT_NEAR(w.to.y - w.from.y, w.deviation * m * flat.normals[k].y, near) << k;
  }
}

TEST_F(Plot, WhiskersAreRedExactlyWhereTheDeviationLeavesTheBand) {
  // The upper face thickened by a different amount at every point, across the limit 0.003.
  std::vector<P2> measured = flat.points;
  std::vector<double> expected(measured.size(), 0);
  int outside = 0;
  const double values[] = {0.0010, 0.0029, 0.0030, 0.00304, 0.0031, 0.0050, -0.0031, -0.0030};
  for (size_t k = 0, n = 0; k < measured.size(); ++k) {
    if (!flat.clear[k] || flat.points[k].y < 0.19) continue;
    expected[k] = values[n++ % std::size(values)];
    measured[k].y += expected[k];
  }
  const PlotPage page = PageOf(measured);
  const PlotView& main = page.views[0];
  for (size_t k = 0; k < measured.size(); ++k) {
    if (!flat.clear[k]) continue;
    const PlotWhisker& w = main.whiskers[k];
    EXPECT_NEAR(w.deviation, expected[k], 1e-9) << k;
    // 0.003 and 0.00304 show as 0.00300 and 0.00304: the first on the limit, the second out.
    const bool out = std::abs(expected[k]) > 0.00300001;
    EXPECT_EQ(w.outside, out) << k << " " << expected[k];
    outside += out ? 1 : 0;
  }
  int red = 0;
  for (const PlotWhisker& w : main.whiskers) red += w.outside ? 1 : 0;
  EXPECT_EQ(red, outside);
  EXPECT_TRUE(HasText(page, std::to_string(outside) + " outside the band"));
  // The largest deviation of the upper side is labelled with its value, in red.
  bool labelled = false;
  for (const PlotLabel& l : main.labels)
    if (l.text.find("+0.00500") != std::string::npos) labelled = l.colour == kOutsideColour;
  EXPECT_TRUE(labelled);
}

TEST_F(Plot, TheMagnificationShowsTheBandAndCanBeChanged) {
  const PlotPage automatic = PageOf(flat.points);
  const double m = automatic.views[0].magnification;
  // The band of 0.006 comes out a few millimetres wide on the page.
  const PlotView& v = automatic.views[0];
  const double mmPerUnit = std::min(v.frame.w / v.window.w, v.frame.h / v.window.h);
  EXPECT_GT(0.006 * m * mmPerUnit, 3);
  EXPECT_LT(0.006 * m * mmPerUnit, 12);
  EXPECT_TRUE(HasText(automatic, "magnified x" + std::to_string(std::llround(m))));

  const PlotPage chosen = PageOf(flat.points, PlotOptions{7});
  EXPECT_EQ(chosen.views[0].magnification, 7);
  // The edges follow in proportion.
  EXPECT_NEAR(chosen.views[1].magnification / automatic.views[1].magnification, 7 / m, 1e-9);
}

TEST(PlotMagnification, RoundNumbersNearestTheBandOnThePage) {
  struct Case {
    double band, unitsPerMm, expected;
  } cases[] = {{0.006, 0.01, 10}, {0.006, 0.02, 20},    {0.006, 0.03, 20}, {0.006, 0.05, 50},
               {0.006, 0.001, 1}, {0.006, 0.0001, 0.1}, {0, 0.01, 1},      {0.006, 0, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ChooseMagnification(c.band, c.unitsPerMm), c.expected)
        << c.band << " " << c.unitsPerMm;
}

TEST_F(Plot, ThePageCarriesTheHeaderAndTheSectionsValues) {
  part.WriteReport({{"A-A", flat.points}, {"D-D", flat.points}});
  part.WriteAnalysis();
  const std::vector<PlotPage> pages = ReadPlotSet(part.report).Pages();
  ASSERT_EQ(pages.size(), 2u);
  const PlotPage& a = pages[0];
  const std::string text = AllText(a);
  for (const char* part : {"Part: Flat", "Serial: SN-77", "Operation: Final_Inspection",
                           "Section: A-A", "Z: 1.00000", "Date: 12/13/26", "Time: 10:15:00"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  PlotColour colour;
  ASSERT_TRUE(HasText(a, "Chord Width     4.02000   4.00000   0.02000", &colour));
  EXPECT_EQ(colour, kOutsideColour);
  EXPECT_TRUE(a.outOfTolerance);
  EXPECT_FALSE(HasText(a, "4.00100"));  // D-D's values stay on D-D's page
  EXPECT_TRUE(HasText(pages[1], "Z: 2.00000"));
  EXPECT_TRUE(HasText(pages[1], "4.00100", &colour));
  EXPECT_EQ(colour, kTextColour);
  EXPECT_FALSE(pages[1].outOfTolerance);
  // D-D has no CONTOUR line: no band, and no whisker judged.
  EXPECT_TRUE(HasText(pages[1], "no CONTOUR line for section D-D"));
  EXPECT_EQ(pages[1].views[0].lines.size(), 1u);
}

TEST_F(Plot, BadInputGivesPlotsOfWhatCanBeDrawnAndALineForWhatCannot) {
  // B-B is not in the nominal file, C-C's nominal has 2 points, E-E has 2 measured points;
  // there is no analysis result.
  part.WriteReport({{"B-B", flat.points},
                    {"A-A", flat.points},
                    {"C-C", flat.points},
                    {"A-A", {{0, 0}, {4, 0}}}});
  const std::vector<PlotPage> pages = ReadPlotSet(part.report).Pages();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_FALSE(pages[0].drawn);
  EXPECT_TRUE(HasText(pages[0], "Section B-B is not in the nominal file"));
  ASSERT_EQ(pages[0].views.size(), 1u);
  EXPECT_EQ(pages[0].views[0].measured.size(), flat.points.size());
  EXPECT_TRUE(pages[1].drawn);
  EXPECT_TRUE(HasText(pages[2], "The nominal section C-C has fewer than 3 points"));
  EXPECT_FALSE(pages[2].drawn);
  EXPECT_TRUE(HasText(pages[3], "fewer than 3 measured points"));
  for (const PlotPage& page : pages) EXPECT_TRUE(HasText(page, "No analysis result:"));

  // Unreadable nominal and tolerance files: every section still has its page.
  std::filesystem::remove(part.nominal);
  std::filesystem::remove(part.tolerance);
  const std::vector<PlotPage> bare = ReadPlotSet(part.report).Pages();
  ASSERT_EQ(bare.size(), 4u);
  EXPECT_TRUE(HasText(bare[1], "Nominal file " + part.nominal + " cannot be read."));
  EXPECT_TRUE(HasText(bare[1], "Tolerance file " + part.tolerance + " cannot be read."));

  const PlotSet missing = ReadPlotSet(part.report + ".gone");
  EXPECT_FALSE(missing.readReport);
  EXPECT_TRUE(missing.Pages().empty());
}

// Records what would be painted.
class RecordingPlotOutput : public PlotOutput {
 public:
  PrintResult Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) override {
    std::vector<std::string> sections;
    for (const PlotPage& p : pages) sections.push_back(p.section);
    jobs.push_back({job, sections});
    return {true, static_cast<int>(pages.size()), ""};
  }
  std::vector<std::pair<PlotPrintJob, std::vector<std::string>>> jobs;
};

TEST_F(Plot, ThePrintOptionTakenAtMeasureDecidesWhatIsPrinted) {
  const std::filesystem::path pdf = tp.Folder() / "pdf";
  tp.Write("zantrel.ini", "PDFFolder = " + pdf.string() + "\r\nPDFOnly = ON");
  part.WriteReport({{"A-A", flat.points}, {"D-D", flat.points}});
  struct Case {
    PlotPrint print;
    bool analysisOut;  // A-A out of tolerance in the result
    std::vector<std::string> printed;
  } cases[] = {{PlotPrint::On, true, {"A-A", "D-D"}},
               {PlotPrint::OutOfTolerance, true, {"A-A"}},
               {PlotPrint::OutOfTolerance, false, {}},
               {PlotPrint::Off, true, {}}};
  for (const Case& c : cases) {
    if (c.analysisOut)
      part.WriteAnalysis();
    else
      std::filesystem::remove(part.report.substr(0, part.report.size() - 4) + ".cmm");
    RecordingPlotOutput output;
    AutoPlot({part.report, 1, {true, c.print}}, output);
    // The plot file beside the report always holds every section.
    ASSERT_GE(output.jobs.size(), 1u);
    EXPECT_EQ(output.jobs[0].first.pdfPath, PlotFile(part.report));
    EXPECT_FALSE(output.jobs[0].first.toPrinter);
    EXPECT_EQ(output.jobs[0].second, (std::vector<std::string>{"A-A", "D-D"}));
    if (c.printed.empty()) {
      EXPECT_EQ(output.jobs.size(), 1u);
      continue;
    }
    ASSERT_EQ(output.jobs.size(), 2u);
    EXPECT_EQ(output.jobs[1].second, c.printed);
    EXPECT_FALSE(output.jobs[1].first.toPrinter);  // PDFOnly
    EXPECT_EQ(output.jobs[1].first.pdfPath,
              (pdf / "Flat_cmm_261213_101500.plt.pdf_260304050607.pdf").string());
  }
  EXPECT_EQ(PlotFile("/r/A_1.rpt"), "/r/A_1.plt.pdf");
}

TEST_F(Plot, PrintingWithoutPrinterSaysSoAndKeepsThePdfCopy) {
  tp.printing.printers.clear();
  const std::filesystem::path pdf = tp.Folder() / "pdf";
  tp.Write("zantrel.ini", "PDFFolder = " + pdf.string() + "\r\nPDFOnly = OFF");
  part.WriteReport({{"A-A", flat.points}});
  RecordingPlotOutput output;
  PrintPlots(ReadPlotSet(part.report).Pages(), PlotFile(part.report), output);
  ASSERT_EQ(output.jobs.size(), 1u);
  EXPECT_FALSE(output.jobs[0].first.toPrinter);
  EXPECT_FALSE(output.jobs[0].first.pdfPath.empty());
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(tp.op.Messages()[0],
            "A printer has not been installed on this system, print cancelled.");
}

}  // namespace
}  // namespace zantrel
