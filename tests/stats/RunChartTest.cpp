// The run chart's model: values in time order, limit lines, out-of-tolerance places, and the
// thinned polyline a plot of few pixels draws.
#include "stats/RunChart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zantrel::stats {
namespace {

StatsValue Value(std::optional<double> actual, double plus, bool oot = false) {
  StatsValue v;
  v.measuredAt = "2026-12-01 08:00:00";
  v.actual = actual;
  v.nominal = 1.0;
  v.plusTol = plus;
  v.minusTol = -0.3;
  v.oot = oot;
  return v;
}

TEST(RunChart, ValuesLimitsAndOutOfTolerancePlaces) {
  // The third value was not computed: it has no place on the chart. The upper tolerance
  // changes from 0.5 to 0.4 at the fourth value.
  const RunChart chart = MakeRunChart({Value(1.2, 0.5), Value(1.6, 0.5, true),
                                       Value(std::nullopt, 0.5), Value(1.1, 0.4), Value(1.3, 0.4)},
                                      2);
  EXPECT_EQ(chart.y, (std::vector<double>{1.2, 1.6, 1.1, 1.3}));
  EXPECT_EQ(chart.outOfTolerance, (std::vector<size_t>{1}));
  ASSERT_EQ(chart.upper.size(), 2u);
  EXPECT_EQ(chart.upper[0].from, 0u);
  EXPECT_EQ(chart.upper[0].to, 1u);
  EXPECT_DOUBLE_EQ(chart.upper[0].y, 1.5);
  EXPECT_EQ(chart.upper[1].from, 2u);
  EXPECT_DOUBLE_EQ(chart.upper[1].y, 1.4);
  ASSERT_EQ(chart.lower.size(), 1u);
  EXPECT_DOUBLE_EQ(chart.lower[0].y, 0.7);
  // The moving mean of two: none, 1.4, 1.35, 1.2.
  EXPECT_FALSE(chart.movingMean[0]);
  EXPECT_DOUBLE_EQ(*chart.movingMean[1], 1.4);
  EXPECT_DOUBLE_EQ(*chart.movingMean[3], 1.2);
  // The range holds the values and the limits (0.7 .. 1.6) with some room.
  EXPECT_LT(chart.yMin, 0.7);
  EXPECT_GT(chart.yMax, 1.6);
}

TEST(RunChart, PolylineThinsToTheColumnsAndKeepsTheExtremes) {
  const std::vector<double> few{1, 3, 2};
  const auto all = Polyline(few, 100);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].size(), 3u);

  std::vector<double> many(100000);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i % 97);
  many[54321] = 500;   // one spike must show
  many[12345] = -500;  // and one dip
  const auto lines = Polyline(many, 200);
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0];
  EXPECT_LE(points.size(), 4u * 200);
  const auto has = [&](double x, double y) {
    return std::any_of(points.begin(), points.end(),
                       [&](const ChartPoint& p) { return p.x == x && p.y == y; });
  };
  EXPECT_TRUE(has(54321, 500));
  EXPECT_TRUE(has(12345, -500));
  EXPECT_TRUE(has(0, 0));
  EXPECT_TRUE(has(99999, static_cast<double>(99999 % 97)));
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                             [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));

  // Empty entries break the line.
  const auto broken = Polyline(std::vector<std::optional<double>>{1, 2, std::nullopt, 3}, 100);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[1][0].x, 3);
}

}  // namespace
}  // namespace zantrel::stats
