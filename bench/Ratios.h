#pragma once
// Runs the benchmarks of the binary and, after Google Benchmark's own table, prints every
// benchmark named "BM_X" beside "BM_XBaseline": both times and their ratio. Only ratios mean
// something on a machine that other work shares.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zantrel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        seconds_[run.benchmark_name()] = run.GetAdjustedCPUTime() / Factor(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %12s %12s %8s\n", "ratio (ours / baseline)", "ours s", "baseline s",
                "ratio");
    for (const auto& [name, seconds] : seconds_) {
      const size_t at = name.find("Baseline");
      if (at == std::string::npos) continue;
      const std::string ours = name.substr(0, at) + name.substr(at + 8);
      const auto found = seconds_.find(ours);
      if (found == seconds_.end()) continue;
      std::printf("%-44s %12.4f %12.4f %8.2f\n", ours.c_str(), found->second, seconds,
                  found->second / seconds);
    }
    std::fflush(stdout);
  }

  double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  static double Factor(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e9;
      case benchmark::kMicrosecond:
        return 1e6;
      case benchmark::kMillisecond:
        return 1e3;
      default:
        return 1;
    }
  }
  std::map<std::string, double> seconds_;
};

// The main of a benchmark binary; then prints what the caller adds from the figures.
template <class After>
int Main(int argc, char** argv, After after) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  after(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zantrel::bench
