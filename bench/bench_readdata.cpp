// Reading a host report of a million points, plain text and rich text, against a baseline that
// makes the least any reader must: read the file, make its text (for rich text a one-pass lexer
// that knows only what such a report holds, not our decoder), write the text copy and convert
// the seven numbers of every point line. Both run on the same report in one binary; only their
// ratio means something on a shared machine. Peak heap is counted as well, and the decoder's own
// throughput beside the lexer's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Ratios.h"
#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "geometry/ReadPts.h"
#include "platform/rtf/RtfRichText.h"
#include "platform/testing/TestPlatform.h"

// Heap in use and its peak, for the memory figure.
namespace {
std::atomic<long long> heapNow{0};
std::atomic<long long> heapPeak{0};

void* Allocate(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
  if (!block) throw std::bad_alloc();
  *block = size;
  const long long now = heapNow += static_cast<long long>(size);
  long long peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return reinterpret_cast<char*>(block) + 16;
}

void Release(void* p) {
  if (!p) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
  heapNow -= static_cast<long long>(*block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

namespace zantrel {
namespace {

class PlainText : public RichText {
 public:
  std::string ToPlainText(const std::string& content) override { return content; }
};

constexpr long kPerBlock = 500;

double rtfBytes = 0;  // the size of the rich-text report, for the decoder's throughput

// A million points; ZANTREL_BENCH_POINTS makes it smaller, for instruction counts under valgrind.
const long kPoints = [] {
  const char* points = std::getenv("ZANTREL_BENCH_POINTS");
  const long n = points ? std::atol(points) : 0;
  return n >= kPerBlock ? n : 1000000L;
}();

// The report as the host writes it: a marker line per block, one labelled point per line.
std::string Report(bool rtf) {
  const char* end = rtf ? "\\par\r\n" : "\r\n";
  std::string text = rtf ? "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs18 " : "";
  text.reserve(static_cast<size_t>(kPoints) * 72);
  char line[160];
  for (long n = 0; n < kPoints; ++n) {
    if (n % kPerBlock == 0) {
      text += "POINTDATA section " + std::to_string(n / kPerBlock + 1);
      text += end;
    }
    std::snprintf(line, sizeof line, "PNT%ld %.5f %.5f %.5f %.5f %.5f %.5f %.5f%s", n % kPerBlock,
                  n * 1e-5, 0.25 + n * 1e-6, 1.5, 0.6, -0.8, 0.0, 0.0012, end);
    text += line;
  }
  if (rtf) text += "}";
  return text;
}

struct Fixture {
  explicit Fixture(bool rtf)
      : tp(0), report(Report(rtf)), path((tp.Folder() / "blade.rtf").string()) {
    WriteAll(path, report);
    reader = rtf ? static_cast<RichText*>(&richText) : &plain;
  }
  TestPlatform tp;
  std::string report;
  std::string path;
  PlainText plain;
  RtfRichText richText;
  RichText* reader;
};

void Finish(benchmark::State& state, const Fixture& f, long count, long long peakBefore) {
  if (count != kPoints) state.SkipWithError("points lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.report.size()));
  state.counters["points"] = static_cast<double>(count);
  state.counters["peak_heap_per_file"] =
      static_cast<double>(heapPeak.load() - peakBefore) / static_cast<double>(f.report.size());
}

void ReadReport(benchmark::State& state, bool rtf) {
  Fixture f(rtf);
  long points = 0;
  long long base = 0;
  for (auto _ : state) {
    base = heapNow.load();
    heapPeak = base;
    MemoryProgress progress;
    auto set = readData(*f.reader, f.path, kPoints / kPerBlock, progress);
    if (!set) {
      state.SkipWithError("report not read");
      return;
    }
    points = 0;
    for (const ijk& block : *set) points += block.Count();
    benchmark::DoNotOptimize(points);
  }
  Finish(state, f, points, base);
}

bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (Digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of the report in one pass over its bytes: control words and their parameters are
// skipped, destinations (\* and the tables before the body) with everything inside them, \par
// ends a line and \'hh is its byte. Not our decoder: the least that makes the report's lines.
[[gnu::noinline]] std::string LexRtf(const std::string& rtf) {
  std::string text(rtf.size(), '\0');
  char* out = text.data();
  const char* p = rtf.data();
  const char* const end = p + rtf.size();
  int depth = 0;
  int skipFrom = 0;  // the depth of the destination being skipped; 0: none
  while (p < end) {
    const char c = *p++;
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth == skipFrom) skipFrom = 0;
      --depth;
    } else if (c == '\\') {
      if (p == end) break;
      const char d = *p;
      if (Letter(d)) {
        const char* word = p;
        while (p < end && Letter(*p)) ++p;
        const std::string_view name(word, p - word);
        if (p < end && *p == '-') ++p;
        while (p < end && Digit(*p)) ++p;
        if (p < end && *p == ' ') ++p;
        if (skipFrom) continue;
        if (name == "par") {
          *out++ = '\r';
          *out++ = '\n';
        } else if (name == "fonttbl" || name == "colortbl" || name == "stylesheet" ||
                   name == "info") {
          skipFrom = depth;
        }
      } else if (d == '\'') {
        ++p;
        if (end - p < 2 || HexValue(p[0]) < 0 || HexValue(p[1]) < 0) continue;
        if (!skipFrom) *out++ = static_cast<char>(HexValue(p[0]) * 16 + HexValue(p[1]));
        p += 2;
      } else {
        ++p;
        if (d == '*' && !skipFrom) skipFrom = depth;
        if ((d == '\\' || d == '{' || d == '}') && !skipFrom) *out++ = d;
      }
    } else if (c != '\r' && c != '\n' && !skipFrom) {
      *out++ = c;
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

// The least a reader must do, in one pass over the text. Kept out of line so that an instruction
// count (valgrind --tool=callgrind --toggle-collect='*BaselineRead*') can single it out.
[[gnu::noinline]] long BaselineRead(const Fixture& f, bool rtf, const std::string& work) {
  std::string text;
  {
    std::optional<std::string> content = ReadAll(f.path);
    text = rtf ? LexRtf(*content) : std::move(*content);
  }
  WriteAll(work, text);
  std::vector<std::vector<points>> blocks;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (!eol) eol = end;
    std::string_view line(p, eol - p);
    if (line.find("POINTDATA") != std::string_view::npos) {
      blocks.emplace_back();
    } else if (!blocks.empty()) {
      const char* q = p;
      while (q < eol && *q != ' ') ++q;  // the label
      double v[7];
      int n = 0;
      for (; n < 7; ++n) {
        while (q < eol && *q == ' ') ++q;
        auto [next, ec] = std::from_chars(q, eol, v[n]);
        if (ec != std::errc()) break;
        q = next;
      }
      if (n == 7) {
        blocks.back().push_back(points{static_cast<float>(v[0]), static_cast<float>(v[1]),
                                       static_cast<float>(v[2]), static_cast<float>(v[3]),
                                       static_cast<float>(v[4]), static_cast<float>(v[5]),
                                       static_cast<float>(v[6]), 0});
      }
    }
    p = eol + 1;
  }
  long count = 0;
  for (const auto& block : blocks) count += static_cast<long>(block.size());
  return count;
}

void Baseline(benchmark::State& state, bool rtf) {
  Fixture f(rtf);
  long count = 0;
  long long base = 0;
  const std::string work = (f.tp.Folder() / "tmpwrk.txt").string();
  for (auto _ : state) {
    base = heapNow.load();
    heapPeak = base;
    count = BaselineRead(f, rtf, work);
    benchmark::DoNotOptimize(count);
  }
  Finish(state, f, count, base);
}

// The text of the rich-text report alone: our decoder against the baseline's lexer.
void Decode(benchmark::State& state, bool ours) {
  Fixture f(true);
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = ours ? f.richText.ToPlainText(f.report) : LexRtf(f.report);
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  // Both must make the same text, or the comparison means nothing.
  if (f.richText.ToPlainText(f.report) != LexRtf(f.report)) state.SkipWithError("texts differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.report.size()));
  rtfBytes = static_cast<double>(f.report.size());
}

void BM_ReadDataPlain(benchmark::State& state) {
  ReadReport(state, false);
}
void BM_ReadDataPlainBaseline(benchmark::State& state) {
  Baseline(state, false);
}
void BM_ReadDataRtf(benchmark::State& state) {
  ReadReport(state, true);
}
void BM_ReadDataRtfBaseline(benchmark::State& state) {
  Baseline(state, true);
}

void BM_RtfDecode(benchmark::State& state) {
  Decode(state, true);
}
void BM_RtfDecodeBaseline(benchmark::State& state) {
  Decode(state, false);
}

BENCHMARK(BM_ReadDataPlainBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDataPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDataRtfBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDataRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfDecodeBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zantrel

int main(int argc, char** argv) {
  return zantrel::bench::Main(argc, argv, [](const zantrel::bench::RatioReporter& reporter) {
    const double ours = reporter.Seconds("BM_RtfDecode/iterations:3");
    const double lexer = reporter.Seconds("BM_RtfDecodeBaseline/iterations:3");
    if (ours > 0 && lexer > 0)
      std::printf("RTF to text, MB/s in process time: decoder %.1f, baseline lexer %.1f\n",
                  zantrel::rtfBytes / ours / 1e6, zantrel::rtfBytes / lexer / 1e6);
  });
}
