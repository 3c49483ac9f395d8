// The main window's status line while analyses run: which reports wait, whose results are being
// handed on, when the last one was done, where the last print went.
#include "reports/AnalysisProgress.h"

#include <gtest/gtest.h>

#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

// Fixture giving AnalysisProgress a Reporting built over the test's own queue, so tests change the
// queue and handingOn directly.
class AnalysisProgressTest : public test::ReportTest {
 protected:
  // Builds a local time on one fixed day. tm_year counts from 1900 and tm_mon from 0. tm_isdst =
  // -1 lets mktime decide on daylight saving.
  std::chrono::system_clock::time_point At(int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 4;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
  }

  AnalysisQueue queue;
  Reporting reporting{job, queue};
  AnalysisProgress progress{reporting};
};

TEST_F(AnalysisProgressTest, NamesTheWaitingReportsUntilTheLastIsDone) {
  // Update returns true only when the text changed; with nothing queued and nothing done yet, the
  // text is empty.
  EXPECT_FALSE(progress.Update(At(14, 0, 0)));
  EXPECT_FALSE(progress.Busy());
  EXPECT_EQ(progress.Text(), "");

  queue.Add("/cmm/blades/A123/Results/A123_CMM2_260304140001.rpt", 1);
  queue.Add("/cmm/blades/B7/Results/B7_CMM1_260304140105.rpt", 3);
  EXPECT_TRUE(progress.Update(At(14, 1, 10)));
  EXPECT_TRUE(progress.Busy());
  EXPECT_EQ(progress.Text(),
            "Waiting for the analysis of A123_CMM2_260304140001 (Zone 1), "
            "B7_CMM1_260304140105 (Zone 3)");
  // One second later with the same queue, Update reports no change.
  EXPECT_FALSE(progress.Update(At(14, 1, 11)));  // nothing new

  // The monitor hands on the first one: its results are on screen, the second still waits.
  reporting.handingOn = queue.At(0).report;
  EXPECT_TRUE(progress.Update(At(14, 2, 0)));
  EXPECT_TRUE(progress.Busy());
  EXPECT_EQ(progress.Text(),
            "Showing the results of A123_CMM2_260304140001 (Zone 1)  -  "
            "Waiting for the analysis of B7_CMM1_260304140105 (Zone 3)");
  queue.Remove(0);
  reporting.handingOn.clear();
  EXPECT_TRUE(progress.Update(At(14, 2, 30)));
  EXPECT_EQ(progress.Text(), "Waiting for the analysis of B7_CMM1_260304140105 (Zone 3)");

  queue.Remove(0);
  EXPECT_TRUE(progress.Update(At(14, 3, 5)));
  EXPECT_FALSE(progress.Busy());
  // When the queue empties, the end is stamped with the Update time as HH:MM:SS.
  EXPECT_EQ(progress.Text(), "All analyses done 14:03:05");
  // A later Update with an empty queue keeps the earlier time and reports no change.
  EXPECT_FALSE(progress.Update(At(14, 9, 0)));  // the time of the end stays

  // A new run forgets the old end.
  queue.Add("/cmm/blades/A123/Results/A123_CMM2_260304141000.rpt", 2);
  EXPECT_TRUE(progress.Update(At(14, 10, 0)));
  EXPECT_EQ(progress.Text(), "Waiting for the analysis of A123_CMM2_260304141000 (Zone 2)");
}

TEST_F(AnalysisProgressTest, ARotorsManyBladesAreCounted) {
  // Seven queued reports: four are named, the rest are counted as "and 3 more".
  for (int blade = 1; blade <= 7; ++blade) queue.Add("/r/R1_B" + std::to_string(blade) + ".rpt", 1);
  progress.Update(At(8, 0, 0));
  EXPECT_EQ(progress.Text(),
            "Waiting for the analysis of R1_B1 (Zone 1), R1_B2 (Zone 1), R1_B3 (Zone 1), "
            "R1_B4 (Zone 1) and 3 more");
}

TEST_F(AnalysisProgressTest, TheLastPrintIsTheSecondLine) {
  progress.Printed("Printed A123.cmb on printer Shop Printer");
  // With nothing queued, the print line stands alone; otherwise it follows the waiting text after
  // a newline.
  EXPECT_TRUE(progress.Update(At(9, 0, 0)));
  EXPECT_EQ(progress.Text(), "Printed A123.cmb on printer Shop Printer");
  queue.Add("/r/A123.rpt", 1);
  EXPECT_TRUE(progress.Update(At(9, 0, 1)));
  EXPECT_EQ(progress.Text(),
            "Waiting for the analysis of A123 (Zone 1)\nPrinted A123.cmb on printer Shop Printer");
}

TEST_F(AnalysisProgressTest, TheTextsAreTheOperatorsLanguage) {
  // Each line holds the English text and the translation, with a tab before each.
  tp.Write("Lang.ini",
           "\tWaiting for the analysis of\tEn attente d'analyse :\n"
           "\tZone\tZone\n"
           "\tAll analyses done\tToutes les analyses sont terminées à\n");
  // Language 2 selects the translation column; the end time is appended after the translated text.
  tp.UseLanguage(2);
  queue.Add("/r/A123.rpt", 4);
  progress.Update(At(9, 0, 0));
  EXPECT_EQ(progress.Text(), "En attente d'analyse : A123 (Zone 4)");
  queue.Remove(0);
  progress.Update(At(9, 5, 0));
  EXPECT_EQ(progress.Text(), "Toutes les analyses sont terminées à 09:05:00");
}

}  // namespace
}  // namespace zantrel
