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

// The table of the capability tests as four measurements of Demo, "Final Inspection", one a
// day from 2026-12-01 08:00:00 (reports r1.rpt .. r4.rpt, serials SN-1 .. SN-4): section A-A,
// CHORD 1.2, 1.4, 1.1, 1.3 about 1.0 (+0.5/-0.3), the second out of tolerance; TWIST 0.01 n
// about 0 (+-0.25).
std::vector<Measurement> HandComputedTable();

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
