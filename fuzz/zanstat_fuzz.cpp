// What the statistics program reads from files: part 1 a report's head (or Header.txt) with its
// TEXT lines, part 2 the analysis values handed over (CSV), part 3 a spooled measurement (its
// first line also as a StatsServer setting). A measurement must come back from the spool as
// it went in.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "stats/ResultInput.h"
#include "stats/Spool.h"
#include "stats/StatsConfig.h"

using namespace zantrel;
using namespace zantrel::stats;

namespace {

void CheckRoundTrip(const Measurement& m) {
  std::string error;
  const auto back = ParseSpoolText(SpoolText(m), error);
  if (!back || back->report != m.report || back->serial != m.serial || back->fields != m.fields ||
      back->values.size() != m.values.size())
    std::abort();
  for (size_t k = 0; k < m.values.size(); ++k)
    if (back->values[k].actual != m.values[k].actual ||
        back->values[k].calc != m.values[k].calc || back->values[k].oot != m.values[k].oot)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 3);
  Measurement m;
  m.report = "fuzz";
  m.source = "analysis";
  Trace(m, ReadReportTexts(parts[0]), "2000-01-01 00:00:00");
  std::string error;
  if (ReadValuesCsv(parts[1], m.values, error)) CheckRoundTrip(m);
  if (auto spooled = ParseSpoolText(parts[2], error)) CheckRoundTrip(*spooled);
  const auto lines = fuzz::Lines(parts[2]);
  ParseServer(lines.empty() ? "" : lines[0], error);
  return 0;
}
