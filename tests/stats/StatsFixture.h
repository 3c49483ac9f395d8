#pragma once
// A statistics database made by the opener (SQLite in a temporary folder, or with
// STATS_TEST_POSTGRES a new database on the shared test server), filled by the test through
// the writer with measurements.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zantrel::stats::testing {

struct Row {
  std::string section, calc;
  std::optional<double> actual, nominal, plus, minus;
  bool oot = false;
};

struct Measurement {
  std::string report, part = "Demo", operation = "Final Inspection", serial = "SN-1",
                      operatorName = "Ann", cmm = "CMM1", blade = "", lot = "", measuredAt;
  std::vector<Row> rows;
  std::string source = "analysis";
};

class StatsDb {
 public:
  explicit StatsDb(const std::filesystem::path& folder);
  ~StatsDb();
  void Add(const Measurement& m);
  // Runs a statement as it stands (for a broken database).
  void Exec(const std::string& sql);
  const std::string& Connection() const { return connection_; }

 private:
  std::string connection_;
};

}  // namespace zantrel::stats::testing
