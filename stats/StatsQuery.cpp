/*
 * Answers the statistics window's reads of measurements and their values from a named Qt SQL
 * connection. FilterWhere turns a StatsFilter into a WHERE clause with one bound value per set
 * field, and each reader of StatsQuery appends it to its own SELECT. The Query wrapper prepares
 * the statement, binds the values in order and runs it, throwing StatsQueryError on refusal.
 * SummaryGroups reaches the same sums in one of two ways: on a SQLite connection it steps through
 * the rows with SQLite's C interface and groups them itself, and on any other it lets the database
 * GROUP BY. Both sum the values measured from the nominal, which is kept in sums.shift.
 */
#include "stats/StatsQuery.h"

#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>
#include <map>
#include <tuple>

namespace zantrel::stats {

namespace {

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QVariant& value) {
  return value.toString().toStdString();
}

// NULL and a value that does not convert both become nullopt, so a missing nominal or tolerance
// stays distinct from 0.
std::optional<double> Number(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  bool ok = false;
  const double d = value.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

// The WHERE clause of a filter over value v joined to measurement m, and its bound values.
struct Where {
  QString sql;
  QVariantList values;

  // Each condition is ANDed onto the part's and its value goes to the bound list at once, so the
  // placeholders and values stay in the same order.
  void Add(const char* condition, const std::string& value) {
    sql += QString(" AND ") + condition;
    values << Q(value);
  }
};

Where FilterWhere(const StatsFilter& f, bool withSection, bool withCalc) {
  Where w;
  // The part is always a condition, even when empty; every other field filters only when set.
  w.sql = "m.part = ?";
  w.values << Q(f.part);
  if (!f.operation.empty()) w.Add("m.operation = ?", f.operation);
  if (!f.from.empty()) w.Add("m.measured_at >= ?", f.from);
  // A bare date bound is widened to the day's end; the values are compared as text.
  if (!f.to.empty()) w.Add("m.measured_at <= ?", UpperBound(f.to));
  if (!f.cmm.empty()) w.Add("m.cmm = ?", f.cmm);
  if (!f.serial.empty()) w.Add("m.serial = ?", f.serial);
  if (!f.operatorName.empty()) w.Add("m.operator = ?", f.operatorName);
  if (!f.blade.empty()) w.Add("m.blade = ?", f.blade);
  // The section filters whenever it is set, because "" is a real section. withSection and withCalc
  // let Sections and Calculations list every choice regardless of their own field.
  if (withSection && f.section) w.Add("v.section = ?", *f.section);
  if (withCalc && !f.calc.empty()) w.Add("v.calc = ?", f.calc);
  return w;
}

class Query {
 public:
  Query(const std::string& connection, const QString& sql, const QVariantList& values)
      : query_(QSqlDatabase::database(Q(connection), false)) {
    // The rows are read once, in order, so Qt need not keep them for going back.
    query_.setForwardOnly(true);
    // Fail throws, so a statement that does not prepare is never bound or run; its message carries
    // only the database's text.
    if (!query_.prepare(sql)) Fail();
    for (const QVariant& v : values) query_.addBindValue(v);
    if (!query_.exec()) Fail();
  }
  QSqlQuery& operator*() { return query_; }
  QSqlQuery* operator->() { return &query_; }

 private:
  [[noreturn]] void Fail() {
    throw StatsQueryError("The statistics database refused the read: " +
                          query_.lastError().databaseText().toStdString());
  }
  QSqlQuery query_;
};

std::vector<std::string> Column(const std::string& connection, const QString& sql,
                                const QVariantList& values) {
  Query q(connection, sql, values);
  std::vector<std::string> out;
  while (q->next()) out.push_back(S(q->value(0)));
  return out;
}

}  // namespace

std::string UpperBound(const std::string& to) {
  // Only a 10-character bound counts as a bare date and gets " 23:59:59" appended; a bound with a
  // time is kept as it is.
  return to.size() == 10 ? to + " 23:59:59" : to;
}

bool StatsQuery::Reachable() const {
  QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
  if (!db.isOpen()) return false;
  QSqlQuery q(db);
  // A dropped server connection fails here and returns false without throwing.
  return q.exec("SELECT 1") && q.next();
}

std::vector<std::string> StatsQuery::Parts() const {
  return Column(connection_, "SELECT DISTINCT part FROM measurement ORDER BY part", {});
}

FilterChoices StatsQuery::Choices(const std::string& part) const {
  FilterChoices c;
  // The column name is pasted into the SQL, but it only ever comes from the fixed names below;
  // empty values are left out, so the lists hold no blank entry.
  const auto distinct = [&](const char* column) {
    return Column(connection_,
                  QString("SELECT DISTINCT %1 FROM measurement WHERE part = ? AND %1 <> '' "
                          "ORDER BY %1")
                      .arg(column),
                  {Q(part)});
  };
  c.operations = distinct("operation");
  c.cmms = distinct("cmm");
  c.serials = distinct("serial");
  c.operators = distinct("operator");
  c.blades = distinct("blade");
  return c;
}

std::vector<std::string> StatsQuery::Sections(const StatsFilter& filter) const {
  const Where w = FilterWhere(filter, false, false);
  // Neither the section nor the calculation narrows this list.
  return Column(connection_,
                "SELECT DISTINCT v.section FROM value v JOIN measurement m ON m.id = "
                "v.measurement_id WHERE " +
                    w.sql + " ORDER BY v.section",
                w.values);
}

std::vector<std::string> StatsQuery::Calculations(const StatsFilter& filter) const {
  // The section narrows the calculations, but the filter's own calculation does not.
  const Where w = FilterWhere(filter, true, false);
  return Column(connection_,
                "SELECT DISTINCT v.calc FROM value v JOIN measurement m ON m.id = "
                "v.measurement_id WHERE " +
                    w.sql + " ORDER BY v.calc",
                w.values);
}

std::vector<StatsValue> StatsQuery::Values(const StatsFilter& filter) const {
  const Where w = FilterWhere(filter, true, true);
  // Measurements with the same time keep their storing order through m.id.
  Query q(connection_,
          "SELECT m.measured_at, m.part, m.operation, m.serial, m.operator, m.cmm, m.blade, "
          "m.lot, m.report, v.section, v.calc, v.actual, v.nominal, v.plus_tol, v.minus_tol, "
          "v.deviation, v.oot FROM value v JOIN measurement m ON m.id = v.measurement_id WHERE " +
              w.sql + " ORDER BY m.measured_at, m.id, v.section, v.calc",
          w.values);
  std::vector<StatsValue> out;
  while (q->next()) {
    StatsValue v;
    v.measuredAt = S(q->value(0));
    v.part = S(q->value(1));
    v.operation = S(q->value(2));
    v.serial = S(q->value(3));
    v.operatorName = S(q->value(4));
    v.cmm = S(q->value(5));
    v.blade = S(q->value(6));
    v.lot = S(q->value(7));
    v.report = S(q->value(8));
    v.section = S(q->value(9));
    v.calc = S(q->value(10));
    v.actual = Number(q->value(11));
    v.nominal = Number(q->value(12));
    v.plusTol = Number(q->value(13));
    v.minusTol = Number(q->value(14));
    v.deviation = Number(q->value(15));
    // A NULL flag reads as 0 and so counts as in tolerance.
    v.oot = q->value(16).toInt() != 0;
    out.push_back(std::move(v));
  }
  return out;
}

namespace {

// The SQLite file's own handle behind a QSQLITE connection, else null.
sqlite3* SqliteHandle(const std::string& connection) {
  const QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant handle = db.driver()->handle();
  // Only a QSQLITE connection gives a handle of this type; a QPSQL one returns null here, sending
  // SummaryGroups down the server path.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

std::optional<double> Column(sqlite3_stmt* row, int column) {
  // NULL becomes nullopt, as Number does on the Qt path, so a missing limit groups the same way on
  // both paths.
  if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(row, column);
}

std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// SQLite sorts a million rows to group them, which takes seconds; the values are summed here
// instead, in one pass over the rows through SQLite's own interface.
std::vector<SummaryGroup> SqliteSummary(sqlite3* handle, const Where& w) {
  const QByteArray sql =
      ("SELECT m.operation, v.section, v.calc, v.nominal, v.plus_tol, v.minus_tol, v.actual, "
       "v.oot, m.measured_at, m.id FROM value v JOIN measurement m ON m.id = v.measurement_id "
       "WHERE "
       "v.actual IS NOT NULL AND " +
       w.sql)
          .toUtf8();
  sqlite3_stmt* row = nullptr;
  // The message is copied before the statement is finalized, and the statement is released before
  // throwing.
  const auto fail = [&] {
    const std::string why = sqlite3_errmsg(handle);
    sqlite3_finalize(row);
    throw StatsQueryError("The statistics database refused the read: " + why);
  };
  if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &row, nullptr) !=
      SQLITE_OK)
    fail();
  std::vector<QByteArray> bound;
  // Every value is bound as UTF-8 text; with SQLITE_STATIC SQLite does not copy these buffers, so
  // bound must outlive every step, which it does as a local of this function.
  for (const QVariant& value : w.values) bound.push_back(value.toString().toUtf8());
  for (size_t i = 0; i < bound.size(); ++i)
    if (sqlite3_bind_text(row, static_cast<int>(i + 1), bound[i].constData(),
                          static_cast<int>(bound[i].size()), SQLITE_STATIC) != SQLITE_OK)
      fail();
  using Key = std::tuple<std::string, std::string, std::string, std::optional<double>,
                         std::optional<double>, std::optional<double>>;
  // The key is the server path's GROUP BY columns; the map returns the groups sorted by it.
  std::map<Key, SummaryGroup> groups;
  // Every measurement stores its values in the same order: the group of the value at the same
  // place of the previous measurement is tried first, before the map.
  std::vector<SummaryGroup*> byPlace;
  sqlite3_int64 measurement = -1;
  size_t place = 0;
  // Compares the current row with a group's fields directly in the row's text, without building
  // strings.
  const auto same = [&](const SummaryGroup& g) {
    const auto text = [&](int column, const std::string& s) {
      const auto* t = sqlite3_column_text(row, column);
      return t && static_cast<size_t>(sqlite3_column_bytes(row, column)) == s.size() &&
             std::memcmp(t, s.data(), s.size()) == 0;
    };
    return text(2, g.calc) && text(1, g.section) && text(0, g.operation) &&
           Column(row, 3) == g.nominal && Column(row, 4) == g.plusTol &&
           Column(row, 5) == g.minusTol;
  };
  int step;
  while ((step = sqlite3_step(row)) == SQLITE_ROW) {
    const sqlite3_int64 id = sqlite3_column_int64(row, 9);
    // A new measurement id starts counting places from 0 again.
    if (id != measurement) {
      measurement = id;
      place = 0;
    }
    // The third value of a measurement first tries the group of the previous measurement's third
    // value. A miss only falls back to the map, so the sums do not depend on the order of the
    // rows.
    SummaryGroup* group = place < byPlace.size() ? byPlace[place] : nullptr;
    if (!group || !same(*group)) {
      Key key{Text(row, 0),   Text(row, 1),   Text(row, 2),
              Column(row, 3), Column(row, 4), Column(row, 5)};
      // Pointers to map elements stay valid when other keys are added, so the pointers saved in
      // byPlace remain usable.
      auto [at, added] = groups.try_emplace(key);
      group = &at->second;
      if (added) {
        std::tie(group->operation, group->section, group->calc, group->nominal, group->plusTol,
                 group->minusTol) = key;
        // The shift is the nominal, or 0 without one, matching COALESCE(v.nominal, 0) on the
        // server path.
        group->sums.shift = group->nominal.value_or(0.0);
      }
      if (place >= byPlace.size()) byPlace.resize(place + 1);
      byPlace[place] = group;
    }
    ++place;
    // With a nominal of 10.0 and an actual of 10.02, d is 0.02 and d*d is 0.0004; small numbers
    // keep the sum of squares precise.
    const double d = sqlite3_column_double(row, 6) - group->sums.shift;
    ++group->sums.n;
    group->sums.sum += d;
    group->sums.sumSquares += d * d;
    if (sqlite3_column_int(row, 7) != 0) ++group->sums.outOfTolerance;
    const auto* at = reinterpret_cast<const char*>(sqlite3_column_text(row, 8));
    // The times are compared as text and the greatest is kept, as MAX does on the server path.
    if (at && group->lastMeasured < at) group->lastMeasured = at;
  }
  // Any end other than SQLITE_DONE is an error, reported with the statement finalized.
  if (step != SQLITE_DONE) fail();
  sqlite3_finalize(row);
  std::vector<SummaryGroup> out;
  out.reserve(groups.size());
  for (auto& [k, g] : groups) out.push_back(std::move(g));
  return out;
}

}  // namespace

std::vector<SummaryGroup> StatsQuery::SummaryGroups(const StatsFilter& filter) const {
  const Where w = FilterWhere(filter, true, true);
  // Any connection without a SQLite handle is summed by the database itself.
  if (sqlite3* handle = SqliteHandle(connection_)) return SqliteSummary(handle, w);
  // Sums about the nominal, which lies near the values: the variance keeps its digits.
  Query q(connection_,
          "SELECT m.operation, v.section, v.calc, v.nominal, v.plus_tol, v.minus_tol, COUNT(*), "
          "SUM(v.actual - COALESCE(v.nominal, 0)), "
          "SUM((v.actual - COALESCE(v.nominal, 0)) * (v.actual - COALESCE(v.nominal, 0))), "
          "SUM(v.oot), MAX(m.measured_at) "
          "FROM value v JOIN measurement m ON m.id = v.measurement_id WHERE v.actual IS NOT "
          "NULL AND " +
              w.sql +
              " GROUP BY m.operation, v.section, v.calc, v.nominal, v.plus_tol, v.minus_tol",
          w.values);
  std::vector<SummaryGroup> out;
  while (q->next()) {
    SummaryGroup g;
    g.operation = S(q->value(0));
    g.section = S(q->value(1));
    g.calc = S(q->value(2));
    g.nominal = Number(q->value(3));
    g.plusTol = Number(q->value(4));
    g.minusTol = Number(q->value(5));
    g.sums.n = static_cast<size_t>(q->value(6).toLongLong());
    // The SQL subtracted COALESCE(nominal, 0), so the same shift is recorded for the sums to be
    // read against.
    g.sums.shift = g.nominal.value_or(0.0);
    g.sums.sum = q->value(7).toDouble();
    g.sums.sumSquares = q->value(8).toDouble();
    g.sums.outOfTolerance = static_cast<size_t>(q->value(9).toLongLong());
    g.lastMeasured = S(q->value(10));
    out.push_back(std::move(g));
  }
  return out;
}

}  // namespace zantrel::stats
