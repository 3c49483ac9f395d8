/*
 * Writes one measurement into the statistics database through a named Qt SQL connection.
 * StoreMeasurement wraps Write in a transaction. Write deletes any earlier measurement of the same
 * report and source together with its children, and inserts the new row, reading its id back
 * through RETURNING. It then inserts the fields and values in multi-row INSERTs. SqlStore opens
 * its connection on the first Open or Store, keeps the connection's name and closes it in its
 * destructor.
 */
#include "stats/StatsWriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <chrono>

#include "foundation/Format.h"
#include "platform/qt/QtText.h"
#include "stats/ResultInput.h"
#include "stats/StatsDatabase.h"

namespace zantrel::stats {

namespace {

// Rows per INSERT: fewer round trips to a server, well below every engine's parameter limit.
constexpr size_t kRowsPerInsert = 100;

// Report files are 8-bit text: UTF-8 when valid, else Windows-1252; a server takes no NUL.
QVariant Text(const std::string& text) {
  // Every NUL character is removed after conversion, so a text with embedded zeros is stored
  // shorter.
  return ToQString(text).remove(QChar(0));
}

QVariant Real(const std::optional<double>& v) {
  // An absent value binds as a null QVariant typed Double, which stores SQL NULL.
  return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

std::string ErrorOf(const QSqlQuery& query) {
  const std::string text = query.lastError().text().trimmed().toStdString();
  return text.empty() ? "unknown error" : text;
}

// For example, with 3 columns and 2 rows this gives head + " VALUES (?,?,?),(?,?,?)".
QString RowsInsert(const char* head, int columns, size_t rows) {
  QString row = "(";
  for (int c = 0; c < columns; ++c) row += c ? ",?" : "?";
  row += ")";
  QString sql = head;
  for (size_t r = 0; r < rows; ++r) sql += (r ? "," : " VALUES ") + row;
  return sql;
}

// Inserts the rows in chunks; bind(query, row, first index) binds one row's columns.
template <class Row, class Bind>
bool InsertRows(QSqlDatabase& db, const char* head, int columns, const std::vector<Row>& rows,
                Bind bind, std::string& error) {
  QSqlQuery full(db);
  bool prepared = false;
  // With zero rows nothing is prepared or executed, and the result is true.
  for (size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
    const size_t count = std::min(kRowsPerInsert, rows.size() - start);
    QSqlQuery partial(db);
    // Full chunks share one query, prepared once; only a shorter last chunk is prepared on its
    // own. For example, 250 rows run the 100-row statement twice, then a 50-row statement once.
    QSqlQuery& query = count == kRowsPerInsert ? full : partial;
    if (&query == &partial || !prepared) {
      if (!query.prepare(RowsInsert(head, columns, count))) {
        error = ErrorOf(query);
        return false;
      }
      prepared = prepared || &query == &full;
    }
    // The binding is positional: row r takes indexes r*columns to r*columns+columns-1 of its
    // chunk's statement.
    for (size_t r = 0; r < count; ++r) bind(query, rows[start + r], static_cast<int>(r) * columns);
    if (!query.exec()) {
      error = ErrorOf(query);
      return false;
    }
  }
  return true;
}

bool Write(QSqlDatabase& db, const Measurement& m, const std::string& storedAt,
           std::string& error) {
  QSqlQuery query(db);
  // The children first, not only by ON DELETE CASCADE: a SQLite connection without foreign
  // keys switched on would leave them to a later measurement that takes the same id.
  for (const char* sql : {"DELETE FROM value WHERE measurement_id IN"
                          " (SELECT id FROM measurement WHERE report = ? AND source = ?)",
                          "DELETE FROM measurement_field WHERE measurement_id IN"
                          " (SELECT id FROM measurement WHERE report = ? AND source = ?)",
                          "DELETE FROM measurement WHERE report = ? AND source = ?"}) {
    // The one query is prepared again for each delete, and both report and source are bound anew
    // each time.
    query.prepare(sql);
    query.addBindValue(Text(m.report));
    query.addBindValue(Text(m.source));
    if (!query.exec()) {
      error = ErrorOf(query);
      return false;
    }
  }
  query.prepare(
      "INSERT INTO measurement (report, source, part, operation, serial, operator, cmm,"
      " part_count, blade, lot, measured_at, stored_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"
      " RETURNING id");
  for (const std::string* text : {&m.report, &m.source, &m.part, &m.operation, &m.serial, &m.op,
                                  &m.cmm, &m.partCount, &m.blade, &m.lot, &m.measuredAt, &storedAt})
    query.addBindValue(Text(*text));
  // The id arrives as a result row, so next() must succeed before value(0) is read.
  if (!query.exec() || !query.next()) {
    error = ErrorOf(query);
    return false;
  }
  const QVariant id = query.value(0);
  // finish releases the result set before the same connection runs the child inserts.
  query.finish();
  using Field = std::pair<std::string, std::string>;
  if (!InsertRows(
          db, "INSERT INTO measurement_field (measurement_id, name, value)", 3, m.fields,
          [&](QSqlQuery& q, const Field& f, int at) {
            // Every field row binds the id read back above, which ties it to the new measurement.
            q.bindValue(at, id);
            q.bindValue(at + 1, Text(f.first));
            q.bindValue(at + 2, Text(f.second));
          },
          error))
    return false;
  return InsertRows(
      db,
      "INSERT INTO value (measurement_id, section, calc, actual, nominal, plus_tol, minus_tol,"
      " deviation, oot)",
      9, m.values,
      [&](QSqlQuery& q, const Value& v, int at) {
        q.bindValue(at, id);
        q.bindValue(at + 1, Text(v.section));
        q.bindValue(at + 2, Text(v.calc));
        q.bindValue(at + 3, Real(v.actual));
        q.bindValue(at + 4, Real(v.nominal));
        q.bindValue(at + 5, Real(v.plusTol));
        q.bindValue(at + 6, Real(v.minusTol));
        q.bindValue(at + 7, Real(v.deviation));
        // oot is stored as the integer 1 or 0.
        q.bindValue(at + 8, v.oot ? 1 : 0);
      },
      error);
}

}  // namespace

bool StoreMeasurement(const std::string& connection, const Measurement& m,
                      const std::string& storedAt, std::string& error) {
  // Passing false only looks up the named connection. A connection that was never opened under
  // that name is reported as not open.
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection), false);
  if (!db.isOpen()) {
    error = "the database connection is not open";
    return false;
  }
  if (!db.transaction()) {
    error = db.lastError().text().trimmed().toStdString();
    return false;
  }
  // If Write fails, it has already set the error. A failed commit takes the driver's last error
  // instead. Either way, rollback undoes the partly written measurement.
  if (Write(db, m, storedAt, error) && db.commit()) return true;
  if (error.empty()) error = db.lastError().text().trimmed().toStdString();
  db.rollback();
  return false;
}

SqlStore::~SqlStore() {
  if (!connection_.empty()) CloseStatsDatabase(connection_);
}

bool SqlStore::Open(std::string& error) {
  // Once connected, the store reuses its connection, so Store can call Open before each
  // measurement.
  if (!connection_.empty()) return true;
  auto connection = OpenStatsDatabase(config_, error);
  if (!connection) return false;
  connection_ = *connection;
  return true;
}

bool SqlStore::Store(const Measurement& m, std::string& error) {
  if (!Open(error)) return false;
  const std::string now =
      IsoDate(FormatTime(std::chrono::system_clock::now(), "mm/dd/yy hh:mm:ss")).value_or("");
  if (StoreMeasurement(connection_, m, now, error)) return true;
  // The error gains the database's description in front and passes through config_.Scrub. The
  // connection stays open for the next Store.
  error = "Cannot store into " + config_.Describe() + ": " + config_.Scrub(error);
  return false;
}

}  // namespace zantrel::stats
