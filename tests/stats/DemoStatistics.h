#pragma once
// Fills an open statistics database with made-up measurements of a part: several sections,
// each with calculations of different spread and drift (so their capability differs), some
// values out of tolerance, and two host dimensions. For the README's picture and the
// benchmarks; the same seed gives the same values.
#include <string>

namespace zantrel::stats::testing {

struct DemoPlan {
  std::string part = "Demo";
  std::string operation = "Final Inspection";
  int measurements = 60;
  int sections = 5;      // A-A, B-B, ...
  int calculations = 7;  // the demo's calculations first, then made-up ones
  std::string firstDay = "2026-11-02";
  int minutesApart = 240;
};

// Stores the plan's measurements in one transaction; returns the number of values written.
long long SeedDemoStatistics(const std::string& connection, const DemoPlan& plan);

}  // namespace zantrel::stats::testing
