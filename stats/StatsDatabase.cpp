/*
 * Opens a named Qt SQL connection to the statistics database, the SQLite file or the PostgreSQL
 * server as the config chooses, and brings its schema to the latest version before returning the
 * name. OpenStatsDatabase runs Configure (the file or the server's parameters), then the open,
 * then Prepare (settings that belong to the connection), then Migrate (the missing migrations in
 * one transaction). Any failure closes and removes the connection, and the message has the
 * password scrubbed from it. Callers then pass the returned name to CloseStatsDatabase and
 * EngineOf, which look the connection up without opening it.
 */
#include "stats/StatsDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <filesystem>
#include <system_error>

namespace zantrel::stats {

namespace {

// Serialises the migrations of several programs opening one server at once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(5217001)";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Each call gives a new name in the process ("zanstat-1", "zanstat-2", …); the atomic counter
// keeps two threads from drawing the same number.
std::string NextName() {
  static std::atomic<int> counter{0};
  return "zanstat-" + std::to_string(++counter);
}

std::string ErrorOf(const QSqlError& error) {
  std::string text = error.text().trimmed().toStdString();
  // A driver error can carry empty text; the fixed phrase keeps the operator's message from ending
  // in nothing.
  return text.empty() ? "unknown error" : text;
}

bool Exec(QSqlQuery& query, const std::string& sql, std::string& error) {
  if (query.exec(Q(sql))) return true;
  error = ErrorOf(query.lastError());
  return false;
}

// Runs the migrations the database has not had yet, all in one transaction.
bool Migrate(QSqlDatabase& db, Engine engine, std::string& error) {
  QSqlQuery query(db);
  const bool server = engine == Engine::PostgreSQL;
  // SQLite: IMMEDIATE takes the write lock at once, so two first openings cannot both create.
  if (!Exec(query, server ? "BEGIN" : "BEGIN IMMEDIATE", error)) return false;
  // Any failed step leaves the transaction open; rolling back undoes statements already run for a
  // partial migration. The rollback runs on a fresh query, and error already holds the reason.
  auto fail = [&] {
    QSqlQuery(db).exec("ROLLBACK");
    return false;
  };
  // The advisory lock belongs to the transaction and is released at COMMIT or ROLLBACK, so a
  // second program waits here until the first has migrated.
  if (server && !Exec(query, kMigrationLock, error)) return fail();
  if (!Exec(query, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error))
    return fail();
  if (!Exec(query, "SELECT MAX(version) FROM schema_version", error)) return fail();
  // An empty table gives NULL from MAX, read as version 0, so a new database gets every migration.
  // With versions 1 and 2 stored, current is 2 and only later migrations run.
  const int current = query.next() && !query.value(0).isNull() ? query.value(0).toInt() : 0;
  // A database already migrated by a newer program is refused rather than used with a schema this
  // program does not know.
  if (current > LatestVersion()) {
    error = "its schema version " + std::to_string(current) + " is newer than this program's (" +
            std::to_string(LatestVersion()) + ")";
    return fail();
  }
  for (const Migration& migration : Migrations(engine)) {
    if (migration.version <= current) continue;
    for (const std::string& statement : migration.statements)
      if (!Exec(query, statement, error)) return fail();
    // The version row is written in the same transaction as its statements, so a failure rolls
    // back both and the next opening runs that migration again.
    query.prepare("INSERT INTO schema_version (version) VALUES (?)");
    query.addBindValue(migration.version);
    if (!query.exec()) {
      error = ErrorOf(query.lastError());
      return fail();
    }
  }
  if (!Exec(query, "COMMIT", error)) return fail();
  return true;
}

// Per connection: SQLite keeps its foreign keys off unless asked, and writes through a
// write-ahead log (one sync per stored measurement; readers such as the statistics window do
// not hold up a writer); the server's notices ("already exists, skipping") stay off stderr.
bool Prepare(QSqlDatabase& db, Engine engine, std::string& error) {
  QSqlQuery query(db);
  // These settings last only for the connection, so they run after every open, and before Migrate
  // so that its notices are quiet too.
  if (engine == Engine::PostgreSQL) return Exec(query, "SET client_min_messages TO WARNING", error);
  return Exec(query, "PRAGMA foreign_keys = ON", error) &&
         Exec(query, "PRAGMA journal_mode = WAL", error);
}

bool Configure(QSqlDatabase& db, const StatsConfig& config, std::string& error) {
  if (!config.UsesServer()) {
    std::error_code ec;
    const auto folder = config.database.parent_path();
    // The error code is not checked; if the folder is still missing, the open that follows fails
    // on its own.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    db.setDatabaseName(Q(config.database.string()));
    // Programs of one installation write at once: wait for the other's lock, do not fail.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    return true;
  }
  const auto params = ParseServer(config.server, error);
  if (!params) return false;
  if (!params->host.empty()) db.setHostName(Q(params->host));
  // ParseServer has already refused any port with a character that is not a digit.
  if (!params->port.empty()) db.setPort(std::stoi(params->port));
  db.setDatabaseName(Q(params->dbname));
  if (!params->user.empty()) db.setUserName(Q(params->user));
  if (!config.password.empty()) db.setPassword(Q(config.password));
  // A server that does not answer fails the open after 5 seconds instead of hanging the program.
  db.setConnectOptions("connect_timeout=5");
  return true;
}

}  // namespace

std::optional<std::string> OpenStatsDatabase(const StatsConfig& config, std::string& error,
                                             const std::string& name) {
  const std::string connection = name.empty() ? NextName() : name;
  const QString driver = config.UsesServer() ? "QPSQL" : "QSQLITE";
  const Engine engine = config.UsesServer() ? Engine::PostgreSQL : Engine::SQLite;
  const std::string where = config.Describe();
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    error = "The database driver " + driver.toStdString() + " for " + where + " is not installed.";
    return std::nullopt;
  }
  bool ok = false;
  std::string reason;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, Q(connection));
    if (Configure(db, config, reason)) {
      if (!db.open()) {
        reason = ErrorOf(db.lastError());
      } else {
        if (Prepare(db, engine, reason) && Migrate(db, engine, reason)) ok = true;
      }
      if (!ok) db.close();
    }
  }
  if (ok) return connection;
  QSqlDatabase::removeDatabase(Q(connection));
  // The driver's text is scrubbed before it reaches error, in case it echoes the password.
  reason = config.Scrub(reason);
  // SQLite's "not a database" means the path holds a file of another kind; the message says it is
  // left untouched rather than reporting a plain failure to open.
  if (engine == Engine::SQLite && reason.find("not a database") != std::string::npos)
    error = "The file " + config.database.string() +
            " is not a statistics database (not an SQLite file); it is left as it is.";
  else
    error = "Cannot open " + where + ": " + reason;
  return std::nullopt;
}

void CloseStatsDatabase(const std::string& connection) {
  {
    // false: look the name up without opening it; an unknown name gives an invalid handle, and
    // close is skipped.
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(Q(connection));
}

Engine EngineOf(const std::string& connection) {
  // A name with no connection has an empty driver name and so counts as SQLite.
  return QSqlDatabase::database(Q(connection), false).driverName() == "QPSQL" ? Engine::PostgreSQL
                                                                              : Engine::SQLite;
}

}  // namespace zantrel::stats
