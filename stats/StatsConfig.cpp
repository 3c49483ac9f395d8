/*
 * Reads the statistics keys from the installation's settings file and turns them into a
 * StatsConfig, with defaults under the program folder for the SQLite file and the spool.
 * ParseServer splits the StatsServer text into its host, port, dbname and user words. Describe and
 * Scrub build on the config that ReadStatsConfig returns: Describe names the database for messages
 * without the password, and Scrub masks the password in any text about to be shown.
 */
#include "stats/StatsConfig.h"

#include <fstream>

#include "foundation/StringM.h"

namespace zantrel::stats {

namespace fs = std::filesystem;

namespace {

// "Key = value ! comment": the value after the first "=", a "!" after a blank starts the
// comment. Read here rather than through the settings reader, which logs every value it reads.
std::optional<std::string> ValueOf(const std::string& line, const std::string& key) {
  // The key is compared without regard to case after trimming, so "statsserver = …" matches too; a
  // line with no "=" matches no key.
  const size_t eq = line.find('=');
  if (eq == std::string::npos || !EqualsNoCase(Trim(line.substr(0, eq)), key)) return std::nullopt;
  std::string value = line.substr(eq + 1);
  // A "!" counts only after a blank: " ab!c ! note" keeps "ab!c" and cuts at " !", giving "ab!c"
  // once trimmed.
  for (size_t k = 1; k < value.size(); ++k)
    if (value[k] == '!' && (value[k - 1] == ' ' || value[k - 1] == '\t')) {
      value.resize(k);
      break;
    }
  return Trim(value);
}

// An empty value gives the default name in the program folder, a relative one is joined to it
// ("data/z.db" becomes <folder>/data/z.db), and an absolute one is kept.
fs::path InFolder(const std::string& value, const fs::path& folder, const char* fallback) {
  if (value.empty()) return folder / fallback;
  const fs::path path(value);
  return path.is_absolute() ? path : folder / path;
}

}  // namespace

StatsConfig ReadStatsConfig(const fs::path& settingsFile, const fs::path& programFolder) {
  std::string database, server, password, spool;
  // A missing or unreadable file leaves the stream failed, so the loop reads nothing and every key
  // takes its default.
  std::ifstream in(settingsFile, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps a Windows line end, so its trailing '\r' is dropped before trimming.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    // Blank lines and lines starting with "!" are whole-line comments.
    if (trimmed.empty() || trimmed[0] == '!') continue;
    // A key given twice is overwritten, so its last line wins.
    if (auto v = ValueOf(trimmed, "StatsDatabase"))
      database = *v;
    else if (auto v = ValueOf(trimmed, "StatsServer"))
      server = *v;
    else if (auto v = ValueOf(trimmed, "StatsPassword"))
      password = *v;
    else if (auto v = ValueOf(trimmed, "StatsSpool"))
      spool = *v;
  }
  StatsConfig config;
  config.database = InFolder(database, programFolder, "zanstat.db");
  config.server = server;
  config.password = password;
  config.spool = InFolder(spool, programFolder, "statspool");
  return config;
}

std::optional<ServerParams> ParseServer(const std::string& text, std::string& error) {
  ServerParams params;
  size_t pos = 0;
  // Words are separated by blanks or tabs, each split at its first "=": "host=db1 port=5432
  // dbname=q" gives host "db1", port "5432", dbname "q".
  while (pos < text.size()) {
    const size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    pos = end;
    const size_t eq = word.find('=');
    // The name is lowercased, so "Host=" matches; a word with no "=" is compared as it stands,
    // with an empty value.
    const std::string name = eq == std::string::npos ? word : LCase(word.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    if (name == "host")
      params.host = value;
    else if (name == "port")
      params.port = value;
    else if (name == "dbname")
      params.dbname = value;
    else if (name == "user")
      params.user = value;
    else {
      // The word itself is not repeated: a misplaced password must not reach a message.
      error = "StatsServer: a word is not one of host=, port=, dbname=, user=.";
      return std::nullopt;
    }
  }
  // Checked only after every word is read, so an unknown word is reported first.
  if (params.dbname.empty()) {
    error = "StatsServer names no database (dbname=).";
    return std::nullopt;
  }
  // An empty port is left to the driver's default; otherwise only digits pass, so "54a" is
  // refused.
  if (!params.port.empty() && params.port.find_first_not_of("0123456789") != std::string::npos) {
    error = "StatsServer: the port is not a number.";
    return std::nullopt;
  }
  return params;
}

std::string StatsConfig::Describe() const {
  if (!UsesServer()) return "the statistics database " + database.string();
  std::string error;
  const auto params = ParseServer(server, error);
  // A StatsServer text that does not parse is shown by its reason, and no reason repeats a word of
  // the text.
  if (!params) return "the statistics server (" + error + ")";
  return "the statistics database " + params->dbname + " on " +
         (params->host.empty() ? std::string("the local server") : params->host) +
         (params->port.empty() ? "" : ":" + params->port);
}

std::string StatsConfig::Scrub(std::string text) const {
  // With no password there is nothing to hide; otherwise every occurrence is masked.
  if (password.empty()) return text;
  return ReplaceAll(std::move(text), password, "********");
}

}  // namespace zantrel::stats
