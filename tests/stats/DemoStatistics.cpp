/*
 * Writes made-up measurements into a statistics database that is already open, through Qt SQL.
 * Calculations builds the list of calculation specs and SectionName labels each section.
 * SeedDemoStatistics then stores every measurement twice. The "analysis" row gets a value for each
 * section and calculation, and the "host" row gets two fixed dimensions. Two prepared statements
 * are reused for every row inside one transaction, committed at the end. Exec turns a failed
 * statement into an exception, so a failure never reaches the commit.
 */
#include "tests/stats/DemoStatistics.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <random>
#include <stdexcept>

namespace zantrel::stats::testing {

namespace {

// A generated value is nominal + offset + drift × progress + spread × a standard normal draw,
// where progress runs from 0 to 1 over the run.
struct Calc {
  std::string code;
  double nominal, plus, minus;   // limits of the deviation, minus signed
  double spread, offset, drift;  // spread and offset of the values, drift over the whole run
};

std::vector<Calc> Calculations(int count) {
  std::vector<Calc> calcs{{"LETHCK", 0.0300, 0.0040, -0.0040, 0.0006, 0.0002, 0.0},
                          {"TETHCK", 0.0200, 0.0040, -0.0040, 0.0012, 0.0012, 0.0},
                          {"MAXTHK", 0.1200, 0.0050, -0.0030, 0.0009, 0.0005, 0.0},
                          {"CHORD", 1.5000, 0.0100, -0.0100, 0.0020, -0.0020, 0.0090},
                          {"TWIST", 0.0000, 0.2500, -0.2500, 0.0500, 0.0200, 0.0},
                          {"STACKX", 0.0000, 0.0080, -0.0080, 0.0015, 0.0, 0.0},
                          {"STACKY", 0.0000, 0.0080, -0.0080, 0.0026, 0.0010, 0.0}};
  // Calculations past the seven listed get codes from CALC8 up: k = 7 gives CALC8, nominal 8.0,
  // spread 0.001 + 0.0007 = 0.0017.
  for (int k = static_cast<int>(calcs.size()); k < count; ++k)
    calcs.push_back({"CALC" + std::to_string(k + 1), 1.0 + k, 0.01, -0.01,
                     0.001 + 0.0001 * (k % 20), 0.0, 0.0});
  // Truncates when count is under seven, so a count of 3 keeps only LETHCK, TETHCK and MAXTHK.
  calcs.resize(static_cast<size_t>(count));
  return calcs;
}

std::string SectionName(int k) {
  std::string letter;
  // Uses letters the way spreadsheet columns do: 0 → A, 25 → Z, and 27 gives B, then n = 0 gives
  // A, so "AB" and the label "AB-AB".
  for (int n = k;; n = n / 26 - 1) {
    letter.insert(letter.begin(), static_cast<char>('A' + n % 26));
    if (n < 26) break;
  }
  return letter + "-" + letter;
}

void Exec(QSqlQuery& q) {
  if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
}

}  // namespace

long long SeedDemoStatistics(const std::string& connection, const DemoPlan& plan) {
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection));
  // The fixed seed makes every run draw the same sequence of values.
  std::mt19937 random(20261213);
  std::normal_distribution<double> normal(0.0, 1.0);
  const std::vector<Calc> calcs = Calculations(plan.calculations);
  const QDateTime first = QDateTime::fromString(QString::fromStdString(plan.firstDay) + " 06:00:00",
                                                "yyyy-MM-dd HH:mm:ss");
  const QStringList operators{"Ann Reyes", "Ben Okafor", "Carla Diaz"};
  const QStringList cmms{"CMM1", "CMM2"};
  db.transaction();
  QSqlQuery m(db), v(db);
  m.prepare(
      "INSERT INTO measurement(report, source, part, operation, serial, operator, cmm, "
      "part_count, blade, lot, measured_at, stored_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
  v.prepare(
      "INSERT INTO value(measurement_id, section, calc, actual, nominal, plus_tol, minus_tol, "
      "deviation, oot) VALUES (?,?,?,?,?,?,?,?,?)");
  long long written = 0;
  // The out-of-tolerance flag is judged on the deviation rounded to four decimals, but the
  // deviation column stores the unrounded difference. For example, 0.00404 rounds to 0.0040, which
  // is not above a plus of 0.0040, so oot is 0.
  const auto value = [&](qlonglong id, const QString& section, const QString& calc, double actual,
                         double nominal, double plus, double minus) {
    // Judged as printed, four decimals, as the analysis does.
    const double deviation = std::round((actual - nominal) * 1e4) / 1e4;
    // The bind order must match the nine placeholders of v's statement.
    for (const QVariant& x :
         {QVariant(id), QVariant(section), QVariant(calc), QVariant(actual), QVariant(nominal),
          QVariant(plus), QVariant(minus), QVariant(actual - nominal),
          QVariant(deviation > plus || deviation < minus ? 1 : 0)})
      v.addBindValue(x);
    Exec(v);
    ++written;
  };
  for (int i = 0; i < plan.measurements; ++i) {
    // Measurement i is stamped minutesApart × i minutes after the first, so the default of 240
    // gives one every four hours.
    const QString at = first.addSecs(60LL * plan.minutesApart * i).toString("yyyy-MM-dd HH:mm:ss");
    // The number is zero-padded to five digits, so i = 0 gives Demo_CMM_00001.rpt.
    const QString report =
        QString::fromStdString(plan.part) + QString("_CMM_%1.rpt").arg(i + 1, 5, 10, QChar('0'));
    // The guard keeps a single-measurement plan from dividing by zero; its drift term stays 0.
    const double progress = plan.measurements > 1 ? double(i) / (plan.measurements - 1) : 0.0;
    for (const char* source : {"analysis", "host"}) {
      // The operator changes every three measurements and cycles through three names. The CMM
      // alternates, and the lot steps every 20 measurements.
      for (const QVariant& x :
           {QVariant(report), QVariant(source), QVariant(QString::fromStdString(plan.part)),
            QVariant(QString::fromStdString(plan.operation)),
            QVariant(QString("SN-%1").arg(1001 + i)), QVariant(operators[i / 3 % 3]),
            QVariant(cmms[i % 2]), QVariant(QString::number(i + 1)), QVariant(QString("")),
            QVariant(QString("LOT-%1").arg(1 + i / 20)), QVariant(at), QVariant(at)})
        m.addBindValue(x);
      Exec(m);
      // The new measurement row's id is the key every value of that row is bound to.
      const qlonglong id = m.lastInsertId().toLongLong();
      // Host rows get only two dimensions with an empty section; SLOT_WIDTH also carries a fixed
      // +0.0003 offset.
      if (std::string(source) == "host") {
        value(id, "", "HOLE_DIA", 0.2500 + 0.0004 * normal(random), 0.2500, 0.0010, -0.0010);
        value(id, "", "SLOT_WIDTH", 0.5000 + 0.0007 * normal(random) + 0.0003, 0.5000, 0.0020,
              -0.0020);
        continue;
      }
      for (int s = 0; s < plan.sections; ++s) {
        const QString section = QString::fromStdString(SectionName(s));
        for (const Calc& c : calcs) {
          const double actual =
              c.nominal + c.offset + c.drift * progress + c.spread * normal(random);
          value(id, section, QString::fromStdString(c.code), actual, c.nominal, c.plus, c.minus);
        }
      }
    }
  }
  if (!db.commit()) throw std::runtime_error(db.lastError().text().toStdString());
  return written;
}

}  // namespace zantrel::stats::testing
