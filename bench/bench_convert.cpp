// Converting a points file of 10,000, 100,000 and 1,000,000 points in 20 sections with the full
// sort, against a baseline that reads, converts the numbers, splits by height, sorts each
// section by angle with std::sort and writes; and the conversion at debug level 10 against
// level 0. Both sides run in one binary on the same files; only ratios count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Ratios.h"
#include "foundation/TextFile.h"
#include "geometry/ConvertPts.h"
#include "geometry/Progress.h"
#include "platform/testing/TestPlatform.h"

namespace zantrel {
namespace {

// PointsFile gives each section total / 20 points and drops any remainder.
constexpr int kSections = 20;
constexpr double kPi = 3.14159265358979;

// Blade sections with a round trailing edge, one height each, every section's points
// scrambled as a scanner may list them.
std::string PointsFile(long total) {
  // The fixed seed makes every run produce the same scrambled file, so both sides of each
  // comparison read identical input.
  std::mt19937 rng(42);
  std::string text;
  text.reserve(static_cast<size_t>(total) * 40);
  const long perSection = total / kSections;
  std::vector<std::string> lines;
  char line[96];
  for (int s = 0; s < kSections; ++s) {
    lines.clear();
    const double z = 1.0 + s;
    const double twist = 0.02 * s;
    // Each surface gets (perSection - 8) / 2 points, and the rest go to the trailing-edge arc. For
    // total 10,000: perSection 500, side 246, arc 8.
    const long side = (perSection - 8) / 2;
    auto add = [&](double x, double y) {
      const double xr = x * std::cos(twist) - y * std::sin(twist);
      const double yr = x * std::sin(twist) + y * std::cos(twist);
      std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", xr, yr, z);
      lines.emplace_back(line);
    };
    for (int surface = 0; surface < 2; ++surface) {
      for (long m = 0; m < side; ++m) {
        // Dividing by side - 1 makes t reach exactly 1 at m = side - 1, so each surface includes
        // both ends.
        const double t = (1 - std::cos(kPi * static_cast<double>(m) / (side - 1))) / 2;
        // The polynomial sums to 0 at t = 1, so the thickness there is exactly 0.01. Both surfaces
        // end at (1, ±0.01), on the arc of radius 0.01 centred at (1, 0).
        const double thick = 0.6 * (0.2969 * std::sqrt(t) - 0.126 * t - 0.3516 * t * t +
                                    0.2843 * t * t * t - 0.1036 * t * t * t * t) +
                             0.01;
        const double camber = 0.08 * t * (1 - t);
        add(2 * t - 1, surface == 0 ? camber + thick : camber - thick);
      }
    }
    for (int m = 1; m <= perSection - 2 * side; ++m) {
      // This spreads the arc points strictly between -π/2 and π/2. With 8 points, a = -π/2 + π·m/9
      // for m = 1..8, so the surface end points are not repeated.
      const double a = -kPi / 2 + kPi * m / (perSection - 2 * side + 1);
      add(1 + 0.01 * std::cos(a), 0.01 * std::sin(a));
    }
    // Points are shuffled only within a section, so sections still appear in order of height.
    std::shuffle(lines.begin(), lines.end(), rng);
    for (const std::string& l : lines) text += l;
  }
  return text;
}

// Nominal file, Q used, starting section 1, no nose reset, default offsets, full sort, no
// units conversion.
void Answer(TestPlatform& tp) {
  tp.op.Answers({"OK", "Yes", "Yes", "input: 1", "No", "OK", "OK", "Yes", "No"});
}

void Convert(benchmark::State& state, int debugLevel) {
  TestPlatform tp(debugLevel);
  const std::string input = (tp.Folder() / "blade.pts").string();
  WriteAll(input, PointsFile(state.range(0)));
  for (auto _ : state) {
    // Removing the debug file and queueing fresh answers happen untimed, so every timed conversion
    // starts from the same state.
    state.PauseTiming();
    std::filesystem::remove(tp.File("debug.txt"));
    Answer(tp);
    state.ResumeTiming();
    MemoryProgress progress;
    if (!ConvertPts2(input, progress)) state.SkipWithError("conversion failed");
  }
  state.counters["points"] = static_cast<double>(state.range(0));
}

struct P {
  double x, y, z;
};

// The least a conversion must do.
void Baseline(benchmark::State& state) {
  TestPlatform tp(0);
  const std::string input = (tp.Folder() / "blade.pts").string();
  const std::string output = (tp.Folder() / "blade.nom").string();
  WriteAll(input, PointsFile(state.range(0)));
  for (auto _ : state) {
    const std::string text = *ReadAll(input);
    std::vector<double> levels;
    std::vector<std::vector<P>> sections;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (!eol) eol = end;
      double v[3];
      const char* q = p;
      int n = 0;
      for (; n < 3; ++n) {
        while (q < eol && *q == ' ') ++q;
        auto [next, ec] = std::from_chars(q, eol, v[n]);
        if (ec != std::errc()) break;
        q = next;
      }
      p = eol + 1;
      // Lines with fewer than three numbers are skipped, and any text after the third number is
      // ignored.
      if (n < 3) continue;
      size_t s = 0;
      while (s < levels.size() && std::fabs(levels[s] - v[2]) >= 0.04) ++s;
      if (s == levels.size()) {
        levels.push_back(v[2]);
        sections.emplace_back();
      }
      sections[s].push_back(P{v[0], v[1], v[2]});
    }
    std::string out = "UNITS INCH\r\nNUM_SECT " + std::to_string(sections.size()) + "\r\n";
    char line[128];
    for (auto& section : sections) {
      double cx = 0, cy = 0;
      for (const P& q : section) {
        cx += q.x;
        cy += q.y;
      }
      // A section is only created together with its first point, so the division is never by zero.
      cx /= static_cast<double>(section.size());
      cy /= static_cast<double>(section.size());
      // This orders points by angle around the centroid. atan2 is recomputed in every comparison,
      // so each sort costs about 2·n·log n calls.
      std::sort(section.begin(), section.end(), [&](const P& a, const P& b) {
        return std::atan2(a.y - cy, a.x - cx) < std::atan2(b.y - cy, b.x - cx);
      });
      out += "SECTION A-A " + std::to_string(section.size()) + "\r\nNOSE 1\r\n";
      for (const P& q : section) {
        std::snprintf(line, sizeof line, "%.5f   %.5f   %.5f   \r\n", q.x, q.y, q.z);
        out += line;
      }
    }
    WriteAll(output, out);
  }
  state.counters["points"] = static_cast<double>(state.range(0));
}

void BM_ConvertFull(benchmark::State& state) {
  Convert(state, 0);
}
void BM_ConvertFullBaseline(benchmark::State& state) {
  Baseline(state);
}
void BM_ConvertAtLevel10(benchmark::State& state) {
  Convert(state, 10);
}

// With Iterations(1), each figure is a single run, and the run name ends in "/iterations:1", which
// main looks up.
BENCHMARK(BM_ConvertFullBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFull)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertAtLevel10)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zantrel

int main(int argc, char** argv) {
  return zantrel::bench::Main(argc, argv, [](const zantrel::bench::RatioReporter& reporter) {
    // Ten times the points gives an exponent of log10 of the time ratio. For example, 0.3 s
    // growing to 3.6 s gives log10(12) ≈ 1.08, against 1 for linear growth. A run with no recorded
    // time yields 0.
    auto exponent = [&](const std::string& name) {
      const double small = reporter.Seconds(name + "/100000/iterations:1");
      const double large = reporter.Seconds(name + "/1000000/iterations:1");
      return small > 0 && large > 0 ? std::log10(large / small) : 0.0;
    };
    std::printf("growth exponent 100,000 -> 1,000,000 points: ours %.2f, baseline %.2f\n",
                exponent("BM_ConvertFull"), exponent("BM_ConvertFullBaseline"));
    // The debug-level comparison uses only the 10,000-point file, since level 10 is registered
    // just for that size.
    const double level0 = reporter.Seconds("BM_ConvertFull/10000/iterations:1");
    const double level10 = reporter.Seconds("BM_ConvertAtLevel10/10000/iterations:1");
    if (level0 > 0 && level10 > 0)
      std::printf("conversion of 10,000 points at debug level 10 / level 0: %.2f\n",
                  level10 / level0);
  });
}
