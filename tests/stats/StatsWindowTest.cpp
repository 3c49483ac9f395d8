// The statistics window's binding: its controls show the model and carry the operator's
// actions (taken as the operator script takes them) to it; printing onto the PDF printer.
#include "stats/ui/frmStatistics.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTableWidget>
#include <filesystem>

#include "platform/qt/OperatorScript.h"
#include "platform/qt/ScriptActions.h"
#include "platform/testing/TestPlatform.h"
#include "stats/ui/StatisticsWindow.h"
#include "tests/stats/StatsFixture.h"

namespace zantrel::stats {
namespace {

namespace fs = std::filesystem;

QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

class StatsWindow : public ::testing::Test {
 protected:
  StatsWindow() {
    t.context.platform.printing = &t.printing;
    t.Write("zantrel.ini", "PDFFolder = " + (t.Folder() / "pdf").string() + "\nPDFOnly = ON");
    for (const testing::Measurement& m : testing::HandComputedTable()) db.Add(m);
    model.Open("Demo");
    window.show();
  }

  // One action line of an operator script, carried out on the window.
  void Act(const std::string& line) {
    const OperatorScript script = OperatorScript::Parse({line});
    ASSERT_EQ(script.steps.size(), 1u) << line;
    PerformAction(script.steps[0].action);
  }

  template <typename T>
  T* Get(const char* name) {
    T* widget = window.findChild<T*>(name);
    EXPECT_TRUE(widget) << name;
    return widget;
  }

  QString Figure(int row) {
    return Get<QLabel>(("lblFigure" + std::to_string(row)).c_str())->text();
  }

  TestPlatform t;
  testing::StatsDb db{t.Folder()};
  StatsQuery query{db.Connection()};
  StatsWindowModel model{query};
  frmStatistics window{model};
};

TEST_F(StatsWindow, SummaryFirstThenTheChartOfAChosenLine) {
  auto* grid = Get<QTableWidget>("grdSummary");
  auto* pages = window.findChild<QStackedWidget*>();
  EXPECT_EQ(pages->currentIndex(), 0);
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 2)->text(), "CHORD");  // the worst Cpk first
  EXPECT_EQ(grid->item(0, 7)->text(), "0.645");
  EXPECT_EQ(grid->item(0, 8)->text(), "25.0 %");

  emit grid->cellDoubleClicked(0, 0);
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(Get<QComboBox>("cmbSection")->currentText(), "A-A");
  EXPECT_EQ(Get<QComboBox>("cmbCalc")->currentText(), "CHORD");
  // n, mean, s, Cp, Cpk, out of tolerance.
  EXPECT_EQ(Figure(0), "4");
  EXPECT_EQ(Figure(1), "1.25000");
  EXPECT_EQ(Figure(2), "0.12910");
  EXPECT_EQ(Figure(3), "1.033");
  EXPECT_EQ(Figure(4), "0.645");
  EXPECT_EQ(Figure(5), "25.0 % (1)");

  Act("click frmStatistics.cmdSummary");
  EXPECT_EQ(pages->currentIndex(), 0);
  Act("select frmStatistics.cmbCalc TWIST");
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(model.calculation, "TWIST");
}

TEST_F(StatsWindow, TypedDatesFilterAndAWrongOneIsSaid) {
  Act("select frmStatistics.cmbSection A-A");
  Act("select frmStatistics.cmbCalc CHORD");
  Act("type frmStatistics.txtTo 2026-12-02");
  EXPECT_EQ(model.chart.y, (std::vector<double>{1.2, 1.4}));
  EXPECT_EQ(Figure(0), "2");
  Act("type frmStatistics.txtFrom 2026-02-30");
  EXPECT_TRUE(Get<QLabel>("lblStatus")->text().contains("YYYY-MM-DD"));
  EXPECT_EQ(model.chart.y, (std::vector<double>{1.2, 1.4}));
  Act("type frmStatistics.txtTo");  // emptied: no bound
  EXPECT_EQ(model.chart.Count(), 4u);
}

TEST_F(StatsWindow, PrintsTheChartAndTheSummaryOntoThePdfPrinter) {
  Act("select frmStatistics.cmbSection A-A");
  Act("select frmStatistics.cmbCalc CHORD");
  Act("click frmStatistics.cmdPrint");
  EXPECT_TRUE(t.op.Messages().empty());
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(t.Folder() / "pdf")) pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  const QString pdf = QString::fromStdString(pdfs[0].string());
  EXPECT_TRUE(Tool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
  const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
  for (const char* expected : {"Statistics: Demo", "A-A CHORD", "Cpk", "0.645", "25.0 % (1)",
                               "Capability summary: Demo (worst Cpk", "TWIST"})
    EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST(StatisticsWindowConnection, AConnectionThatNoLongerAnswersIsMadeAfresh) {
  TestPlatform t;
  t.Write("zantrel.ini", "");  // the database by default: zanstat.db in the program folder
  {
    testing::StatsDb db(t.Folder());
    for (const testing::Measurement& m : testing::HandComputedTable()) db.Add(m);
  }
  StatisticsWindow statistics;
  ASSERT_TRUE(statistics.Open(t.File("zantrel.ini"), t.Folder(), "Demo", ""));
  auto* grid = statistics.Window()->findChild<QTableWidget*>("grdSummary");
  EXPECT_EQ(grid->rowCount(), 2);
  // As a restarted server leaves it: the connection gone under the window.
  QSqlDatabase::database(QString::fromStdString(statistics.Connection()), false).close();
  ASSERT_TRUE(statistics.Open(t.File("zantrel.ini"), t.Folder(), "Demo", ""));
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_TRUE(statistics.Window()->findChild<QLabel*>("lblStatus")->text().isEmpty());
  EXPECT_TRUE(t.op.Messages().empty());
}

}  // namespace
}  // namespace zantrel::stats
