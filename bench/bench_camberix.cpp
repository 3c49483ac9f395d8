// The analysis stand-in on a report of 500 sections of 2 x 2000 points: read, analysed and
// its result written, at least 50 MB of report a second.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "foundation/Format.h"
#include "foundation/TextFile.h"
#include "sim/camberix/Camberix.h"
#include "sim/camberix/SampleReport.h"

namespace zantrel::camberix {
namespace {

// The report has kSections sections, each with kNominalPoints nominal points, and the sample scan
// has kPointsPerHalf points on each of its two halves.
constexpr int kSections = 500;
constexpr int kPointsPerHalf = 2000;
constexpr int kNominalPoints = 400;

// A cambered blade section of chord 2 turned by its height's stagger, as nominal text.
std::string NominalText(Nominal& nominal) {
  // This fills `nominal` and returns the same sections as text. The sample report is built from
  // the struct while Analyse reads the text file, so the two must describe identical sections.
  std::string text = "UNITS INCH\r\nNUM_SECT " + std::to_string(kSections) + "\r\n";
  for (int s = 0; s < kSections; ++s) {
    NominalSection section;
    section.label = "S" + std::to_string(s + 1);
    // Heights step by 0.01, so the 500 sections run from z = 0 to z = 4.99.
    section.z = 0.01 * s;
    text += "SECTION " + section.label + " " + std::to_string(kNominalPoints) + " " +
            FormatFixed(section.z, 5) + "\r\nNOSE 1\r\n";
    // Stagger is in radians and rises 0.05 degrees per section: 20 degrees at s = 0 and 44.95
    // degrees at s = 499.
    const double stagger = (20 + 0.05 * s) * 3.14159265358979 / 180;
    const int half = kNominalPoints / 2;
    for (int k = 0; k < kNominalPoints; ++k) {
      // Indices 0 to 200 walk the upper surface with t going from 0 to 1. Indices 201 to 399 walk
      // back along the lower surface: k = 300 gives t = 0.5, and k = 399 gives t = 0.005. The tail
      // point k = 200 therefore appears only once.
      const bool upper = k <= half;
      const double t = upper ? double(k) / half : double(kNominalPoints - k) / half;
      // Cosine spacing crowds points near both ends: t = 0.5 gives x = 0.5, but t = 0.1 gives x ≈
      // 0.0245.
      const double x = 0.5 * (1 - std::cos(3.14159265358979 * t));
      const double thick = 0.5 * 0.1 *
                           (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                            0.2843 * x * x * x - 0.1036 * x * x * x * x) /
                           0.1;
      const double y = 0.24 * x * (1 - x) + (upper ? thick : -thick) * 0.1;
      // This rotates by the stagger and scales by 2, so each section has chord 2.
      const P2 p{std::cos(stagger) * 2 * x - std::sin(stagger) * 2 * y,
                 std::sin(stagger) * 2 * x + std::cos(stagger) * 2 * y};
      section.points.push_back(p);
      text += FormatFixed(p.x, 5) + "   " + FormatFixed(p.y, 5) + "   " +
              FormatFixed(section.z, 5) + "\r\n";
    }
    // At k = 0, x and y are both 0, so every section's nose hint is the origin.
    section.noseHint = section.points.front();
    nominal.sections.push_back(std::move(section));
  }
  return text;
}

void BM_AnalyseReport(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps concurrent runs from sharing files.
  const fs::path folder =
      fs::temp_directory_path() / ("camberix-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string nominalPath = (folder / "Bench.nom").string();
  const std::string tolerancePath = (folder / "Bench.tol").string();
  const std::string flavorPath = (folder / "Bench.flv").string();
  const std::string reportPath = (folder / "Bench.rpt").string();
  Nominal nominal;
  WriteAll(nominalPath, NominalText(nominal));
  // Each section gets one tolerance block, labelled to match its nominal section.
  std::string tolerance = "NUM_SECT " + std::to_string(kSections) + "\r\n";
  for (const NominalSection& s : nominal.sections)
    tolerance += "SECTION " + s.label +
                 "\r\nLETHCK 0.003 -0.003 0.04\r\nTETHCK 0.003 -0.003 0.04\r\n"
                 "MAXTHK 0.004 -0.003\r\nCHORD 0.01 -0.01\r\nTWIST 0.25 -0.25\r\n"
                 "STACK 0.008 -0.008\r\nCONTOUR 0.003 -0.003\r\n";
  WriteAll(tolerancePath, tolerance);
  // CALCS 14 must equal the number of names that follow, which is 14.
  WriteAll(flavorPath,
           "CALCS 14\r\nLETHCK\r\nTETHCK\r\nMAXTHK\r\nCHORD\r\nCHDANG\r\nTWIST\r\nSTACKX\r\n"
           "CCMIN\r\nMINFORM\r\nCCCONT\r\nLECONT\r\nLERAD\r\nTERAD\r\nNUMOUTTOL\r\n");
  ReportFields fields{flavorPath,
                      "Bench",
                      "12/12/26 10:00:00",
                      nominalPath,
                      tolerancePath,
                      0.02,
                      {"SERNO=B1", "OPERATION=Final"}};
  // The report is generated and written once, outside the timed loop. Only Analyse and CmmText are
  // measured.
  const std::string report =
      SampleReportText(nominal, fields, kPointsPerHalf, ScanShape{0.002, -0.001, 0.05, 0.001});
  WriteAll(reportPath, report);

  for (auto _ : state) {
    AnalysisResult result;
    std::string error;
    if (!Analyse(reportPath, Settings{}, result, error)) state.SkipWithError(error.c_str());
    // Passing CmmText's output to DoNotOptimize keeps the compiler from dropping the formatting
    // step from the timed work.
    benchmark::DoNotOptimize(CmmText(result));
  }
  // Throughput is iterations times report size. For example, 3 iterations of a 40 MB report count
  // as 120 MB, which is then compared with the 50 MB/s goal.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(report.size()));
  state.counters["report_MB"] = report.size() / 1e6;
  // Setting CAMBERIX_BENCH_KEEP leaves the generated files on disk for inspection.
  if (!std::getenv("CAMBERIX_BENCH_KEEP")) fs::remove_all(folder);
}
BENCHMARK(BM_AnalyseReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zantrel::camberix

// This binary uses the plain main with no ratio table, because there is no baseline here.
BENCHMARK_MAIN();
