#pragma once
// The run chart of one calculation: its values in time order with the nominal, the upper and
// lower tolerance limits, the out-of-tolerance points and the moving mean, in data units (x is
// the value's place in time order). A thin painter maps it onto a widget or a page.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "stats/StatsQuery.h"

namespace zantrel::stats {

struct ChartPoint {
  double x = 0;
  double y = 0;
};

// A horizontal limit line over the values from..to (inclusive); limits that change over time
// make several.
struct LimitStep {
  size_t from = 0;
  size_t to = 0;
  double y = 0;
};

struct RunChart {
  std::vector<double> y;               // the values with an actual, in time order
  std::vector<size_t> outOfTolerance;  // their places
  std::vector<std::optional<double>> movingMean;
  size_t window = 0;
  std::vector<LimitStep> nominal, upper, lower;
  double yMin = 0, yMax = 1;  // the range shown: values and limits with a margin
  std::string firstMeasured, lastMeasured;

  size_t Count() const { return y.size(); }
};

RunChart MakeRunChart(const std::vector<StatsValue>& values, size_t window);

// The polyline of a series for a plot `columns` pixels wide: every value when they fit, else per
// column its first, lowest, highest and last value, which draws the same picture with at most
// four points a column. Empty entries break the line (the caller draws each run).
std::vector<std::vector<ChartPoint>> Polyline(const std::vector<double>& y, int columns);
std::vector<std::vector<ChartPoint>> Polyline(const std::vector<std::optional<double>>& y,
                                              int columns);

}  // namespace zantrel::stats
