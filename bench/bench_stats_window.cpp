// The statistics window's two heavy moments: the capability summary of a part with 1,000,000
// stored values (aim: within 1 s) and the run chart of 100,000 values drawn (aim: within 0.5 s).
// Times are wall-clock: the database and the painter are what the operator waits for.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "stats/Capability.h"
#include "stats/RunChart.h"
#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "stats/StatsQuery.h"
#include "stats/ui/RunChartView.h"
#include "tests/stats/DemoStatistics.h"

namespace {

namespace fs = std::filesystem;
using namespace zantrel::stats;

// 4,000 measurements of 10 sections with 25 calculations each: 1,000,000 values of the part.
const std::string& MillionValues() {
  static const std::string connection = [] {
    const fs::path folder = fs::temp_directory_path() / "zantrel-bench-stats";
    fs::remove_all(folder);
    fs::create_directories(folder);
    StatsConfig config;
    config.database = folder / "zanstat.db";
    std::string error;
    const auto opened = OpenStatsDatabase(config, error, "bench");
    if (!opened) {
      std::fprintf(stderr, "bench_stats_window: %s\n", error.c_str());
      std::exit(1);
    }
    testing::DemoPlan plan;
    plan.measurements = 4000;
    plan.sections = 10;
    plan.calculations = 25;
    plan.minutesApart = 20;
    const long long values = testing::SeedDemoStatistics(*opened, plan);
    std::printf("bench_stats_window: %lld values stored for the summary\n", values);
    return *opened;
  }();
  return connection;
}

void BM_CapabilitySummaryOfAMillionValues(benchmark::State& state) {
  const StatsQuery query(MillionValues());
  StatsFilter filter;
  filter.part = "Demo";
  size_t rows = 0;
  for (auto _ : state) {
    const auto summary = Summarise(query.SummaryGroups(filter));
    rows = summary.size();
    benchmark::DoNotOptimize(summary.data());
  }
  state.counters["lines"] = static_cast<double>(rows);
}
BENCHMARK(BM_CapabilitySummaryOfAMillionValues)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<StatsValue> HundredThousandValues() {
  std::mt19937 random(7);
  std::normal_distribution<double> normal(0.0, 0.003);
  std::vector<StatsValue> values(100000);
  for (size_t i = 0; i < values.size(); ++i) {
    StatsValue& v = values[i];
    v.measuredAt = "2026-12-01 08:00:00";
    v.actual = 1.5 + 0.002 * std::sin(i * 1e-4) + normal(random);
    v.nominal = 1.5;
    v.plusTol = 0.01;
    v.minusTol = -0.01;
    v.oot = std::fabs(*v.actual - 1.5) > 0.01;
  }
  return values;
}

// From the values read to the picture on a window-sized image: the chart model (moving mean,
// limits, out-of-tolerance points) and the painting.
void BM_RunChartOfHundredThousandValues(benchmark::State& state) {
  const std::vector<StatsValue> values = HundredThousandValues();
  QImage image(1000, 620, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const RunChart chart = MakeRunChart(values, 25);
    QPainter painter(&image);
    PaintRunChart(painter, QRectF(0, 0, 1000, 620), chart, "Demo   A-A   CHORD");
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RunChartOfHundredThousandValues)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the 100,000 values of one calculation out of the million (for comparison).
void BM_ReadOneCalculation(benchmark::State& state) {
  const StatsQuery query(MillionValues());
  StatsFilter filter;
  filter.part = "Demo";
  filter.section = "A-A";
  filter.calc = "CHORD";
  size_t n = 0;
  for (auto _ : state) n = query.Values(filter).size();
  state.counters["values"] = static_cast<double>(n);
}
BENCHMARK(BM_ReadOneCalculation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
