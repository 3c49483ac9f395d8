// The main window's status line while the analyses run and after a print.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "console/ui/frmMain.h"
#include "reports/AnalysisProgress.h"
#include "tests/console/LoadRun.h"

using namespace zantrel;

namespace {

TEST(MainWindowStatusLine, ShowsTheWaitingReportsWithABusyBarThenTheEnd) {
  LoadRun run("SingleZone = 0");
  frmMain window(run.model, run.zones, run.state, nullptr);
  ASSERT_TRUE(run.Load());
  Zones zones;
  InspOptionsModel options;
  ReportFolders folders;
  ReportJob job(zones, options, folders);
  AnalysisQueue queue;
  Reporting reporting(job, queue);
  AnalysisProgress progress(reporting);
  window.SetAnalysisProgress(&progress);
  window.show();
  auto* busy = window.findChild<QProgressBar*>("prgAnalysis");
  auto* text = window.findChild<QLabel*>("lblAnalysis");
  ASSERT_TRUE(busy && text);
  EXPECT_FALSE(busy->isVisible());
  EXPECT_EQ(text->text(), "");

  queue.Add((run.tp.Folder() / "A123_CMM2_260304050607.rpt").string(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return busy->isVisible(); }, 3000));
  EXPECT_EQ(text->text(), "Waiting for the analysis of A123_CMM2_260304050607 (Zone 2)");

  progress.Printed("Printed A123_CMM2_260304050607.cmb on printer Shop Printer");
  queue.Remove(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !busy->isVisible(); }, 3000));
  // The test clock stands at 05:06:07.
  EXPECT_EQ(text->text(),
            "All analyses done 05:06:07\n"
            "Printed A123_CMM2_260304050607.cmb on printer Shop Printer");

  // Let go of (as the console does before the progress ends), the line reads it no more.
  window.SetAnalysisProgress(nullptr);
  queue.Add((run.tp.Folder() / "B7.rpt").string(), 1);
  QTest::qWait(600);
  EXPECT_FALSE(busy->isVisible());
}

}  // namespace
