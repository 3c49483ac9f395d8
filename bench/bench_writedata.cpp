// Writing the report's sections: 500 sections of two halves of 2000 points each. The writer
// alone, and writeData as a whole with the reading of blade.rtf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "platform/RichText.h"
#include "platform/testing/TestPlatform.h"
#include "reports/ReportWriter.h"

namespace zantrel {
namespace {

// Each of the kSections sections has two halves of kHalf points, so one round handles 500 × 2 ×
// 2000 = 2,000,000 points.
constexpr int kSections = 500;
constexpr int kHalf = 2000;

// Hands the content back unchanged, so writeData's rich-text step adds no conversion work to the
// timing.
class PlainText : public RichText {
 public:
  std::string ToPlainText(const std::string& content) override { return content; }
};

// Builds 2 × kSections halves. Within a half, x steps by 0.0137 from -12.5 (point 1999 lands near
// 14.89) and y rises by 1e-4 per point. z is 0.8 times the half's index, and the direction (0.6,
// -0.8, 0) is the same for every point.
SectionSet Sections() {
  SectionSet set;
  for (int s = 0; s < 2 * kSections; ++s) {
    ijk half;
    half.Reserve(kHalf);
    for (int n = 0; n < kHalf; ++n)
      half.Add(n * 0.0137 - 12.5, 0.25 + n * 1e-4, s * 0.8, 0.6, -0.8, 0.0);
    set.Add(std::move(half));
  }
  return set;
}

void WriteSections(benchmark::State& state) {
  TestPlatform tp(0);
  const SectionSet data = Sections();
  const std::vector<std::string> labels(kSections, "A-A");
  const std::string path = (tp.Folder() / "bench.rpt").string();
  size_t bytes = 0;
  for (auto _ : state) {
    // Opening the file again each round truncates it, so tellp measures a single round's output.
    std::ofstream file(path, std::ios::binary);
    MemoryProgress progress;
    writeSections(file, data, labels, true, progress);
    file.flush();
    bytes = static_cast<size_t>(file.tellp());
  }
  // bytes is the size of the last round's report, so multiplying it by the iteration count gives
  // the total throughput.
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}
BENCHMARK(WriteSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteData(benchmark::State& state) {
  TestPlatform tp(0);
  {
    // blade.rtf is written once, before timing starts. Each half gets a POINTDATA header line
    // followed by one PNT line per point, which matches the geometry built by Sections.
    std::ofstream rtf(tp.File("blade.rtf"), std::ios::binary);
    char line[160];
    for (int s = 0; s < 2 * kSections; ++s) {
      rtf << "POINTDATA section " << s + 1 << "\r\n";
      for (int n = 0; n < kHalf; ++n) {
        std::snprintf(line, sizeof line, "PNT%d %.5f %.5f %.5f 0.60000 -0.80000 0.00000 0.001\r\n",
                      n, n * 0.0137 - 12.5, 0.25 + n * 1e-4, s * 0.8);
        rtf << line;
      }
    }
  }
  // The file is read back only so its size can be reported in blade_rtf_MB.
  const std::string rtf = *ReadAll(tp.File("blade.rtf"));
  Zones zones;
  ZoneState& zone = zones.Zone(1);
  zone.SectionCount = kSections;
  // Section slots are indexed from 1, so slots 1..kSections are selected and named S1..S500.
  for (int s = 1; s <= kSections; ++s) {
    zone.SectionSelected[static_cast<size_t>(s)] = true;
    zone.SectionName[static_cast<size_t>(s)] = "S" + std::to_string(s);
  }
  InspOptionsModel options;
  ReportFolders folders;
  folders.programFolder = tp.Folder().string();
  PlainText plain;
  ReportJob job(zones, options, folders);
  job.richText = &plain;
  job.testMode = true;  // keeps blade.rtf for the next round
  size_t bytes = 0;
  for (auto _ : state) {
    std::ofstream file(tp.File("bench.rpt"), std::ios::binary);
    // A false result marks the run as errored instead of reporting a time for an empty report.
    if (!writeData(file, job, false)) state.SkipWithError("no data");
    file.flush();
    bytes = static_cast<size_t>(file.tellp());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
  state.counters["report_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["blade_rtf_MB"] = static_cast<double>(rtf.size()) / 1e6;
}
BENCHMARK(WriteData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zantrel

BENCHMARK_MAIN();
