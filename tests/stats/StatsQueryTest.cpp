// Filtered reads of a SQLite statistics database.
#include "stats/StatsQuery.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "tests/stats/StatsFixture.h"

namespace zantrel::stats {
namespace {

using testing::Measurement;
using testing::Row;
using testing::StatsDb;

// A Demo measurement with three rows: the A-A chord given, about 1.0 (+0.5/-0.3), a TWIST of 0.1,
// and a B-B chord on its nominal. Other fields keep the fixture defaults.
Measurement Blade(std::string report, std::string at, double chord, bool oot = false) {
  Measurement m;
  m.report = std::move(report);
  m.measuredAt = std::move(at);
  m.rows = {{"A-A", "CHORD", chord, 1.0, 0.5, -0.3, oot},
            {"A-A", "TWIST", 0.1, 0.0, 0.25, -0.25, false},
            {"B-B", "CHORD", 2.0, 2.0, 0.5, -0.5, false}};
  return m;
}

class Query : public ::testing::Test {
 protected:
  // There are four Demo blades: one differing in serial, CMM, operator and blade, and one of
  // operation Rework. A host measurement shares report r1.rpt but is a separate measurement since
  // its source differs. One measurement of part Other must be left out by every Demo filter.
  Query() {
    // Stored out of time order: the reader puts them in order.
    db.Add(Blade("r3.rpt", "2026-12-03 07:00:00", 1.3));
    db.Add(Blade("r1.rpt", "2026-12-01 23:59:59", 1.2));
    Measurement second = Blade("r2.rpt", "2026-12-02 10:00:00", 1.4, true);
    second.serial = "SN-2";
    second.cmm = "CMM2";
    second.operatorName = "O'Brien";
    second.blade = "7";
    db.Add(second);
    Measurement rework = Blade("r4.rpt", "2026-12-04 09:00:00", 1.1);
    rework.operation = "Rework";
    db.Add(rework);
    Measurement host;
    host.report = "r1.rpt";
    host.source = "host";
    host.measuredAt = "2026-12-01 23:59:59";
    host.rows = {{"", "HOLE_DIA", 5.01, 5.0, 0.02, -0.02, false},
                 {"", "NOT_MEASURED", std::nullopt, 5.0, 0.02, -0.02, false}};
    db.Add(host);
    Measurement other = Blade("x.rpt", "2026-12-01 08:00:00", 9.0);
    other.part = "Other";
    db.Add(other);
  }

  // Forces part, section and calc so each case varies only the other filters, and returns the A-A
  // chord actuals in the order the query gives them.
  std::vector<double> Chords(StatsFilter f) {
    f.part = "Demo";
    f.section = "A-A";
    f.calc = "CHORD";
    std::vector<double> out;
    for (const StatsValue& v : query.Values(f)) out.push_back(*v.actual);
    return out;
  }

  // Members are built in declaration order: the platform and its folder first, then the database
  // in that folder, then the query on its connection.
  TestPlatform t;
  StatsDb db{t.Folder()};
  StatsQuery query{db.Connection()};
};

// Each list is sorted and free of duplicates, and Choices covers only the named part.
TEST_F(Query, ListsOfThePart) {
  EXPECT_EQ(query.Parts(), (std::vector<std::string>{"Demo", "Other"}));
  const FilterChoices c = query.Choices("Demo");
  EXPECT_EQ(c.operations, (std::vector<std::string>{"Final Inspection", "Rework"}));
  EXPECT_EQ(c.cmms, (std::vector<std::string>{"CMM1", "CMM2"}));
  EXPECT_EQ(c.serials, (std::vector<std::string>{"SN-1", "SN-2"}));
  EXPECT_EQ(c.operators, (std::vector<std::string>{"Ann", "O'Brien"}));
  EXPECT_EQ(c.blades, (std::vector<std::string>{"7"}));  // empty blades are no choice
  StatsFilter f;
  f.part = "Demo";
  // The host's dimensions have the empty section.
  EXPECT_EQ(query.Sections(f), (std::vector<std::string>{"", "A-A", "B-B"}));
  f.section = "";
  EXPECT_EQ(query.Calculations(f), (std::vector<std::string>{"HOLE_DIA", "NOT_MEASURED"}));
  f.section = "A-A";
  EXPECT_EQ(query.Calculations(f), (std::vector<std::string>{"CHORD", "TWIST"}));
}

TEST_F(Query, ValuesInTimeOrderUnderEachFilter) {
  struct Case {
    const char* what;
    StatsFilter filter;
    std::vector<double> chords;
  };
  const auto with = [](auto set) {
    StatsFilter f;
    set(f);
    return f;
  };
  // With no filter the order follows measurement time, not storage order: r1, r2, r3, r4 give 1.2,
  // 1.4, 1.3, 1.1. An empty filter field restricts nothing, and the quote-laden serial in the last
  // case must match no row.
  const std::vector<Case> cases{
      {"no filter", {}, {1.2, 1.4, 1.3, 1.1}},
      {"operation",
       with([](StatsFilter& f) { f.operation = "Final Inspection"; }),
       {1.2, 1.4, 1.3}},
      {"cmm", with([](StatsFilter& f) { f.cmm = "CMM2"; }), {1.4}},
      {"serial", with([](StatsFilter& f) { f.serial = "SN-1"; }), {1.2, 1.3, 1.1}},
      {"operator with a quote", with([](StatsFilter& f) { f.operatorName = "O'Brien"; }), {1.4}},
      {"rotor blade", with([](StatsFilter& f) { f.blade = "7"; }), {1.4}},
      // A day bound holds the whole day: 23:59:59 of Dec 1 is in, Dec 3 07:00 is out.
      {"to a day", with([](StatsFilter& f) { f.to = "2026-12-02"; }), {1.2, 1.4}},
      {"from a day", with([](StatsFilter& f) { f.from = "2026-12-02"; }), {1.4, 1.3, 1.1}},
      {"one day", with([](StatsFilter& f) { f.from = f.to = "2026-12-03"; }), {1.3}},
      {"nothing", with([](StatsFilter& f) { f.serial = "' OR '1'='1"; }), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chords(c.filter), c.chords) << c.what;
}

// The value carries its measurement's traceability, and its deviation 1.4 - 1.0 = 0.4 was computed
// by the fixture's Add.
TEST_F(Query, ValueCarriesItsTraceabilityAndLimits) {
  StatsFilter f;
  f.part = "Demo";
  f.serial = "SN-2";
  f.section = "A-A";
  f.calc = "CHORD";
  const auto values = query.Values(f);
  ASSERT_EQ(values.size(), 1u);
  const StatsValue& v = values[0];
  EXPECT_EQ(v.measuredAt, "2026-12-02 10:00:00");
  EXPECT_EQ(v.report, "r2.rpt");
  EXPECT_EQ(v.cmm, "CMM2");
  EXPECT_EQ(v.operatorName, "O'Brien");
  EXPECT_EQ(v.blade, "7");
  EXPECT_DOUBLE_EQ(*v.nominal, 1.0);
  EXPECT_DOUBLE_EQ(*v.plusTol, 0.5);
  EXPECT_DOUBLE_EQ(*v.minusTol, -0.3);
  EXPECT_NEAR(*v.deviation, 0.4, 1e-12);
  EXPECT_TRUE(v.oot);
  // A value the analysis could not compute comes without an actual.
  f = {};
  f.part = "Demo";
  f.section = "";
  f.calc = "NOT_MEASURED";
  const auto missing = query.Values(f);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_FALSE(missing[0].actual);
}

TEST_F(Query, SummaryOfThePartFromTheDatabasesSums) {
  StatsFilter f;
  f.part = "Demo";
  f.operation = "Final Inspection";
  // The operation filter leaves out the Rework blade's chord 1.1. The host measurement, with the
  // default operation, contributes HOLE_DIA.
  const auto rows = Summarise(query.SummaryGroups(f));
  // A-A CHORD 1.2, 1.4, 1.3 about nominal 1.0 (+0.5/-0.3): mean 1.3, s = 0.1,
  // Cpk = min(1.5 - 1.3, 1.3 - 0.7) / 0.3 = 0.6667, one of three out.
  // A-A TWIST and B-B CHORD: equal values, no Cpk. HOLE_DIA: one value, no Cpk.
  // NOT_MEASURED has no actual and no line.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].section, "A-A");
  EXPECT_EQ(rows[0].calc, "CHORD");
  EXPECT_EQ(rows[0].capability.n, 3u);
  EXPECT_NEAR(*rows[0].capability.mean, 1.3, 1e-12);
  EXPECT_NEAR(*rows[0].capability.s, 0.1, 1e-12);
  EXPECT_NEAR(*rows[0].capability.cpk, 0.2 / 0.3, 1e-9);
  EXPECT_EQ(rows[0].capability.outOfTolerance, 1u);
  for (const SummaryRow& r : rows) EXPECT_NE(r.calc, "NOT_MEASURED");
}

// Dropping the value table makes the next read fail. Values must then throw StatsQueryError saying
// the database refused the read rather than return an empty list.
TEST_F(Query, ABrokenDatabaseIsAClearError) {
  db.Exec("DROP TABLE value");
  StatsFilter f;
  f.part = "Demo";
  try {
    query.Values(f);
    FAIL() << "no error";
  } catch (const StatsQueryError& e) {
    EXPECT_NE(std::string(e.what()).find("refused the read"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zantrel::stats
