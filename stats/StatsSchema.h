#pragma once
// The statistics database's schema, as numbered migrations run in order at connection.
//
//   schema_version(version)              the migrations run
//   measurement(id, report, source, part, operation, serial, operator, cmm, part_count, blade,
//               lot, measured_at, stored_at)   one per stored report and way in;
//               source: 'analysis' or 'host'; (report, source) unique: storing it again
//               replaces it; measured_at and stored_at 'YYYY-MM-DD HH:MM:SS'
//   measurement_field(measurement_id, name, value)   every statistics field (TEXT line)
//   value(measurement_id, section, calc, actual, nominal, plus_tol, minus_tol, deviation, oot)
//               section: the section label, '' for host dimensions; calc: the calculation
//               code or dimension name; plus_tol and minus_tol are the deviation limits, both
//               signed (a band of +-0.05 is 0.05 and -0.05): out of tolerance is
//               deviation > plus_tol or deviation < minus_tol; NULL where the value has none.
#include <string>
#include <vector>

namespace zantrel::stats {

enum class Engine { SQLite, PostgreSQL };

struct Migration {
  int version;
  std::vector<std::string> statements;
};

// Every migration for the engine, in version order.
std::vector<Migration> Migrations(Engine engine);
// The version the last migration reaches.
int LatestVersion();

}  // namespace zantrel::stats
