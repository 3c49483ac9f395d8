#include "tests/stats/StatsFixture.h"

#include <gtest/gtest.h>
#include <QSqlError>

namespace zantrel::stats::testing {

namespace {

QVariant Num(const std::optional<double>& v) {
  return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

void Run(QSqlQuery& q) {
  if (!q.exec()) ADD_FAILURE() << q.lastError().text().toStdString();
}

}  // namespace

StatsDb::StatsDb(const std::filesystem::path& file, const std::string& connection)
    : connection_(connection) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", QString::fromStdString(connection));
  db.setDatabaseName(QString::fromStdString(file.string()));
  if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
  for (const char* ddl :
       {"CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS measurement(id INTEGER PRIMARY KEY, report TEXT NOT NULL, "
        "source TEXT NOT NULL, part TEXT NOT NULL, operation TEXT NOT NULL, serial TEXT NOT "
        "NULL, operator TEXT NOT NULL, cmm TEXT NOT NULL, part_count TEXT NOT NULL, blade TEXT "
        "NOT NULL, lot TEXT NOT NULL, measured_at TEXT NOT NULL, stored_at TEXT NOT NULL, "
        "UNIQUE(report, source))",
        "CREATE TABLE IF NOT EXISTS measurement_field(measurement_id INTEGER NOT NULL, name "
        "TEXT NOT NULL, value TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS value(measurement_id INTEGER NOT NULL, section TEXT NOT "
        "NULL, calc TEXT NOT NULL, actual REAL, nominal REAL, plus_tol REAL, minus_tol REAL, "
        "deviation REAL, oot INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS value_measurement ON value(measurement_id)",
        "CREATE INDEX IF NOT EXISTS measurement_part ON measurement(part, operation, "
        "measured_at)"})
    Exec(ddl);
}

StatsDb::~StatsDb() {
  {
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    db.close();
  }
  QSqlDatabase::removeDatabase(QString::fromStdString(connection_));
}

void StatsDb::Exec(const std::string& sql) {
  QSqlQuery q(QSqlDatabase::database(QString::fromStdString(connection_)));
  if (!q.exec(QString::fromStdString(sql))) ADD_FAILURE() << q.lastError().text().toStdString();
}

void StatsDb::Add(const Measurement& m) {
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_));
  db.transaction();
  QSqlQuery q(db);
  q.prepare(
      "INSERT INTO measurement(report, source, part, operation, serial, operator, cmm, "
      "part_count, blade, lot, measured_at, stored_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const std::string* s :
       {&m.report, &m.source, &m.part, &m.operation, &m.serial, &m.operatorName, &m.cmm})
    q.addBindValue(QString::fromStdString(*s));
  q.addBindValue(QString("1"));
  q.addBindValue(QString::fromStdString(m.blade));
  q.addBindValue(QString::fromStdString(m.lot));
  q.addBindValue(QString::fromStdString(m.measuredAt));
  q.addBindValue(QString::fromStdString(m.measuredAt));
  Run(q);
  const qlonglong id = q.lastInsertId().toLongLong();
  QSqlQuery v(db);
  v.prepare(
      "INSERT INTO value(measurement_id, section, calc, actual, nominal, plus_tol, minus_tol, "
      "deviation, oot) VALUES (?,?,?,?,?,?,?,?,?)");
  for (const Row& r : m.rows) {
    v.addBindValue(id);
    v.addBindValue(QString::fromStdString(r.section));
    v.addBindValue(QString::fromStdString(r.calc));
    v.addBindValue(Num(r.actual));
    v.addBindValue(Num(r.nominal));
    v.addBindValue(Num(r.plus));
    v.addBindValue(Num(r.minus));
    v.addBindValue(r.actual && r.nominal ? QVariant(*r.actual - *r.nominal)
                                         : QVariant(QMetaType::fromType<double>()));
    v.addBindValue(r.oot ? 1 : 0);
    Run(v);
  }
  db.commit();
}

}  // namespace zantrel::stats::testing
