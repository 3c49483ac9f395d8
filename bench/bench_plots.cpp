// Section plots to PDF: one section of 800 measured points within 50 ms; the demo's 24-blade
// rotor (every section of every blade, plot file and printed copy) within 10 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/Format.h"
#include "reports/PlotModel.h"
#include "reports/ui/PlotPainter.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

fs::path Scratch() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("zantrel-bench-plots-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

std::string Line(P2 p, double z) {
  return FormatFixed(p.x, 5) + "   " + FormatFixed(p.y, 5) + "   " + FormatFixed(z, 5) +
         "   0.00000   0.00000   1.00000   \r\n";
}

// A cambered section of chord 2 with n points from the nose round.
std::vector<P2> Airfoil(int n) {
  std::vector<P2> points;
  const int half = n / 2;
  for (int k = 0; k < n; ++k) {
    const bool upper = k <= half;
    const double t = upper ? double(k) / half : double(n - k) / half;
    const double x = 0.5 * (1 - std::cos(3.14159265358979 * t));
    const double thick = 0.05 *
                         (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                          0.1036 * x * x * x * x) /
                         0.1;
    points.push_back({2 * x, 2 * (0.12 * x * (1 - x) + (upper ? thick : -thick) * 0.1)});
  }
  return points;
}

// One section: a nominal of 400 points, a band, and 800 measured points bent off it.
std::string OneSectionReport() {
  const fs::path nominal = Scratch() / "Bench.nom", tolerance = Scratch() / "Bench.tol";
  const fs::path report = Scratch() / "Bench_cmm_261213_101500.rpt";
  std::ofstream nom(nominal, std::ios::binary);
  nom << "NUM_SECT 1\r\nSECTION A-A 400 1.0\r\nNOSE 1\r\n";
  for (P2 p : Airfoil(400)) nom << Line(p, 1);
  std::ofstream(tolerance, std::ios::binary) << "NUM_SECT 1\r\nSECTION A-A DEFAULT\r\n"
                                             << "CONTOUR 0.0030 -0.0030\r\n";
  std::ofstream rpt(report, std::ios::binary);
  rpt << "PART Bench\r\nDATE 12/13/26 10:15:00\r\nNOMINAL " << nominal.string() << "\r\nTOLERANCE "
      << tolerance.string() << "\r\nTEXT SERNO=SN-1\r\nNUM_SECT 1\r\n"
      << "SECTION A-A 800\r\n";
  int k = 0;
  for (P2 p : Airfoil(800)) rpt << Line({p.x, p.y + 0.004 * std::sin(++k / 11.0)}, 1);
  return report.string();
}

void BM_OneSectionOf800PointsToPdf(benchmark::State& state) {
  const std::string report = OneSectionReport();
  QtPlotOutput output;
  for (auto _ : state) {
    const std::vector<PlotPage> pages = ReadPlotSet(report).Pages();
    const PrintResult result = output.Print(pages, {report, false, PlotFile(report)});
    if (!result.ok || result.pages != 1) state.SkipWithError(result.error.c_str());
  }
}
BENCHMARK(BM_OneSectionOf800PointsToPdf)->Unit(benchmark::kMillisecond);

// The demo rotor: 24 reports of its five sections, each plotted into its file and printed as a
// PDF copy, as the automatic plots of one rotor are.
void BM_DemoRotorOf24Blades(benchmark::State& state) {
  const std::string part = std::string(ZANTREL_SOURCE_DIR) + "/demo/blades/DemoRotor/";
  std::string error;
  const auto nominal = ReadNominal(part + "DemoRotor.nom", error);
  if (!nominal) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<std::string> reports;
  for (int blade = 1; blade <= 24; ++blade) {
    const fs::path report = Scratch() / ("DemoRotor_cmm_" + std::to_string(blade) + ".rpt");
    std::ofstream rpt(report, std::ios::binary);
    rpt << "PART DemoRotor\r\nDATE 12/13/26 10:15:00\r\nNOMINAL " << part << "DemoRotor.nom\r\n"
        << "TOLERANCE " << part << "DemoRotor.tol\r\nTEXT SERNO=SN-1\r\nNUM_SECT "
        << nominal->sections.size() << "\r\n";
    for (const NominalSection& s : nominal->sections) {
      rpt << "SECTION " << s.label << " " << s.points.size() << "\r\n";
      int k = 0;
      for (P2 p : s.points) rpt << Line({p.x + 0.001 * blade / 24, p.y + 0.002 * std::sin(++k)}, 1);
    }
    reports.push_back(report.string());
  }
  QtPlotOutput output;
  for (auto _ : state) {
    for (const std::string& report : reports) {
      const std::vector<PlotPage> pages = ReadPlotSet(report).Pages();
      output.Print(pages, {report, false, PlotFile(report)});
      output.Print(pages, {report, false, report + "_copy.pdf"});
    }
  }
}
BENCHMARK(BM_DemoRotorOf24Blades)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zantrel

int main(int argc, char** argv) {
  // Fonts for the PDF's text need a GUI application; no screen is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(zantrel::Scratch());
  return 0;
}
