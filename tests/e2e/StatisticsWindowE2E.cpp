// The real console with a statistics database: the statistics window opened from the menu on
// zone 1's part, a section and a calculation chosen, a date filter typed, the values exported
// as CSV and the chart and summary printed to the PDF printer, all by operator-script actions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>

#include "foundation/TextFile.h"
#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "stats/StatsWriter.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// Four measurements of Demo, the hand-computed table of the capability tests: CHORD of A-A
// 1.2, 1.4, 1.1, 1.3 about 1.0 (+0.5/-0.3), the second one out of tolerance; and a host
// dimension, which has no section.
void Seed(const fs::path& folder) {
  const stats::StatsConfig config = stats::ReadStatsConfig(folder / "zantrel.ini", folder);
  std::string error;
  const auto connection = stats::OpenStatsDatabase(config, error, "seed");
  ASSERT_TRUE(connection) << error;
  const std::vector<std::pair<const char*, double>> chords{{"2026-12-01 08:00:00", 1.2},
                                                           {"2026-12-02 08:00:00", 1.4},
                                                           {"2026-12-03 08:00:00", 1.1},
                                                           {"2026-12-04 08:00:00", 1.3}};
  int n = 0;
  for (const auto& [at, chord] : chords) {
    stats::Measurement m;
    m.report = "Demo_" + std::to_string(++n) + ".rpt";
    m.source = "analysis";
    m.part = "Demo";
    m.operation = "Final Inspection";
    m.serial = "SN-" + std::to_string(n);
    m.op = "Ann";
    m.cmm = "CMM1";
    m.partCount = "1";
    m.measuredAt = at;
    m.values = {{"A-A", "CHORD", chord, 1.0, 0.5, -0.3, chord - 1.0, chord > 1.35},
                {"A-A", "TWIST", 0.01 * n, 0.0, 0.25, -0.25, 0.01 * n, false}};
    ASSERT_TRUE(stats::StoreMeasurement(*connection, m, at, error)) << error;
    m.source = "host";
    m.values = {{"", "HOLE_DIA", 5.0 + 0.001 * n, 5.0, 0.02, -0.02, 0.001 * n, false}};
    ASSERT_TRUE(stats::StoreMeasurement(*connection, m, at, error)) << error;
  }
  stats::CloseStatsDatabase(*connection);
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
            "2026-12-02 08:00:00,Demo,Final Inspection,SN-2,Ann,CMM1,,,Demo_2.rpt,A-A,CHORD,1.4,1,"
            "0.5,-0.3,0.3999999999999999,1\r\n"
            "2026-12-03 08:00:00,Demo,Final Inspection,SN-3,Ann,CMM1,,,Demo_3.rpt,A-A,CHORD,1.1,1,"
            "0.5,-0.3,0.10000000000000009,0\r\n"
            "2026-12-04 08:00:00,Demo,Final Inspection,SN-4,Ann,CMM1,,,Demo_4.rpt,A-A,CHORD,1.3,1,"
            "0.5,-0.3,0.30000000000000004,0\r\n");

  // The printout: the chart with its figures on the first page, the summary on the second.
  const fs::path pdf = inst.FindFile("pdf", ".pdf");
  ASSERT_FALSE(pdf.empty()) << inst.Read("debug.txt");
  EXPECT_EQ(pdf.filename().string().rfind("Statistics_Demo_A-A_CHORD_", 0), 0u) << pdf;
  EXPECT_EQ(PdfPages(pdf), 2);
}

}  // namespace
