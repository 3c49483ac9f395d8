// Deviations of measured points from the nominal, against answers worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Deviation.h"
#include "tests/geometry/FlatSection.h"

namespace zantrel {
namespace {

using Hexagon = test::FlatSection;

// Returns the shared flat test section with its points, normals and clear flags.
Hexagon MakeHexagon() {
  return test::MakeFlatSection();
}

TEST(Deviation, MeasuredExactlyOnTheNominalHasNoDeviation) {
  const Hexagon h = MakeHexagon();
  const SectionDeviations d = DeviationsOf(h.points, h.points, {0, 0});
  ASSERT_EQ(d.points.size(), h.points.size());
  for (const Deviation& p : d.points) EXPECT_NEAR(p.value, 0, 1e-12);
  // The nominal chord starts at the leading-edge point at x 0 and is 4 long.
  EXPECT_NEAR(d.nominalChord.length, 4, 1e-12);
  EXPECT_NEAR(d.nominalChord.lePoint.x, 0, 1e-12);
}

TEST(Deviation, AShiftedSectionDeviatesByTheShiftAlongEachNormal) {
  const Hexagon h = MakeHexagon();
  for (const P2 shift : {P2{0.004, 0.003}, P2{-0.002, 0.001}, P2{0, -0.005}}) {
    std::vector<P2> measured = h.points;
    for (P2& p : measured) p = {p.x + shift.x, p.y + shift.y};
    const SectionDeviations d = DeviationsOf(measured, h.points, {0, 0});
    ASSERT_EQ(d.points.size(), measured.size());
    for (size_t k = 0; k < measured.size(); ++k) {
      // Only points the section marks clear are checked.
      if (!h.clear[k]) continue;
      // A rigid shift s moves each point by s·n along its normal, so the shift (0.004, 0.003) on
      // the normal (0, 1) gives 0.003. The foot is the measured point stepped back by that amount
      // along the normal.
      const double expected = shift.x * h.normals[k].x + shift.y * h.normals[k].y;
      EXPECT_NEAR(d.points[k].value, expected, 1e-12) << "point " << k;
      EXPECT_NEAR(d.points[k].normal.x, h.normals[k].x, 1e-12);
      EXPECT_NEAR(d.points[k].foot.x, measured[k].x - expected * h.normals[k].x, 1e-12);
    }
  }
}

TEST(Deviation, ThickenedOnOneSideDeviatesOnlyThere) {
  const Hexagon h = MakeHexagon();
  std::vector<P2> measured = h.points;
  for (P2& p : measured)
    if (p.y > 0.19) p.y += 0.005;  // the upper face stands 0.005 out
  const SectionDeviations d = DeviationsOf(measured, h.points, {0, 0});
  int upper = 0;
  for (size_t k = 0; k < measured.size(); ++k) {
    if (!h.clear[k]) continue;
    const bool onUpper = h.points[k].y > 0.19;
    EXPECT_NEAR(d.points[k].value, onUpper ? 0.005 : 0, 1e-12) << "point " << k;
    if (onUpper) {
      ++upper;
      EXPECT_TRUE(d.zones[k] == ContourZone::CC || d.zones[k] == ContourZone::CV);
    }
  }
  // More than 250 upper-face points must have been checked, so the loop cannot pass by skipping
  // them all.
  EXPECT_GT(upper, 250);
}

TEST(Deviation, ZonesFollowTheEdgeZoneOfTheNominalChord) {
  const Hexagon h = MakeHexagon();
  // An edge zone of 0.05 of the chord 4 is 0.2 at each end. The checks below stay 0.01 clear of x
  // 0.2 and 3.8.
  const SectionDeviations d = DeviationsOf(h.points, h.points, {0, 0}, 0.05);
  for (size_t k = 0; k < h.points.size(); ++k) {
    const double x = h.points[k].x;
    if (x < 0.19) {
      EXPECT_EQ(d.zones[k], ContourZone::LE) << x;
    }
    if (x > 3.81) {
      EXPECT_EQ(d.zones[k], ContourZone::TE) << x;
    }
    if (x > 0.21 && x < 3.79) {
      EXPECT_TRUE(d.zones[k] == ContourZone::CC || d.zones[k] == ContourZone::CV);
      // The two faces lie in different zones.
      const ContourZone lower = d.zones[static_cast<size_t>(150)];  // on the lower face
      EXPECT_EQ(d.zones[k] == lower, h.points[k].y < 0) << x;
    }
  }
}

TEST(Deviation, TooFewPointsGiveNoDeviations) {
  const Hexagon h = MakeHexagon();
  // Two points are too few on either side, giving no deviations at all.
  EXPECT_TRUE(DeviationsOf({{0, 0}, {1, 0}}, h.points, {0, 0}).points.empty());
  EXPECT_TRUE(DeviationsOf(h.points, {{0, 0}, {1, 0}}, {0, 0}).points.empty());
}

TEST(Deviation, OutsideTheBandIsJudgedAsPrinted) {
  struct Case {
    double deviation;
    bool outside;
  } cases[] = {{0, false},      {0.003, false},     {0.0030049, false}, {0.0030051, true},
               {-0.003, false}, {-0.0030051, true}, {0.0031, true},     {-0.5, true}};
  for (const Case& c : cases)
    EXPECT_EQ(OutsideBand(c.deviation, 0.003, -0.003), c.outside) << c.deviation;
  // A one-sided band.
  EXPECT_TRUE(OutsideBand(-0.0001, 0.004, 0));
  // A value equal to the limit is inside.
  EXPECT_FALSE(OutsideBand(0.004, 0.004, 0));
}

}  // namespace
}  // namespace zantrel
