/*
 * Builds the schema's migrations as SQL text, with column types chosen per engine. PostgreSQL gets
 * BIGSERIAL keys, BIGINT references and DOUBLE PRECISION reals; SQLite gets INTEGER and REAL. Only
 * migration 1 exists, so Migrations returns one entry and LatestVersion is hard-coded to 1; the
 * two must agree when a migration is added.
 */
#include "stats/StatsSchema.h"

namespace zantrel::stats {

namespace {

struct Types {
  const char* key;
  const char* reference;
  const char* real;
};

Types TypesOf(Engine engine) {
  // Any engine other than PostgreSQL falls through to the SQLite types, where INTEGER PRIMARY KEY
  // numbers rows by itself.
  if (engine == Engine::PostgreSQL) return {"BIGSERIAL PRIMARY KEY", "BIGINT", "DOUBLE PRECISION"};
  return {"INTEGER PRIMARY KEY", "INTEGER", "REAL"};
}

Migration First(Engine engine) {
  const Types t = TypesOf(engine);
  const std::string real = t.real;
  // Both child tables take this reference, so their measurement_id must name an existing
  // measurement row, and deleting that row cascades to them where foreign keys are enforced.
  const std::string reference =
      std::string(t.reference) + " NOT NULL REFERENCES measurement(id) ON DELETE CASCADE";
  return {1,
          {std::string("CREATE TABLE measurement (id ") + t.key +
               ", report TEXT NOT NULL, source TEXT NOT NULL, part TEXT NOT NULL,"
               " operation TEXT NOT NULL, serial TEXT NOT NULL, operator TEXT NOT NULL,"
               " cmm TEXT NOT NULL, part_count TEXT NOT NULL, blade TEXT NOT NULL,"
               " lot TEXT NOT NULL, measured_at TEXT NOT NULL, stored_at TEXT NOT NULL,"
               " UNIQUE(report, source))",
           "CREATE TABLE measurement_field (measurement_id " + reference +
               ", name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(measurement_id, name))",
           "CREATE TABLE value (measurement_id " + reference +
               ", section TEXT NOT NULL, calc TEXT NOT NULL, actual " + real + ", nominal " + real +
               ", plus_tol " + real + ", minus_tol " + real + ", deviation " + real +
               ", oot INTEGER NOT NULL)",
           "CREATE INDEX value_measurement ON value(measurement_id)",
           "CREATE INDEX measurement_part_time ON measurement(part, operation, measured_at)"}};
}

}  // namespace

std::vector<Migration> Migrations(Engine engine) {
  return {First(engine)};
}

int LatestVersion() {
  return 1;
}

}  // namespace zantrel::stats
