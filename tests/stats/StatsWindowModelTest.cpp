// The statistics window's logic over a SQLite database.
#include "stats/StatsWindowModel.h"

#include <gtest/gtest.h>

#include "foundation/TextFile.h"
#include "platform/testing/TestPlatform.h"
#include "tests/stats/StatsFixture.h"

namespace zantrel::stats {
namespace {

using testing::Measurement;

class WindowModel : public ::testing::Test {
 protected:
  WindowModel() {
    for (const Measurement& m : testing::HandComputedTable()) db.Add(m);
    Measurement host;
    host.report = "r1.rpt";
    host.source = "host";
    host.measuredAt = "2026-12-01 08:00:00";
    host.rows = {{"", "HOLE, \"A\"", 5.01, 5.0, 0.02, -0.02, false}};
    db.Add(host);
    model.changed = [this] { ++changes; };
  }

  TestPlatform t;
  testing::StatsDb db{t.Folder()};
  StatsQuery query{db.Connection()};
  StatsWindowModel model{query};
  int changes = 0;
};

TEST_F(WindowModel, OpensOnTheSummaryAndChartsAChosenCalculation) {
  model.Open("Demo", "Final Inspection");
  EXPECT_EQ(model.part, "Demo");
  EXPECT_EQ(model.operation, "Final Inspection");
  EXPECT_EQ(model.page, StatsPage::Summary);
  EXPECT_EQ(model.sections, (std::vector<std::string>{kAllEntries, kHostSection, "A-A"}));
  ASSERT_FALSE(model.summary.empty());
  EXPECT_EQ(model.summary[0].calc, "CHORD");  // the worst Cpk
  EXPECT_GT(changes, 0);

  model.ChooseSection("A-A");
  model.ChooseCalculation("CHORD");
  EXPECT_EQ(model.page, StatsPage::Chart);
  // The hand-computed table: 1.2, 1.4, 1.1, 1.3 within 1.0 +0.5/-0.3.
  EXPECT_EQ(model.chart.y, (std::vector<double>{1.2, 1.4, 1.1, 1.3}));
  EXPECT_EQ(model.chart.outOfTolerance, (std::vector<size_t>{1}));
  EXPECT_NEAR(*model.capability.cp, 1.0327956, 1e-7);
  EXPECT_NEAR(*model.capability.cpk, 0.6454972, 1e-7);
  EXPECT_DOUBLE_EQ(model.capability.OotShare(), 0.25);
  ASSERT_EQ(model.chart.upper.size(), 1u);
  EXPECT_DOUBLE_EQ(model.chart.upper[0].y, 1.5);
  EXPECT_DOUBLE_EQ(model.chart.lower[0].y, 0.7);

  // A filter narrows the chart; an unknown part opens on the first one stored.
  model.SetFrom("2026-12-02");
  EXPECT_EQ(model.chart.y, (std::vector<double>{1.4, 1.1, 1.3}));
  StatsWindowModel other(query);
  other.Open("NoSuchPart");
  EXPECT_EQ(other.part, "Demo");
}

TEST_F(WindowModel, ADateThatIsNoDateKeepsTheFilter) {
  model.Open("Demo");
  EXPECT_TRUE(model.SetTo("2026-12-02"));
  for (const char* bad : {"2026-02-30", "12/02/2026", "2026-13-01", "yesterday"}) {
    EXPECT_FALSE(model.SetTo(bad)) << bad;
    EXPECT_EQ(model.to, "2026-12-02");
    EXPECT_NE(model.status.find("YYYY-MM-DD"), std::string::npos);
  }
  EXPECT_TRUE(model.SetTo("2028-02-29"));  // a leap day
  EXPECT_TRUE(model.status.empty());
}

TEST_F(WindowModel, ExportsTheFilteredValuesAsCsv) {
  model.Open("Demo");
  model.ChooseSection(kHostSection);
  model.ChooseCalculation("HOLE, \"A\"");
  const auto now = std::chrono::system_clock::now();
  const std::string file = model.ExportCsv(t.Folder().string(), now);
  EXPECT_NE(file.find("Demo__host__HOLE___A__"), std::string::npos) << file;
  EXPECT_EQ(*ReadAll(file),
            "measured_at,part,operation,serial,operator,cmm,blade,lot,report,section,calculation,"
            "actual,nominal,plus_tol,minus_tol,deviation,oot\r\n"
            "2026-12-01 08:00:00,Demo,Final Inspection,SN-1,Ann,CMM1,,,r1.rpt,,\"HOLE, "
            "\"\"A\"\"\",5.01,5,0.02,-0.02,0.009999999999999787,0\r\n");
  // A second export in the same second does not overwrite the first.
  EXPECT_NE(model.ExportCsv(t.Folder().string(), now), file);
}

}  // namespace
}  // namespace zantrel::stats
