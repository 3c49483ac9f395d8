// Storing measurements into the statistics database: a rotor blade's analysis of 3,000 values
// per measurement, each in its own transaction as zanstat stores them. Goals: 20,000 values a
// second into SQLite (a file in a temporary folder) and 5,000 into PostgreSQL (a server of its
// own, started here, fsync on as in a shop).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <iostream>

#include "stats/StatsDatabase.h"
#include "stats/StatsWriter.h"
#include "tests/stats/PostgresServer.h"

namespace zantrel::stats {
namespace {

namespace fs = std::filesystem;

constexpr int kValues = 3000;

Measurement Blade(int n) {
  Measurement m;
  m.report = "DemoRotor_cmm7_261213_0705" + std::to_string(n);
  m.source = "analysis";
  m.part = "DemoRotor";
  m.operation = "Final_Inspection";
  m.serial = "ROTOR-0001";
  m.op = "M._Osei";
  m.blade = std::to_string(n % 24 + 1);
  m.measuredAt = "2026-12-13 07:05:09";
  m.fields = {{"SERNO", m.serial}, {"OPERATOR", m.op}, {"MBRNO", m.blade}};
  for (int k = 0; k < kValues; ++k) {
    Value v;
    v.section = "S" + std::to_string(k / 25);
    v.calc = "C" + std::to_string(k % 25);
    v.actual = 1.0 + k * 1e-4;
    v.nominal = 1.0;
    v.plusTol = 0.005;
    v.minusTol = -0.005;
    v.deviation = k * 1e-4;
    v.oot = k % 60 == 0;
    m.values.push_back(v);
  }
  return m;
}

void Store(benchmark::State& state, const StatsConfig& config, const char* engine, double goal) {
  std::string error;
  const auto connection = OpenStatsDatabase(config, error);
  if (!connection) {
    state.SkipWithError(error.c_str());
    return;
  }
  Measurement m = Blade(0);
  int n = 0;
  for (auto _ : state) {
    m.report = "R" + std::to_string(n++ % 200);  // a rotor's reports analysed again and again
    if (!StoreMeasurement(*connection, m, "2026-12-13 08:00:00", error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  CloseStatsDatabase(*connection);
  const double values = static_cast<double>(state.iterations()) * kValues;
  state.counters["values/s"] = benchmark::Counter(values, benchmark::Counter::kIsRate);
  state.SetLabel(std::string(engine) + ", goal " + std::to_string(static_cast<int>(goal)) +
                 " values/s");
}

void BM_StoreSQLite(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "zanstat-bench-sqlite";
  fs::remove_all(folder);
  StatsConfig config;
  config.database = folder / "zanstat.db";
  Store(state, config, "SQLite", 20000);
  fs::remove_all(folder);
}

void BM_StorePostgreSQL(benchmark::State& state) {
  static testing::PostgresServer server(true);
  if (!server.Running()) {
    state.SkipWithError(server.Error().c_str());
    return;
  }
  static const std::string database = server.NewDatabase("bench");
  StatsConfig config;
  config.server = database;
  config.password = testing::PostgresServer::Password();
  Store(state, config, "PostgreSQL", 5000);
}

BENCHMARK(BM_StoreSQLite)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_StorePostgreSQL)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
}  // namespace zantrel::stats

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the SQL drivers are plugins
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
