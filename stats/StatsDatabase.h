#pragma once
// Opening the statistics database through Qt SQL: the SQLite file (QSQLITE, made on first use)
// or, when the settings name a server, PostgreSQL (QPSQL); the schema's migrations run at every
// opening. A connection is used by one thread; close it by its name.
#include <optional>
#include <string>

#include "stats/StatsConfig.h"
#include "stats/StatsSchema.h"

namespace zantrel::stats {

// The connection's name when the database is open and at the latest schema; nullopt with a
// message for the operator (never with the password) otherwise. name: the connection's name,
// empty for a new one.
std::optional<std::string> OpenStatsDatabase(const StatsConfig& config, std::string& error,
                                             const std::string& name = "");
void CloseStatsDatabase(const std::string& connection);
Engine EngineOf(const std::string& connection);

}  // namespace zantrel::stats
