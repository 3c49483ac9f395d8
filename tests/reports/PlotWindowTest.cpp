// The plot window and the viewer's Plot button, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <fstream>

#include "platform/testing/TestPlatform.h"
#include "reports/Reporting.h"
#include "reports/ui/frmPlot.h"
#include "reports/ui/frmShow.h"
#include "tests/reports/PlotTest.h"

namespace zantrel {
namespace {

// Prints nothing: it keeps every job and reports success with the page count.
class RecordingPlotOutput : public PlotOutput {
 public:
  PrintResult Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) override {
    jobs.push_back(job);
    // Cleared on each call, so magnifications describe only the latest print.
    magnifications.clear();
    for (const PlotPage& p : pages) magnifications.push_back(p.views.front().magnification);
    return {true, static_cast<int>(pages.size()), ""};
  }
  std::vector<PlotPrintJob> jobs;
  std::vector<double> magnifications;
};

class PlotWindow : public ::testing::Test {
 protected:
  // tp is declared before part, so its folder already exists when part takes it.
  PlotWindow() : part(tp.Folder()) {
    const test::FlatSection flat = test::MakeFlatSection();
    part.WriteNominal(flat.points);
    part.WriteTolerance();
    part.WriteReport({{"A-A", flat.points}, {"D-D", flat.points}});
    part.WriteAnalysis();
    tp.Write("zantrel.ini", "PDFFolder = " + (tp.Folder() / "pdf").string() + "\r\nPDFOnly = ON");
  }
  TestPlatform tp;
  test::PlotPart part;
  RecordingPlotOutput output;
};

TEST_F(PlotWindow, ShowsOneSectionAtATimeZoomsPansAndPrints) {
  frmPlot window(part.report, output);
  window.resize(820, 900);
  window.show();
  auto* list = window.findChild<QListWidget*>("lstSections");
  auto* canvas = window.findChild<PlotCanvas*>("picPlot");
  auto* magnification = window.findChild<QDoubleSpinBox*>("txtMagnification");
  auto* print = window.findChild<QPushButton*>("cmdPrint");
  ASSERT_TRUE(list && canvas && magnification && print);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "A-A");
  // The section out of tolerance stands out in the list.
  EXPECT_EQ(list->item(0)->foreground().color(), QColor(220, 0, 0));
  EXPECT_NE(list->item(1)->foreground().color(), QColor(220, 0, 0));
  // The first section, A-A, is on the page until another row is chosen.
  EXPECT_EQ(window.Model().Page()->section, "A-A");

  list->setCurrentRow(1);
  EXPECT_EQ(window.Model().Page()->section, "D-D");

  magnification->setValue(7);
  EXPECT_EQ(window.Model().Page()->views.front().magnification, 7);
  // Going back to 0 must drop the 7, so the view is no longer held at the chosen value.
  magnification->setValue(0);  // automatic again
  EXPECT_NE(window.Model().Page()->views.front().magnification, 7);

  const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
  // 240 is two 120-unit wheel steps, and the expected 1.5625 is 1.25 times 1.25.
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  EXPECT_NEAR(canvas->Zoom(), 1.5625, 1e-9);
  const QPointF panned = canvas->Pan();
  // Dragging from (100,100) to (130,90) must move the pan by exactly (30,-10) in widget pixels.
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 90), canvas->mapToGlobal(QPointF(130, 90)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  EXPECT_NEAR(canvas->Pan().x() - panned.x(), 30, 1e-9);
  EXPECT_NEAR(canvas->Pan().y() - panned.y(), -10, 1e-9);

  // Set before printing: every page, not only the shown one, must print at 3.
  magnification->setValue(3);
  print->click();
  ASSERT_EQ(output.jobs.size(), 1u);
  EXPECT_FALSE(output.jobs[0].toPrinter);                         // PDFOnly
  EXPECT_EQ(output.magnifications, (std::vector<double>{3, 3}));  // every section, as chosen

  // A screenshot is taken only when the variable is set, on the first section at automatic
  // magnification and the default view.
  if (const char* folder = std::getenv("ZANTREL_SCREENSHOT_DIR")) {
    magnification->setValue(0);
    list->setCurrentRow(0);
    canvas->ResetView();
    window.grab().save(QString::fromLocal8Bit(folder) + "/frmPlot.png");
  }
}

TEST_F(PlotWindow, AReportThatCannotBeReadSaysSo) {
  // The appended ".gone" names a file that does not exist.
  frmPlot window(part.report + ".gone", output);
  auto* problem = window.findChild<QLabel*>("lblProblem");
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->text().contains("cannot be read"));
  EXPECT_FALSE(window.findChild<QPushButton*>("cmdPrint")->isEnabled());
  EXPECT_EQ(window.Model().Page(), nullptr);
}

TEST_F(PlotWindow, TheViewerOffersThePlotOfTheShownReport) {
  frmShow viewer;
  // PlotOfShown is used to find the plot file belonging to the shown file.
  viewer.plotOf = PlotOfShown;
  std::vector<std::string> opened;
  viewer.openPlot = [&](const std::string& plot) { opened.push_back(plot); };
  auto* button = viewer.findChild<QPushButton*>("cmdPlot");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), "Plot");
  ViewerContents contents;
  // The caption names the report's ".cmb" result, not the report itself.
  contents.caption = ResultFile(part.report, ".cmb");
  viewer.Bind(contents);
  EXPECT_TRUE(button->isHidden());  // no plot yet

  // Any file at the plot path will do; Bind has to be called again so the button looks for it
  // anew.
  std::ofstream(PlotFile(part.report)) << "%PDF";
  viewer.Bind(contents);
  EXPECT_FALSE(button->isHidden());
  button->click();
  EXPECT_EQ(opened, (std::vector<std::string>{PlotFile(part.report)}));
  // The plot opens on its report.
  std::vector<std::string> shown;
  // OpenPlot must lead from the plot back to the report it came from.
  OpenPlot(opened[0], [&](const std::string& report) { shown.push_back(report); });
  EXPECT_EQ(shown, (std::vector<std::string>{part.report}));
}

}  // namespace
}  // namespace zantrel
