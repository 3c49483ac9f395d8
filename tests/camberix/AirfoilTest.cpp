// Section geometry on shapes whose values are known by hand.
#include "sim/camberix/Airfoil.h"

#include <gtest/gtest.h>

#include "tests/camberix/Shapes.h"

namespace zantrel::camberix {
namespace {

using namespace testing;

TEST(CamberixAirfoil, RectangleValues) {
  const auto loop = Rectangle(4, 1, 20);
  const Chord chord = ChordOf(loop, {0, 0});
  // The chord is a diagonal: sqrt(4^2 + 1^2).
  EXPECT_NEAR(chord.length, std::sqrt(17.0), 1e-12);
  const P2 c = Centroid(loop);
  EXPECT_NEAR(c.x, 2, 1e-12);
  EXPECT_NEAR(c.y, 0.5, 1e-12);
  const Sides sides = SplitSides(loop, chord);
  // Across the diagonal the long sides stand h * sqrt(17) / 4 apart.
  EXPECT_NEAR(*ThicknessAt(sides, std::sqrt(17.0) / 2), std::sqrt(17.0) / 4, 1e-9);
  EXPECT_NEAR(MaxThickness(sides).thickness, std::sqrt(17.0) / 4, 1e-9);
  // Near a corner the cut meets both edges of the corner: d/4 + 4d.
  EXPECT_NEAR(*ThicknessAt(sides, 0.1), 0.425, 1e-9);
  EXPECT_FALSE(ThicknessAt(sides, -0.1));
  EXPECT_FALSE(ThicknessAt(sides, std::sqrt(17.0) + 0.1));
}

TEST(CamberixAirfoil, EllipseValues) {
  const auto loop = Ellipse(1, 2, 2, 0.5, 4000);
  const Chord chord = ChordOf(loop, {-1, 2});
  EXPECT_NEAR(chord.length, 4, 1e-9);
  EXPECT_NEAR(chord.lePoint.x, -1, 1e-9);
  EXPECT_NEAR(chord.angle, 0, 1e-9);
  const P2 c = Centroid(loop);
  EXPECT_NEAR(c.x, 1, 1e-9);
  EXPECT_NEAR(c.y, 2, 1e-9);
  const Sides sides = SplitSides(loop, chord);
  const MaxThick max = MaxThickness(sides);
  EXPECT_NEAR(max.thickness, 1.0, 1e-5);
  EXPECT_NEAR(max.station, 2, 0.01);
  // 0.5 from the nose: 2b sqrt(1 - (1.5 / 2)^2).
  EXPECT_NEAR(*ThicknessAt(sides, 0.5), std::sqrt(0.4375), 1e-4);
  // From the trailing edge the same.
  EXPECT_NEAR(*ThicknessAt(sides, 3.5), std::sqrt(0.4375), 1e-4);
}

TEST(CamberixAirfoil, SymmetricProfileTurnedByAKnownAngle) {
  for (double angle : {0.0, 30.0, 135.0, 290.0}) {
    SCOPED_TRACE(angle);
    const auto loop = Lens(2, 0.1, 200, angle, 5, -3);
    const Chord chord = ChordOf(loop, {5, -3});
    EXPECT_NEAR(chord.length, 2, 1e-12);
    EXPECT_NEAR(chord.angle, angle, 1e-9);
    EXPECT_NEAR(chord.lePoint.x, 5, 1e-12);
    const Sides sides = SplitSides(loop, chord);
    // 0.3 from the nose: 2 * 4h (0.3/2)(1 - 0.3/2) = 0.102; at mid-chord 2h.
    EXPECT_NEAR(*ThicknessAt(sides, 0.3), 0.102, 1e-9);
    EXPECT_NEAR(*ThicknessAt(sides, 2 - 0.3), 0.102, 1e-9);
    EXPECT_NEAR(MaxThickness(sides).thickness, 0.2, 1e-12);
    EXPECT_NEAR(MaxThickness(sides).station, 1, 1e-12);
    const double r = angle * kPi / 180;
    const P2 c = Centroid(loop);
    EXPECT_NEAR(c.x, 5 + std::cos(r), 1e-9);
    EXPECT_NEAR(c.y, -3 + std::sin(r), 1e-9);
  }
}

TEST(CamberixAirfoil, LeadingEdgeFollowsTheHint) {
  const auto loop = Lens(2, 0.1, 200, 30, 0, 0);
  const Chord reversed = ChordOf(loop, {2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6)});
  EXPECT_NEAR(reversed.angle, 210, 1e-9);
  EXPECT_NEAR(std::abs(AngleDifference(reversed.angle, 30)), 180, 1e-9);
  EXPECT_NEAR(AngleDifference(359.5, 0.5), -1, 1e-12);
  EXPECT_NEAR(AngleDifference(0.5, 359.5), 1, 1e-12);
}

TEST(CamberixAirfoil, EdgeRadiusOfAStadium) {
  const auto loop = Stadium(3, 0.25, 400);
  const Chord chord = ChordOf(loop, {-1, 0});
  EXPECT_NEAR(chord.length, 3.5, 1e-9);
  for (bool leading : {true, false}) {
    auto circle = EdgeRadius(loop, chord, leading, 0.015 * chord.length);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->radius, 0.25, 1e-9);
    EXPECT_NEAR(circle->centre.x, leading ? 0 : 3, 1e-9);
  }
  EXPECT_NEAR(MaxThickness(SplitSides(loop, chord)).thickness, 0.5, 1e-12);
}

TEST(CamberixAirfoil, NoEdgeRadiusWhereThePointsDoNotAllowOne) {
  // A square edge: the points of the zone lie on a straight line.
  const auto loop = Rectangle(4, 1, 20);
  const Chord chord = ChordOf(loop, {0, 0});
  EXPECT_FALSE(EdgeRadius(loop, chord, true, 0.05));
  EXPECT_FALSE(FitCircle({{0, 0}, {1, 1}, {2, 0}, {1, -1}}));  // fewer than five
}

TEST(CamberixAirfoil, DeviationAlongTheNormals) {
  const auto nominal = Ellipse(0, 0, 1, 1, 360);  // a circle
  const NominalContour contour(nominal, ChordOf(nominal, {-1, 0}));
  // Radially outside a vertex the vertex is nearest; inside, its two edges.
  for (int k = 0; k < 360; k += 7) {
    const double t = kPi + 2 * kPi * k / 360;
    EXPECT_NEAR(contour.Of({1.002 * std::cos(t), -1.002 * std::sin(t)}).value, 0.002, 1e-12);
    EXPECT_NEAR(contour.Of({0.998 * std::cos(t), -0.998 * std::sin(t)}).value,
                -0.002 * std::cos(kPi / 360), 1e-12);
  }
  // Far off the contour the nearest segment is still found.
  EXPECT_NEAR(contour.Of({5, 0}).value, 4, 1e-12);
  EXPECT_NEAR(contour.Of({0, 0}).value, -std::cos(kPi / 360), 1e-12);
}

TEST(CamberixAirfoil, DeviationStationAndSide) {
  const auto nominal = Lens(2, 0.1, 200, 0, 0, 0);
  const NominalContour contour(nominal, ChordOf(nominal, {0, 0}));
  const Deviation up = contour.Of({0.5, 0.075 + 0.001});  // y(0.5) = 0.4 * 0.25 * 0.75
  EXPECT_NEAR(up.station, 0.5, 1e-3);
  const Deviation down = contour.Of({1.5, -0.075 - 0.001});
  EXPECT_NE(up.sideA, down.sideA);
  EXPECT_GT(up.value, 0);
  EXPECT_GT(down.value, 0);
  EXPECT_LT(contour.Of({1.0, 0.0}).value, 0);  // inside the material
}

}  // namespace
}  // namespace zantrel::camberix
