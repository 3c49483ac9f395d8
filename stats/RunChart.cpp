/*
 * Builds the run chart of a calculation from its stored values and thins its series for drawing.
 * MakeRunChart keeps the values that have an actual, in order, records the out-of-tolerance
 * places, turns each value's limits into LimitStep runs through AddStep, adds MovingMean and fits
 * a y range around values and limits. Polyline cuts a series into runs at empty entries, and
 * AddRun reduces each run to at most four points per pixel column.
 */
#include "stats/RunChart.h"

#include <algorithm>
#include <cmath>

namespace zantrel::stats {

namespace {

void AddStep(std::vector<LimitStep>& steps, size_t at, std::optional<double> y) {
  if (!y) return;
  // Steps join only on exact equality. Upper 10.005 at places 0 to 2 and 10.006 at 3 give steps
  // 0..2 and 3..3. A value without that limit leaves a gap, so the next value starts a new step.
  if (!steps.empty() && steps.back().to + 1 == at && steps.back().y == *y) {
    steps.back().to = at;
    return;
  }
  steps.push_back({at, at, *y});
}

// Appends one run of values at x offset `first` to the lines, thinned to the columns.
void AddRun(std::vector<std::vector<ChartPoint>>& lines, const std::vector<double>& y, size_t first,
            size_t count, size_t total, int columns) {
  std::vector<ChartPoint> line;
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  if (count <= 2 * width) {
    for (size_t i = 0; i < count; ++i)
      line.push_back({static_cast<double>(first + i), y[first + i]});
  } else {
    // Column c holds the values whose place maps onto it across the whole chart.
    size_t i = first;
    const size_t end = first + count;
    while (i < end) {
      // Columns are worked out over the whole series, so runs split by gaps share them: total 1000
      // and width 100 put place 37 in column 3, whose next column starts at 40.
      const size_t column = i * width / total;
      size_t next = (column + 1) * total / width;
      while (next * width / total <= column) ++next;  // the first place of the next column
      next = std::min(std::max(next, i + 1), end);
      size_t low = i, high = i;
      for (size_t k = i; k < next; ++k) {
        if (y[k] < y[low]) low = k;
        if (y[k] > y[high]) high = k;
      }
      // The points are the first, the lowest and highest in place order, and the last, without
      // repeats, so x keeps increasing.
      const size_t a = std::min(low, high), b = std::max(low, high);
      line.push_back({static_cast<double>(i), y[i]});
      if (a != i) line.push_back({static_cast<double>(a), y[a]});
      if (b != a) line.push_back({static_cast<double>(b), y[b]});
      if (next - 1 != b) line.push_back({static_cast<double>(next - 1), y[next - 1]});
      i = next;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

RunChart MakeRunChart(const std::vector<StatsValue>& values, size_t window) {
  RunChart chart;
  chart.window = window;
  for (const StatsValue& v : values) {
    if (!v.actual) continue;
    const size_t at = chart.y.size();
    chart.y.push_back(*v.actual);
    if (v.oot) chart.outOfTolerance.push_back(at);
    const Limits limits = ToleranceLimits(v.nominal, v.plusTol, v.minusTol);
    AddStep(chart.nominal, at, limits.nominal);
    AddStep(chart.upper, at, limits.upper);
    AddStep(chart.lower, at, limits.lower);
    // This is the first non-empty time among the kept values.
    if (chart.firstMeasured.empty()) chart.firstMeasured = v.measuredAt;
    chart.lastMeasured = v.measuredAt;
  }
  chart.movingMean = MovingMean(chart.y, window);
  double low = INFINITY, high = -INFINITY;
  for (double y : chart.y) {
    low = std::min(low, y);
    high = std::max(high, y);
  }
  for (const auto* steps : {&chart.nominal, &chart.upper, &chart.lower})
    for (const LimitStep& s : *steps) {
      low = std::min(low, s.y);
      high = std::max(high, s.y);
    }
  // With no values and no limits, low and high stay at infinity; 0 to 1 is used instead.
  if (!(low <= high)) {
    low = 0;
    high = 1;
  }
  double margin = (high - low) * 0.08;
  // A flat chart gets a margin of 1% of its level, at least 1e-6: all values 10 give 9.9 to 10.1.
  if (margin == 0) margin = std::max(std::fabs(high) * 0.01, 1e-6);
  chart.yMin = low - margin;
  chart.yMax = high + margin;
  return chart;
}

std::vector<std::vector<ChartPoint>> Polyline(const std::vector<double>& y, int columns) {
  std::vector<std::vector<ChartPoint>> lines;
  if (!y.empty()) AddRun(lines, y, 0, y.size(), y.size(), columns);
  return lines;
}

std::vector<std::vector<ChartPoint>> Polyline(const std::vector<std::optional<double>>& y,
                                              int columns) {
  std::vector<std::vector<ChartPoint>> lines;
  // Empty entries become 0 only so that AddRun can index the vector; it is given only full runs.
  std::vector<double> filled(y.size(), 0.0);
  for (size_t i = 0; i < y.size(); ++i) filled[i] = y[i].value_or(0.0);
  size_t i = 0;
  while (i < y.size()) {
    if (!y[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < y.size() && y[end]) ++end;
    AddRun(lines, filled, i, end - i, y.size(), columns);
    i = end;
  }
  return lines;
}

}  // namespace zantrel::stats
