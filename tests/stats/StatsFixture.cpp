/*
 * Builds and fills the statistics database that the query tests read. StatsDb opens a fresh
 * database through OpenStatsDatabase: SQLite in the given folder or, when built with
 * STATS_TEST_POSTGRES, a new database on the shared test server. It closes that database when
 * destroyed. Add turns a fixture Measurement into the stored type and hands it to
 * StoreMeasurement, and HandComputedTable supplies four ready measurements. Failures are recorded
 * with ADD_FAILURE rather than thrown, so a test keeps running, with an empty connection name if
 * the open failed.
 */
#include "tests/stats/StatsFixture.h"

#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "stats/StatsWriter.h"
#ifdef STATS_TEST_POSTGRES
#include <unistd.h>
#include <atomic>

#include "tests/stats/PostgresServer.h"
#endif

namespace zantrel::stats::testing {

std::vector<Measurement> HandComputedTable() {
  std::vector<Measurement> out;
  int n = 0;
  // n runs 1 to 4, giving reports r1.rpt to r4.rpt on successive days. Only chord 1.4 exceeds 1.35
  // and is flagged out of tolerance, and TWIST grows by 0.01 per measurement.
  for (double chord : {1.2, 1.4, 1.1, 1.3}) {
    Measurement m;
    m.report = "r" + std::to_string(++n) + ".rpt";
    m.measuredAt = "2026-12-0" + std::to_string(n) + " 08:00:00";
    m.serial = "SN-" + std::to_string(n);
    m.rows = {{"A-A", "CHORD", chord, 1.0, 0.5, -0.3, chord > 1.35},
              {"A-A", "TWIST", 0.01 * n, 0.0, 0.25, -0.25, false}};
    out.push_back(m);
  }
  return out;
}

StatsDb::StatsDb(const std::filesystem::path& folder) {
  StatsConfig config;
  config.database = folder / "zanstat.db";
  config.spool = folder / "statspool";
#ifdef STATS_TEST_POSTGRES
  // The process id and a counter shared by every StatsDb give each one its own database name, so
  // neither tests nor parallel test processes share a database.
  static std::atomic<int> counter{0};
  auto& server = zantrel::testing::SharedPostgres();
  if (!server.Running() && !server.Start()) ADD_FAILURE() << server.Error();
  config.server = server.NewDatabase("stats_window_" + std::to_string(getpid()) + "_" +
                                     std::to_string(++counter));
  config.password = zantrel::testing::PostgresServer::Password();
#endif
  std::string error;
  const auto opened = OpenStatsDatabase(config, error);
  if (!opened) ADD_FAILURE() << error;
  // On failure the connection stays empty, which the destructor checks before closing.
  connection_ = opened.value_or("");
}

StatsDb::~StatsDb() {
  if (!connection_.empty()) CloseStatsDatabase(connection_);
}

void StatsDb::Exec(const std::string& sql) {
  QSqlQuery q(QSqlDatabase::database(QString::fromStdString(connection_)));
  if (!q.exec(QString::fromStdString(sql))) ADD_FAILURE() << q.lastError().text().toStdString();
}

void StatsDb::Add(const Measurement& m) {
  stats::Measurement stored;
  stored.report = m.report;
  stored.source = m.source;
  stored.part = m.part;
  stored.operation = m.operation;
  stored.serial = m.serial;
  stored.op = m.operatorName;
  stored.cmm = m.cmm;
  // The part count is fixed at "1", and the measurement time doubles as the stored-at time.
  stored.partCount = "1";
  stored.blade = m.blade;
  stored.lot = m.lot;
  stored.measuredAt = m.measuredAt;
  for (const Row& r : m.rows) {
    Value v;
    v.section = r.section;
    v.calc = r.calc;
    v.actual = r.actual;
    v.nominal = r.nominal;
    v.plusTol = r.plus;
    v.minusTol = r.minus;
    // Deviation is actual minus nominal only when both exist; otherwise it stays empty rather than
    // zero.
    if (r.actual && r.nominal) v.deviation = *r.actual - *r.nominal;
    v.oot = r.oot;
    stored.values.push_back(v);
  }
  std::string error;
  if (!StoreMeasurement(connection_, stored, m.measuredAt, error)) ADD_FAILURE() << error;
}

}  // namespace zantrel::stats::testing
