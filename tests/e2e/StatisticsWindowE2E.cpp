// The real console with a statistics database: the statistics window opened from the menu on
// zone 1's part, a section and a calculation chosen, a date filter typed, the values exported
// as CSV and the chart and summary printed to the PDF printer, all by operator-script actions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"
#include "tests/stats/StatsFixture.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// The hand-computed table of the capability tests (CHORD of A-A 1.2, 1.4, 1.1, 1.3 about 1.0,
// +0.5/-0.3, the second out of tolerance) in the installation's database, and a host dimension,
// which has no section.
void Seed(const fs::path& folder) {
  stats::testing::StatsDb db(folder);
  for (const stats::testing::Measurement& m : stats::testing::HandComputedTable()) {
    db.Add(m);
    stats::testing::Measurement host = m;
    host.source = "host";
    host.rows = {{"", "HOLE_DIA", 5.0, 5.0, 0.02, -0.02, false}};
    db.Add(host);
  }
}

TEST(StatisticsWindow, OpenedFromTheMenuChartsExportsAndPrints) {
  Installation inst;
  inst.Write("zantrel.ini",
             "Interface = TEST\r\ndebuglevel = 10\r\nSingleZone = 0\r\n4ZoneQueueing = ON\r\n"
             "PDFFolder = " +
                 inst.File("pdf").string() + "\r\nPDFOnly = ON\r\n");
  fs::copy(fs::path(ZANTREL_SOURCE_DIR) / "demo" / "blades", inst.File("blades"),
           fs::copy_options::recursive);
  fs::create_directories(inst.File("fixtures"));
  fs::create_directories(inst.File("out"));
  fs::create_directories(inst.File("runtime"));
  fs::permissions(inst.File("runtime"), fs::perms::owner_all);
  inst.environment.push_back("XDG_RUNTIME_DIR=" + inst.File("runtime").string());
  inst.environment.push_back("-ZANTREL_EXIT_AFTER_START");
  Seed(inst.Folder());

  Result run =
      inst.RunConsole({"select comboBlade(1) Demo", "rclick Frame1(1)", "click mnuStatistics",
                       "select frmStatistics.cmbSection A-A", "select frmStatistics.cmbCalc CHORD",
                       "type frmStatistics.txtFrom 2026-12-02", "click frmStatistics.cmdExport",
                       "folder: " + inst.File("out").string(), "click frmStatistics.cmdPrint",
                       "click frmStatistics.cmdClose", "click frmMain.cmdExit"},
                      {}, 60000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err << inst.Read("answers.txt.transcript");
  const std::string transcript = inst.Read("answers.txt.transcript");
  EXPECT_FALSE(Contains(transcript, "ERROR")) << transcript;

  // The export holds the three chords from December 2 on, in time order.
  std::vector<fs::path> csv;
  for (const auto& e : fs::directory_iterator(inst.File("out"))) csv.push_back(e.path());
  ASSERT_EQ(csv.size(), 1u);
  EXPECT_EQ(csv[0].filename().string().rfind("Demo_A-A_CHORD_", 0), 0u) << csv[0];
  EXPECT_EQ(*ReadAll(csv[0]),
            "measured_at,part,operation,serial,operator,cmm,blade,lot,report,section,calculation,"
            "actual,nominal,plus_tol,minus_tol,deviation,oot\r\n"
            "2026-12-02 08:00:00,Demo,Final Inspection,SN-2,Ann,CMM1,,,r2.rpt,A-A,CHORD,1.4,1,"
            "0.5,-0.3,0.3999999999999999,1\r\n"
            "2026-12-03 08:00:00,Demo,Final Inspection,SN-3,Ann,CMM1,,,r3.rpt,A-A,CHORD,1.1,1,"
            "0.5,-0.3,0.10000000000000009,0\r\n"
            "2026-12-04 08:00:00,Demo,Final Inspection,SN-4,Ann,CMM1,,,r4.rpt,A-A,CHORD,1.3,1,"
            "0.5,-0.3,0.30000000000000004,0\r\n");

  // The printout: the chart with its figures on the first page, the summary on the second.
  const fs::path pdf = inst.FindFile("pdf", ".pdf");
  ASSERT_FALSE(pdf.empty()) << inst.Read("debug.txt");
  EXPECT_EQ(pdf.filename().string().rfind("Statistics_Demo_A-A_CHORD_", 0), 0u) << pdf;
  EXPECT_EQ(PdfPages(pdf), 2);
}

}  // namespace
