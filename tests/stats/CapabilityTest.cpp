// Capability figures against values computed by hand.
#include "stats/Capability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zantrel::stats {
namespace {

// Values 1.2, 1.4, 1.1, 1.3; nominal 1.0, plus 0.5, minus -0.3 (USL 1.5, LSL 0.7).
//   mean = 5.0 / 4 = 1.25
//   deviations from the mean -0.05, 0.15, -0.15, 0.05; squares 0.0025 + 0.0225 + 0.0225 + 0.0025
//   = 0.05; s^2 = 0.05 / 3 = 0.0166667; s = 0.1290994
//   Cp  = (1.5 - 0.7) / (6 s) = 0.8 / 0.7745967 = 1.0327956
//   Cpk = min(1.5 - 1.25, 1.25 - 0.7) / (3 s) = 0.25 / 0.3872983 = 0.6454972
const std::vector<double> kValues{1.2, 1.4, 1.1, 1.3};
constexpr double kS = 0.1290994;

TEST(Capability, HandComputedTable) {
  const Limits limits = ToleranceLimits(1.0, 0.5, -0.3);
  EXPECT_DOUBLE_EQ(*limits.upper, 1.5);
  EXPECT_DOUBLE_EQ(*limits.lower, 0.7);
  const Capability c = CapabilityOf(kValues, {false, true, false, false}, limits);
  EXPECT_EQ(c.n, 4u);
  EXPECT_NEAR(*c.mean, 1.25, 1e-12);
  EXPECT_NEAR(*c.s, kS, 1e-7);
  EXPECT_NEAR(*c.cp, 1.0327956, 1e-7);
  EXPECT_NEAR(*c.cpk, 0.6454972, 1e-7);
  EXPECT_DOUBLE_EQ(c.OotShare(), 0.25);

  // The same figures from sums, as the summary takes them from the database.
  Sums sums;
  sums.shift = 1.0;
  for (size_t i = 0; i < kValues.size(); ++i) sums.Add(kValues[i], i == 1);
  const Capability fromSums = CapabilityOf(sums, limits);
  EXPECT_NEAR(*fromSums.mean, 1.25, 1e-12);
  EXPECT_NEAR(*fromSums.s, kS, 1e-7);
  EXPECT_NEAR(*fromSums.cpk, 0.6454972, 1e-7);
  EXPECT_EQ(fromSums.outOfTolerance, 1u);
}

TEST(Capability, OneSidedAndMissingFigures) {
  // Only an upper limit: no Cp; Cpk = (1.5 - 1.25) / (3 s) = 0.6454972.
  const Capability upper = CapabilityOf(kValues, {}, ToleranceLimits(1.0, 0.5, std::nullopt));
  EXPECT_FALSE(upper.cp);
  EXPECT_NEAR(*upper.cpk, 0.6454972, 1e-7);
  // Only a lower limit: Cpk = (1.25 - 0.7) / (3 s) = 1.4200939.
  const Capability lower = CapabilityOf(kValues, {}, ToleranceLimits(1.0, std::nullopt, -0.3));
  EXPECT_NEAR(*lower.cpk, 1.4200939, 1e-7);
  // A band wholly above the nominal (+0.5/+0.1): LSL 1.1, Cpk = (1.25 - 1.1) / (3 s) = 0.3872983.
  const Capability above = CapabilityOf(kValues, {}, ToleranceLimits(1.0, 0.5, 0.1));
  EXPECT_NEAR(*above.cpk, 0.3872983, 1e-7);
  // No nominal: no limits at all.
  const Capability none = CapabilityOf(kValues, {}, ToleranceLimits(std::nullopt, 0.5, -0.3));
  EXPECT_FALSE(none.cp);
  EXPECT_FALSE(none.cpk);
  // One value: a mean, no spread; equal values: no spread to divide by.
  const Capability one = CapabilityOf({2.0}, {true}, ToleranceLimits(2.0, 0.1, 0.1));
  EXPECT_DOUBLE_EQ(*one.mean, 2.0);
  EXPECT_FALSE(one.s);
  EXPECT_FALSE(one.cpk);
  EXPECT_DOUBLE_EQ(one.OotShare(), 1.0);
  const Capability flat = CapabilityOf({2.0, 2.0}, {}, ToleranceLimits(2.0, 0.1, 0.1));
  EXPECT_DOUBLE_EQ(*flat.s, 0.0);
  EXPECT_FALSE(flat.cp);
  // Nothing at all.
  const Capability empty = CapabilityOf(std::vector<double>{}, {}, {});
  EXPECT_EQ(empty.n, 0u);
  EXPECT_FALSE(empty.mean);
  EXPECT_DOUBLE_EQ(empty.OotShare(), 0.0);
}

TEST(Capability, SumsKeepTheirDigitsFarFromZeroAndMerge) {
  // 1000000.001, .002, .003: mean 1000000.002, s = 0.001 exactly.
  Sums a;
  a.shift = 1000000.0;
  a.Add(1000000.001, false);
  a.Add(1000000.002, false);
  Sums b;  // another group, summed about its own nominal
  b.shift = 999999.0;
  b.Add(1000000.003, true);
  a.Merge(b);
  const Capability c = CapabilityOf(a, {});
  EXPECT_EQ(c.n, 3u);
  EXPECT_EQ(c.outOfTolerance, 1u);
  EXPECT_NEAR(*c.mean, 1000000.002, 1e-9);
  EXPECT_NEAR(*c.s, 0.001, 1e-9);
}

TEST(Capability, TrailingMovingMean) {
  const auto mean = MovingMean({1, 2, 3, 4, 5}, 3);
  ASSERT_EQ(mean.size(), 5u);
  EXPECT_FALSE(mean[0]);
  EXPECT_FALSE(mean[1]);
  EXPECT_DOUBLE_EQ(*mean[2], 2.0);
  EXPECT_DOUBLE_EQ(*mean[3], 3.0);
  EXPECT_DOUBLE_EQ(*mean[4], 4.0);
  // A long run stays exact (the sum is taken afresh now and then).
  std::vector<double> many(5000, 0.1);
  many.back() = 10.1;
  const auto long_ = MovingMean(many, 10);
  EXPECT_NEAR(*long_[4998], 0.1, 1e-12);
  EXPECT_NEAR(*long_[4999], 1.1, 1e-12);
}

SummaryGroup Group(std::string calc, std::string last, double nominal, std::vector<double> values,
                   size_t oot, double plus = 0.5, double minus = -0.5) {
  SummaryGroup g;
  g.operation = "Final";
  g.section = "A-A";
  g.calc = std::move(calc);
  g.nominal = nominal;
  g.plusTol = plus;
  g.minusTol = minus;
  g.lastMeasured = std::move(last);
  g.sums.shift = nominal;
  for (double v : values) g.sums.Add(v, false);
  g.sums.outOfTolerance = oot;
  return g;
}

TEST(Capability, SummaryWorstFirstWithTheLatestLimits) {
  // CHORD: values 1.2, 1.4 (old limits +-0.5) and 1.1, 1.3 (latest limits +0.5/-0.3): merged
  // they are the table above, judged by the latest limits: Cpk 0.6454972.
  // TWIST: 0.9, 1.1 about 1.0: s = 0.1414214, Cpk = 0.5 / 0.4242641 = 1.1785113.
  // MAXTHK: one value, no Cpk, one out of tolerance; LETHCK: equal values, none out.
  const std::vector<SummaryGroup> groups{
      Group("TWIST", "2026-12-01 08:00:00", 1.0, {0.9, 1.1}, 0),
      Group("CHORD", "2026-12-01 08:00:00", 1.0, {1.2, 1.4}, 0),
      Group("CHORD", "2026-12-02 08:00:00", 1.0, {1.1, 1.3}, 1, 0.5, -0.3),
      Group("LETHCK", "2026-12-01 08:00:00", 1.0, {1.0, 1.0}, 0),
      Group("MAXTHK", "2026-12-01 08:00:00", 1.0, {2.0}, 1),
  };
  const auto rows = Summarise(groups);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].calc, "CHORD");
  EXPECT_NEAR(*rows[0].capability.cpk, 0.6454972, 1e-7);
  EXPECT_NEAR(*rows[0].capability.cp, 1.0327956, 1e-7);
  EXPECT_DOUBLE_EQ(*rows[0].limits.lower, 0.7);
  EXPECT_EQ(rows[0].capability.n, 4u);
  EXPECT_EQ(rows[1].calc, "TWIST");
  EXPECT_NEAR(*rows[1].capability.cpk, 1.1785113, 1e-7);
  EXPECT_EQ(rows[2].calc, "MAXTHK");
  EXPECT_EQ(rows[3].calc, "LETHCK");
}

}  // namespace
}  // namespace zantrel::stats
