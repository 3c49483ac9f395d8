#pragma once
// Where the statistics database lives, from the installation's settings file:
//   StatsDatabase = <file>     the SQLite file (default <program folder>/zanstat.db)
//   StatsServer = host=<h> port=<p> dbname=<d> user=<u>   a PostgreSQL server instead
//   StatsPassword = <password> the server's password (else libpq's PGPASSWORD or ~/.pgpass)
//   StatsSpool = <folder>      pending measurements (default <program folder>/statspool)
// The password is read here and handed to the driver only: never logged, never shown.
#include <filesystem>
#include <optional>
#include <string>

namespace zantrel::stats {

struct ServerParams {
  std::string host, port, dbname, user;
};

struct StatsConfig {
  std::filesystem::path database;  // SQLite file
  std::string server;              // the StatsServer text; empty: SQLite
  std::string password;
  std::filesystem::path spool;

  bool UsesServer() const { return !server.empty(); }
  // For messages and logs: the file, or the server without its password.
  std::string Describe() const;
  // Removes the password from a text about to be shown or logged.
  std::string Scrub(std::string text) const;
};

// Reads the keys from the settings file (missing file or keys: the defaults). Relative paths
// are taken from the program folder.
StatsConfig ReadStatsConfig(const std::filesystem::path& settingsFile,
                            const std::filesystem::path& programFolder);

// "host=h port=p dbname=d user=u" (any order, blanks between); nullopt with the reason when a
// word is not understood or dbname is missing.
std::optional<ServerParams> ParseServer(const std::string& text, std::string& error);

}  // namespace zantrel::stats
