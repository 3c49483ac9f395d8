// What the statistics program reads: report heads, the analysis values, the host's dimensions.
#include <gtest/gtest.h>

#include "stats/HostInput.h"
#include "stats/ResultInput.h"
#include "stats/Zanstat.h"
#include "tests/devtab/FakeHost.h"

namespace zantrel::stats {
namespace {

// A report head with CRLF endings. The TEXT lines before NUM_SECT and SECTION belong to the head,
// while the TEXT line after SECTION is data and must not be read as a field.
const char* kReport =
    "FLAVOR /i/blades/Demo/QUENBY1.flv\r\n"
    "PART Demo\r\n"
    "DATE 12/13/26 07:05:09\r\n"
    "NOMINAL /i/blades/Demo/Demo.nom\r\n"
    "RADIUS 0.50000\r\n"
    "TEXT Serial=SN-0001\r\n"
    "TEXT OPERATION=Final_Inspection\r\n"
    "TEXT CMM=cmm7\r\n"
    "TEXT PARTCOUNT=12\r\n"
    "TEXT MBRNO= 3 \r\n"
    "TEXT LOTID=Lot_A_12\r\n"
    "TEXT OPERATOR=M._Osei\r\n"
    "AUTOPRINT ON\r\n"
    "SAVEDP ON\r\n"
    "NUM_SECT  1 \r\n"
    "SECTION A-A  2 \r\n"
    "TEXT NOT=part of the head\r\n";

// Seven TEXT lines are kept in order, and Trace maps known names onto the measurement. The spaces
// around MBRNO's value are trimmed, giving blade "3". DATE is turned from month/day/two-digit-year
// into ISO form, so the fallback time passed in goes unused.
TEST(ReportHead, TracesEveryStatisticsFieldAndStopsAtTheData) {
  const ReportTexts texts = ReadReportTexts(kReport);
  EXPECT_EQ(texts.part, "Demo");
  EXPECT_EQ(texts.savedp, "ON");
  ASSERT_EQ(texts.texts.size(), 7u);

  Measurement m;
  Trace(m, texts, "2000-01-01 00:00:00");
  EXPECT_EQ(m.part, "Demo");
  EXPECT_EQ(m.measuredAt, "2026-12-13 07:05:09");
  EXPECT_EQ(m.serial, "SN-0001");
  EXPECT_EQ(m.operation, "Final_Inspection");
  EXPECT_EQ(m.cmm, "cmm7");
  EXPECT_EQ(m.partCount, "12");
  EXPECT_EQ(m.blade, "3");
  EXPECT_EQ(m.lot, "Lot_A_12");
  EXPECT_EQ(m.op, "M._Osei");
  ASSERT_EQ(m.fields.size(), 7u);
  EXPECT_EQ(m.fields[0], (std::pair<std::string, std::string>{"Serial", "SN-0001"}));
  EXPECT_EQ(m.fields[4], (std::pair<std::string, std::string>{"MBRNO", "3"}));
}

// A repeated name keeps its first value and is listed once. A TEXT line without "=" becomes a
// field with an empty value.
TEST(ReportHead, AFieldNamedTwiceIsKeptOnce) {
  Measurement m;
  Trace(m, ReadReportTexts("TEXT SN=1\nTEXT CMM=a\nTEXT CMM=b\nTEXT broken\n"), "t");
  ASSERT_EQ(m.fields.size(), 3u);
  EXPECT_EQ(m.cmm, "a");
  EXPECT_EQ(m.fields[2], (std::pair<std::string, std::string>{"broken", ""}));
  EXPECT_EQ(m.measuredAt, "t");  // no DATE line
}

// Two-digit years map 99 to 1999 and 69 to 2069. The form must be exact: two-digit fields, slashes
// and colons, a month up to 12 and an hour below 24.
TEST(ReportHead, Dates) {
  EXPECT_EQ(IsoDate("01/02/99 23:59:58"), "1999-01-02 23:59:58");
  EXPECT_EQ(IsoDate("12/31/69 00:00:00"), "2069-12-31 00:00:00");
  for (const char* bad : {"", "13/01/26 00:00:00", "1/02/26 00:00:00", "01/02/26 24:00:00",
                          "01-02-26 10:00:00", "01/02/26 10:00:0x", "01/02/2026 10:00:00"})
    EXPECT_FALSE(IsoDate(bad).has_value()) << bad;
}

const char* kHeading =
    "Part,Serial,Date,Section,Z,Code,Calculation,Actual,Nominal,Deviation,Plus,Minus,Status\r\n";

// The NOT COMPUTED row is dropped, so four lines give three values, and a quoted field may hold a
// comma. NOT JUDGED keeps the actual but leaves nominal and tolerances empty. OUT sets the
// out-of-tolerance flag, and OK leaves it clear.
TEST(AnalysisValues, EveryComputedCalculationWithItsJudgement) {
  const std::string text = std::string(kHeading) +
                           "Demo,SN-1,d,A-A,1.00000,CHORD,Chord,10.0010,10.0000,0.0010,0.0050,"
                           "-0.0050,OK\r\n"
                           "Demo,SN-1,d,A-A,1.00000,TWIST,\"Twist, deg\",0.10,0.00,0.10,0.05,"
                           "-0.05,OUT\r\n"
                           "Demo,SN-1,d,B-B,2.00000,LERAD,LE radius,,,,,,NOT COMPUTED\r\n"
                           "Demo,SN-1,d,B-B,2.00000,MAXTHK,Max,2.5000,,,,,NOT JUDGED\r\n";
  std::vector<Value> values;
  std::string error;
  ASSERT_TRUE(ReadValuesCsv(text, values, error)) << error;
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].section, "A-A");
  EXPECT_EQ(values[0].calc, "CHORD");
  EXPECT_DOUBLE_EQ(*values[0].actual, 10.001);
  EXPECT_DOUBLE_EQ(*values[0].nominal, 10.0);
  EXPECT_DOUBLE_EQ(*values[0].deviation, 0.001);
  EXPECT_DOUBLE_EQ(*values[0].plusTol, 0.005);
  EXPECT_DOUBLE_EQ(*values[0].minusTol, -0.005);
  EXPECT_FALSE(values[0].oot);
  EXPECT_TRUE(values[1].oot);
  EXPECT_EQ(values[2].calc, "MAXTHK");
  EXPECT_DOUBLE_EQ(*values[2].actual, 2.5);
  EXPECT_FALSE(values[2].nominal.has_value());
  EXPECT_FALSE(values[2].plusTol.has_value());
}

// When semicolons separate the fields, a comma is read as the decimal point.
TEST(AnalysisValues, CommaDecimalsWithSemicolons) {
  const std::string text =
      "Part;Serial;Date;Section;Z;Code;Calculation;Actual;Nominal;Deviation;Plus;Minus;Status\n"
      "Demo;S;d;A-A;1,0;CHORD;Chord;10,0010;10,0000;0,0010;0,0050;-0,0050;OK\n";
  std::vector<Value> values;
  std::string error;
  ASSERT_TRUE(ReadValuesCsv(text, values, error)) << error;
  ASSERT_EQ(values.size(), 1u);
  EXPECT_DOUBLE_EQ(*values[0].actual, 10.001);
  EXPECT_DOUBLE_EQ(*values[0].minusTol, -0.005);
}

TEST(AnalysisValues, BadFilesAreRefusedNamingTheLine) {
  const std::string row = "Demo,S,d,A-A,1,CHORD,Chord,";
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "empty"},
      {"Part,Code\r\n", "no column \"Section\""},
      {kHeading + row + "1,1,0,1,-1\r\n", "line 2: 12 fields"},
      {kHeading + row + "1x,1,0,1,-1,OK\r\n", "line 2: \"1x\" is not a number"},
      {kHeading + row + "nan,1,0,1,-1,OK\r\n", "line 2: \"nan\" is not a number"},
      {kHeading + row + "1,1,0,1,-1,MAYBE\r\n", "line 2: not a value"},
      {kHeading + row + ",1,0,1,-1,OK\r\n", "line 2: not a value"},
  };
  for (const auto& c : cases) {
    std::vector<Value> values;
    std::string error;
    EXPECT_FALSE(ReadValuesCsv(c.text, values, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

using testing::FakeHost;
using testing::Head;
using testing::Named;
using testing::Other;

// Values come back in command order, one per dimension, even when a name is asked twice or in
// another case, and only names that match nothing are reported missing. A head is answered by the
// axis line after it: STACK's 0.012 exceeds +0.01 and is out of tolerance. The minus tolerance,
// given as 0.05, is stored negative.
TEST(HostDimensions, FoundTheWayTheDimensionReportFindsThem) {
  FakeHost host;
  host.commands = {Other("X"),
                   Named("ROOT_WIDTH", 1002, 42.018, 42.0, 0.05, 0.05),
                   Head("STACK"),
                   testing::Axis(1002, 0.012, 0.0, 0.01, 0.01),
                   testing::Axis(1003, -0.5, 0.0, 0.01, 0.01),
                   Named("TIP", 1004, 5.0, 5.05, 0.05, 0.05)};
  auto app = host.Application();
  auto commands = app->ActivePartProgram()->Commands();
  std::vector<std::string> missing;
  const auto values =
      HostValues(*commands, {"stack", "ROOT_WIDTH", "NOPE", "root_width", "TIP"}, missing);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].calc, "ROOT_WIDTH");
  EXPECT_EQ(values[0].section, "");
  EXPECT_DOUBLE_EQ(*values[0].actual, 42.018);
  EXPECT_DOUBLE_EQ(*values[0].nominal, 42.0);
  EXPECT_NEAR(*values[0].deviation, 0.018, 1e-12);
  EXPECT_DOUBLE_EQ(*values[0].plusTol, 0.05);
  EXPECT_DOUBLE_EQ(*values[0].minusTol, -0.05);
  EXPECT_FALSE(values[0].oot);
  // The first axis line answers for the head; the later one is not taken.
  EXPECT_EQ(values[1].calc, "STACK");
  EXPECT_DOUBLE_EQ(*values[1].actual, 0.012);
  EXPECT_TRUE(values[1].oot);
  // A deviation on the lower limit is in tolerance.
  EXPECT_EQ(values[2].calc, "TIP");
  EXPECT_FALSE(values[2].oot);
  EXPECT_EQ(missing, std::vector<std::string>{"NOPE"});
}

// The header traces the measurement only when its serial matches the one given, and "SN 1" is
// accepted for the header's SN_1. The report name then joins part, serial, blade and time.
TEST(HostDimensions, TracedByTheHeaderOfTheSameSerialOnly) {
  const ReportTexts header = ReadReportTexts(
      "PART Demo\r\nDATE 12/13/26 07:05:09\r\nTEXT Serial=SN_1\r\nTEXT MBRNO= 7 \r\n");
  const Measurement traced = HostMeasurement(header, "Demo_stat", "SN 1", {});
  EXPECT_EQ(traced.part, "Demo");
  EXPECT_EQ(traced.serial, "SN_1");
  EXPECT_EQ(traced.blade, "7");
  EXPECT_EQ(traced.source, "host");
  EXPECT_EQ(traced.report, "Demo SN_1 blade 7 2026-12-13 07:05:09");

  // A header left from another serial's run: the routine's own names, the time of now.
  const Measurement stale = HostMeasurement(header, "Demo_stat", "SN-9", {});
  EXPECT_EQ(stale.part, "Demo_stat");
  EXPECT_EQ(stale.serial, "SN-9");
  EXPECT_EQ(stale.blade, "");
  EXPECT_NE(stale.measuredAt, "2026-12-13 07:05:09");
  // The stale measurement takes the current time, checked only by its 19-character "YYYY-MM-DD
  // HH:MM:SS" length.
  EXPECT_EQ(stale.measuredAt.size(), 19u);
}

// --analysis needs a report and a values file, and --host a header and at least one dimension
// name. No arguments means help. --window takes at most part and operation, and a bare path or a
// missing argument is refused.
TEST(CommandLine, Forms) {
  std::string error;
  auto analysis = ParseJob({"--analysis", "/r/a.rpt", "/r/a.savedp.csv"}, error);
  ASSERT_TRUE(analysis);
  EXPECT_EQ(analysis->kind, Job::Kind::Analysis);
  EXPECT_EQ(analysis->values, "/r/a.savedp.csv");
  auto host = ParseJob({"--host", "/i/Header.txt", "A", "B"}, error);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->dimensions, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ParseJob({}, error)->kind, Job::Kind::Help);
  EXPECT_EQ(ParseJob({"--flush"}, error)->kind, Job::Kind::Flush);
  EXPECT_FALSE(ParseJob({"--host", "/i/Header.txt"}, error));
  EXPECT_FALSE(ParseJob({"--analysis", "/r/a.rpt"}, error));
  EXPECT_FALSE(ParseJob({"/r/a.rpt"}, error));
  auto window = ParseJob({"--window", "Demo", "Final Inspection"}, error);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->kind, Job::Kind::Window);
  EXPECT_EQ(window->part, "Demo");
  EXPECT_EQ(window->operation, "Final Inspection");
  EXPECT_EQ(ParseJob({"--window"}, error)->kind, Job::Kind::Window);
  EXPECT_FALSE(ParseJob({"--window", "Demo", "Final", "extra"}, error));
}

}  // namespace
}  // namespace zantrel::stats
