// The database side against a real engine: SQLite in stats_db_tests, a PostgreSQL server the
// tests start themselves in stats_pg_tests (label "postgres"). The same cases run on both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "stats/StatsDatabase.h"
#include "stats/StatsWriter.h"
#include "tests/stats/PostgresServer.h"
#include "tests/stats/StatsTestSupport.h"

namespace zantrel::stats {
namespace {

namespace fs = std::filesystem;

// One stored measurement yields one measurement row with its traceability and stored time, one
// field row per name/value pair, and one value row per value. Rows joins columns with "|" and
// prints NULL for an absent value.
TEST_F(StatsDbTest, StoresEveryValueWithItsTraceability) {
  auto connection = Open();
  Measurement m = SampleMeasurement("Demo_cmm7_261213_070509", "analysis", 3);
  std::string error;
  ASSERT_TRUE(StoreMeasurement(*connection, m, "2026-12-13 08:00:00", error)) << error;

  EXPECT_EQ(Rows(*connection,
                 "SELECT report, source, part, operation, serial, operator, cmm,"
                 " part_count, blade, lot, measured_at, stored_at FROM measurement"),
            "Demo_cmm7_261213_070509|analysis|Demo|Final_Inspection|SN-0001|M._Osei|cmm7|12|3|"
            "Lot_A|2026-12-13 07:05:09|2026-12-13 08:00:00\n");
  EXPECT_EQ(Rows(*connection, "SELECT name, value FROM measurement_field ORDER BY name"),
            "CMM|cmm7\nOPERATOR|M._Osei\nSerial|SN-0001\n");
  // The value with no nominal and no tolerances keeps them empty, not zero.
  EXPECT_EQ(Rows(*connection,
                 "SELECT section, calc, actual, nominal, plus_tol, minus_tol, deviation, oot"
                 " FROM value ORDER BY calc"),
            "A-A|C0|10.001|10|0.005|-0.005|0.001|0\n"
            "A-A|C1|2.5|NULL|NULL|NULL|NULL|0\n"
            "B-B|C2|0.25|0.2|0.04|-0.04|0.05|1\n");
}

// The same report under another source is a separate measurement, while storing R from the same
// source again replaces its row, values and fields. Values are 2 plus the host's 1, giving 3, and
// fields are 3 each for two measurements, giving 6. The last query checks that no value points at
// a removed measurement.
TEST_F(StatsDbTest, StoringAReportAgainReplacesItsValues) {
  auto connection = Open();
  std::string error;
  ASSERT_TRUE(StoreMeasurement(*connection, SampleMeasurement("R", "analysis", 3), "t1", error));
  ASSERT_TRUE(StoreMeasurement(*connection, SampleMeasurement("R", "host", 1), "t1", error));
  Measurement again = SampleMeasurement("R", "analysis", 2);
  again.serial = "SN-0002";
  ASSERT_TRUE(StoreMeasurement(*connection, again, "t2", error)) << error;

  EXPECT_EQ(Rows(*connection, "SELECT source, serial, stored_at FROM measurement ORDER BY source"),
            "analysis|SN-0002|t2\nhost|SN-0001|t1\n");
  EXPECT_EQ(Rows(*connection, "SELECT COUNT(*) FROM value"), "3\n");
  EXPECT_EQ(Rows(*connection, "SELECT COUNT(*) FROM measurement_field"), "6\n");
  EXPECT_EQ(Rows(*connection,
                 "SELECT COUNT(*) FROM value v WHERE NOT EXISTS"
                 " (SELECT 1 FROM measurement m WHERE m.id = v.measurement_id)"),
            "0\n");
}

// The report name carries quotes and SQL, so it comes back intact only if values are bound rather
// than spliced into statements. The single-byte name is expected back in its UTF-8 form, the
// serial without its NUL, and valid UTF-8 unchanged.
TEST_F(StatsDbTest, TextIsStoredAsWrittenAndEightBitTextAsItsCharacters) {
  auto connection = Open();
  Measurement m = SampleMeasurement("O'Brien\"; DROP TABLE value; --", "analysis", 1);
  m.op = "M\xfcller";                   // Windows-1252
  m.serial = std::string("SN\0-1", 5);  // a server takes no NUL
  m.part = "Bl\xc3\xa4tt";              // UTF-8
  std::string error;
  ASSERT_TRUE(StoreMeasurement(*connection, m, "t", error)) << error;
  EXPECT_EQ(Rows(*connection, "SELECT report, operator, serial, part FROM measurement"),
            "O'Brien\"; DROP TABLE value; --|M\xc3\xbcller|SN-1|Bl\xc3\xa4tt\n");
  EXPECT_EQ(Rows(*connection, "SELECT COUNT(*) FROM value"), "1\n");
}

// The first open creates the schema and records version 1, and reopening adds no second row. A row
// for version 2 then makes the next open fail with a message naming both versions.
TEST_F(StatsDbTest, MigrationsRunOnceAndANewerSchemaIsRefused) {
  {
    auto first = Open();
    CloseStatsDatabase(*first);
  }
  auto again = Open();
  EXPECT_EQ(Rows(*again, "SELECT version FROM schema_version"), "1\n");
  QSqlQuery(QSqlDatabase::database(QString::fromStdString(*again)))
      .exec("INSERT INTO schema_version (version) VALUES (2)");
  CloseStatsDatabase(*again);
  std::string error;
  EXPECT_FALSE(OpenStatsDatabase(config_, error));
  EXPECT_NE(error.find("schema version 2 is newer than this program's (1)"), std::string::npos)
      << error;
}

TEST_F(StatsDbTest, ASpooledShiftArrivesInOrderWithOneMessage) {
  // The database is out of reach for three reports (a server stopped, a file that is not a
  // database), then back: the later analysis of a report replaces the earlier one.
  Installation install("a", config_, folder_);
  install.Analyse("R1", 2);
  ASSERT_EQ(Count("measurement"), 1);
  MakeUnreachable();
  install.Analyse("R2", 2);
  install.Analyse("R3", 3);
  install.Analyse("R2", 4);
  // Three reports that could not be stored give a single operator message and three spooled files,
  // one per run even though R2 ran twice.
  EXPECT_EQ(install.Messages(), 1) << install.Transcript();
  EXPECT_EQ(install.Spooled(), 3);
#ifdef ZANSTAT_TEST_POSTGRES
  // The wording depends on the engine: the server build names the database it cannot open, while
  // the SQLite build says the stray file is left untouched.
  EXPECT_NE(install.Transcript().find("Cannot open the statistics database zanstat_"),
            std::string::npos);
#else
  EXPECT_NE(install.Transcript().find("is not a statistics database (not an SQLite file); it is "
                                      "left as it is."),
            std::string::npos)
      << install.Transcript();
#endif
  MakeReachable();
  install.Analyse("R4", 1);
  EXPECT_EQ(install.Spooled(), 0);
  EXPECT_EQ(Count("measurement"), 4);
  // R1's 2 values, R2's later 4 replacing its earlier 2, R3's 3 and R4's 1 make 10, which shows
  // the spool was delivered in order before R4.
  EXPECT_EQ(Count("value"), 2 + 4 + 3 + 1);
  EXPECT_EQ(install.Messages(), 1);
  // Neither the log files nor the transcript of messages may contain the server password.
  EXPECT_EQ(install.LogText().find(PostgresServerPassword()), std::string::npos);
  EXPECT_EQ(install.Transcript().find(PostgresServerPassword()), std::string::npos);
}

// Both installations run zanstat at once, each storing eight reports of 21 to 28 values: 8*20+36 =
// 196 each, 392 in all. The last query checks that no calculation appears twice under one
// measurement.
TEST_F(StatsDbTest, TwoInstallationsWritingAtOnceStoreEveryValueOnce) {
  Installation a("a", config_, folder_), b("b", config_, folder_);
  auto shift = [](Installation& install, const std::string& cmm) {
    for (int k = 1; k <= 8; ++k) install.Analyse(cmm + "_R" + std::to_string(k), 20 + k);
  };
  std::thread first(shift, std::ref(a), "A"), second(shift, std::ref(b), "B");
  first.join();
  second.join();
  EXPECT_EQ(a.Spooled() + b.Spooled(), 0);
  EXPECT_EQ(a.Messages() + b.Messages(), 0) << a.Transcript() << b.Transcript();
  EXPECT_EQ(Count("measurement"), 16);
  EXPECT_EQ(Count("value"), 2 * (8 * 20 + 36));
  auto connection = Open();
  EXPECT_EQ(Rows(*connection,
                 "SELECT COUNT(*) FROM (SELECT measurement_id, calc FROM value"
                 " GROUP BY measurement_id, calc HAVING COUNT(*) > 1) twice"),
            "0\n");
}

}  // namespace
}  // namespace zantrel::stats
