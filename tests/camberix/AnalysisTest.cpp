// A section's values against its nominal, and their judgement against the tolerance lines.
#include "sim/camberix/Analysis.h"

#include <gtest/gtest.h>

#include "tests/camberix/Shapes.h"

namespace zantrel::camberix {
namespace {

using namespace testing;

// Throws rather than return a dangling reference when a code has no row, so a missing row fails
// the test loudly.
const ResultRow& Row(const SectionResult& result, const std::string& code) {
  for (const ResultRow& row : result.rows)
    if (row.code == code) return row;
  throw std::runtime_error("no row " + code);
}

// The nominal lens at 30 degrees; the measured one turned 0.5 degrees more about its
// centroid (the middle of its chord) and moved by (dx, dy).
struct Lenses {
  NominalSection nominal;
  MeasuredSection measured;
  // Each line holds a code, plus and minus limits, and an optional distance from the edge.
  // LETHCK's 0.3 is the station for leading-edge thickness.
  SectionTolerances tolerances{"A-A",
                               {{"LETHCK", 0.004, -0.004, 0.3},
                                {"TETHCK", 0.004, -0.004, std::nullopt},
                                {"MAXTHK", 0.005, -0.003, std::nullopt},
                                {"CHORD", 0.01, -0.01, std::nullopt},
                                {"TWIST", 0.25, -0.25, std::nullopt},
                                {"STACK", 0.008, -0.008, std::nullopt},
                                {"CONTOUR", 0.003, -0.003, std::nullopt}}};

  // The nominal lens has chord 2 at 30 degrees from the origin. Its chord midpoint (cos 30, sin
  // 30) is the pivot for the turn, and the shift comes after the turn.
  Lenses(double turn, double dx, double dy) {
    nominal.label = "A-A";
    nominal.points = Lens(2, 0.1, 200, 30, 0, 0);
    nominal.noseHint = nominal.points.front();
    measured.label = "A-A";
    const double r = 30 * kPi / 180;
    const P2 centre{std::cos(r), std::sin(r)};
    const double t = turn * kPi / 180;
    for (P2 p : nominal.points) {
      const double x = p.x - centre.x, y = p.y - centre.y;
      measured.points.push_back({centre.x + std::cos(t) * x - std::sin(t) * y + dx,
                                 centre.y + std::sin(t) * x + std::cos(t) * y + dy});
      // There is one zero vector per point. Analyse passes probe radius 0, so the vectors are not
      // used there.
      measured.normals.push_back({0, 0});
    }
    // Declared equals the points read, so no count warning arises. The lens has 400 points (see
    // the message at the end of SectionsThatCannotBeAnalysed).
    measured.declared = static_cast<long>(measured.points.size());
  }

  // Calculations may add codes paired with the requested ones (STACKY with STACKX, MAXFORM with
  // MINFORM, CVCONT with CCCONT). The notComputed list is discarded.
  SectionResult Analyse(const std::vector<std::string>& codes, const Flavor* flavor = nullptr) {
    std::vector<std::string> notComputed;
    return AnalyseSection(measured, &nominal, &tolerances, Calculations(codes, flavor, notComputed),
                          0, Settings{});
  }
};

TEST(CamberixAnalysis, TwistAndChordAngleOfATurnedSection) {
  Lenses lenses(0.5, 0, 0);
  // A 0.5 degree turn moves CHDANG from 30 to 30.5, beyond TWIST's ±0.25. A rotation leaves chord
  // length and thickness unchanged.
  const SectionResult result = lenses.Analyse({"CHDANG", "TWIST", "CHORD", "MAXTHK"});
  EXPECT_NEAR(*Row(result, "CHDANG").actual, 30.5, 1e-9);
  EXPECT_NEAR(*Row(result, "CHDANG").nominal, 30, 1e-9);
  EXPECT_DOUBLE_EQ(Row(result, "CHDANG").deviation, 0.5);
  EXPECT_TRUE(Row(result, "CHDANG").out);  // CHDANG has no line: TWIST's limits hold
  EXPECT_NEAR(*Row(result, "TWIST").actual, 0.5, 1e-9);
  EXPECT_TRUE(Row(result, "TWIST").out);
  EXPECT_DOUBLE_EQ(Row(result, "CHORD").deviation, 0);
  EXPECT_FALSE(Row(result, "CHORD").out);
  EXPECT_NEAR(*Row(result, "MAXTHK").actual, 0.2, 1e-12);
  // The two out rows are CHDANG and TWIST.
  EXPECT_EQ(result.outCount, 2);
}

TEST(CamberixAnalysis, StackingOfAMovedSection) {
  Lenses lenses(0, 0.003, -0.009);
  // STACKY is inserted straight after STACKX, hence rows[1].
  const SectionResult result = lenses.Analyse({"STACKX", "STACKT"});  // STACKX brings STACKY
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[1].code, "STACKY");
  EXPECT_NEAR(*Row(result, "STACKX").actual, std::cos(kPi / 6) + 0.003, 1e-9);
  EXPECT_DOUBLE_EQ(Row(result, "STACKX").deviation, 0.003);
  EXPECT_FALSE(Row(result, "STACKX").out);
  EXPECT_DOUBLE_EQ(Row(result, "STACKY").deviation, -0.009);
  // -0.009 lies past STACK's -0.008, while 0.003 is within it.
  EXPECT_TRUE(Row(result, "STACKY").out);
  // 2 * hypot(0.003, 0.009) ≈ 0.01897. With no STACKT line the row is left unjudged with a note.
  EXPECT_NEAR(*Row(result, "STACKT").actual, 2 * std::hypot(0.003, 0.009), 1e-9);
  EXPECT_EQ(Row(result, "STACKT").note, "no tolerance");
}

TEST(CamberixAnalysis, EdgeThicknessAtTheGivenDistances) {
  Lenses lenses(0, 0, 0);
  Flavor flavor;
  flavor.labels["TETHCK"] = "TE Thickness 0.100";
  const SectionResult result = lenses.Analyse({"LETHCK", "TETHCK", "LETHCK2"}, &flavor);
  // LETHCK: the tolerance line's distance 0.3; TETHCK: the flavor label's 0.1.
  EXPECT_NEAR(*Row(result, "LETHCK").actual, 0.102, 1e-9);
  // At 0.1 from the trailing edge the lens thickness is 0.8 * (0.1/2) * (1 - 0.1/2) = 0.038. The
  // station comes from the label's trailing 0.100.
  EXPECT_NEAR(*Row(result, "TETHCK").actual, 0.8 * 0.05 * 0.95, 1e-9);
  EXPECT_EQ(Row(result, "TETHCK").label, "TE Thickness 0.100");
  // LETHCK2 has neither a tolerance line nor a flavor label, so there is no station and only a
  // note.
  EXPECT_FALSE(Row(result, "LETHCK2").actual);
  EXPECT_EQ(Row(result, "LETHCK2").note, "no distance from the edge given");
}

TEST(CamberixAnalysis, ContourOfAMovedSection) {
  // Moved across the chord by 0.004: the highest point of each side is off by exactly that.
  Lenses lenses(0, -0.004 * std::sin(kPi / 6), 0.004 * std::cos(kPi / 6));
  const SectionResult result = lenses.Analyse({"MINFORM", "CCCONT", "NUMOUTTOL", "PERCOUTTOL"});
  // MAXFORM is reported although only MINFORM was asked for. ±0.004 lies past CONTOUR's ±0.003, so
  // both rows are out.
  EXPECT_NEAR(*Row(result, "MAXFORM").actual, 0.004, 1e-9);
  EXPECT_NEAR(*Row(result, "MINFORM").actual, -0.004, 1e-7);
  EXPECT_TRUE(Row(result, "MAXFORM").out);
  EXPECT_TRUE(Row(result, "MINFORM").out);
  // The form has the position fitted out: a moved section keeps its form.
  EXPECT_LT(*Row(result, "CCCONT").actual, 1e-5);
  EXPECT_LT(*Row(result, "CVCONT").actual, 1e-5);
  // Form without its own line: within the CONTOUR band's width 0.006.
  EXPECT_DOUBLE_EQ(*Row(result, "CCCONT").plus, 0.006);
  EXPECT_DOUBLE_EQ(*Row(result, "CCCONT").minus, 0);
  EXPECT_GT(*Row(result, "NUMOUTTOL").actual, 0);
  // Percentage out = 100 * NUMOUTTOL / measured points.
  EXPECT_NEAR(*Row(result, "PERCOUTTOL").actual,
              100 * *Row(result, "NUMOUTTOL").actual / lenses.measured.points.size(), 1e-9);
}

TEST(CamberixAnalysis, FormOfABumpOnATurnedMovedSection) {
  // Five points in the middle of the upper (convex) side stand 0.002 proud.
  Lenses lenses(0.2, 0.002, 0.001);
  // The contour is built from the nominal points, so Of(p).normal is the nominal's normal nearest
  // each measured point, before that point is bumped.
  const NominalContour contour(lenses.nominal.points, ChordOf(lenses.nominal.points, {0, 0}));
  for (size_t k = 98; k <= 102; ++k) {
    P2& p = lenses.measured.points[k];
    const P2 n = contour.Of(p).normal;
    p = {p.x + 0.002 * n.x, p.y + 0.002 * n.y};
  }
  const SectionResult result = lenses.Analyse({"CCCONT"});
  // The 0.2 degree turn and the shift are fitted out, leaving the 0.002 bump for CVCONT.
  EXPECT_NEAR(*Row(result, "CVCONT").actual, 0.002, 2e-4);
  EXPECT_LT(*Row(result, "CCCONT").actual, 2e-4);
}

TEST(CamberixAnalysis, JudgedAsPrinted) {
  // 0.0040000004 prints as 0.00400: on the limit, not out.
  Lenses lenses(0, 0, 0);
  lenses.tolerances.lines = {{"STACK", 0.004, -0.004, std::nullopt}};
  // The deviation 0.0040000004 rounds to 0.00400, equal to the 0.004 limit. After the extra
  // 0.00001 it prints as 0.00401 and is out.
  for (P2& p : lenses.measured.points) p.x += 0.0040000004;
  SectionResult result = lenses.Analyse({"STACKX"});
  EXPECT_FALSE(Row(result, "STACKX").out);
  for (P2& p : lenses.measured.points) p.x += 0.00001;
  result = lenses.Analyse({"STACKX"});
  EXPECT_TRUE(Row(result, "STACKX").out);
}

TEST(CamberixAnalysis, SectionsThatCannotBeAnalysed) {
  Lenses lenses(0, 0, 0);
  std::vector<std::string> notComputed;
  const auto calcs = Calculations({"CHORD", "BOWX"}, nullptr, notComputed);
  // BOWX brings BOWY, and neither can be computed.
  EXPECT_EQ(notComputed, (std::vector<std::string>{"BOWX", "BOWY"}));
  // With no nominal and no tolerances, rows carry notes instead of values, and two warnings are
  // given.
  SectionResult result = AnalyseSection(lenses.measured, nullptr, nullptr, calcs, 0, Settings{});
  EXPECT_FALSE(result.rows.at(0).actual);
  EXPECT_EQ(result.rows.at(0).note, "section not in the nominal file");
  ASSERT_EQ(result.warnings.size(), 2u);
  EXPECT_EQ(result.warnings[0], "The tolerance file has no section A-A: values are not judged.");

  // Declared stays 400 while only 2 points remain, which triggers both the note and the count
  // warning.
  lenses.measured.points.resize(2);
  result =
      AnalyseSection(lenses.measured, &lenses.nominal, &lenses.tolerances, calcs, 0, Settings{});
  EXPECT_EQ(result.rows.at(0).note, "fewer than 3 measured points");
  EXPECT_EQ(result.warnings.front(), "The report announces 400 points, 2 were read.");
}

TEST(CamberixAnalysis, DegenerateSectionsGiveNotesNotNonsense) {
  // All points in one place, or on one line: no area, no thickness, no edge circle.
  const std::vector<std::vector<P2>> shapes = {
      {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}},
  };
  for (const auto& shape : shapes) {
    Lenses lenses(0, 0, 0);
    lenses.measured.points = shape;
    lenses.measured.normals.assign(shape.size(), {0, 0});
    // Declared 0 means no count is announced to compare with.
    lenses.measured.declared = 0;
    const SectionResult result = lenses.Analyse(
        {"LETHCK", "MAXTHK", "CHORD", "TWIST", "STACKX", "CCMIN", "CCCONT", "LERAD", "NUMOUTTOL"});
    // Every row must hold either a finite value or a non-empty note.
    for (const ResultRow& row : result.rows) {
      if (row.actual) {
        EXPECT_TRUE(std::isfinite(*row.actual)) << row.code;
      } else {
        EXPECT_FALSE(row.note.empty()) << row.code;
      }
    }
    EXPECT_FALSE(Row(result, "LERAD").actual);
  }
}

TEST(CamberixAnalysis, ProbeRadiusMovesPointsAgainstTheirVectors) {
  Lenses lenses(0, 0, 0);
  // Probe centres 0.01 out along the x axis: compensated they are the nominal again.
  for (size_t k = 0; k < lenses.measured.points.size(); ++k) {
    lenses.measured.points[k].x += 0.01;
    // The vector has length 2, yet the points move back by exactly the radius 0.01 once
    // compensated. The move follows the vector's direction only.
    lenses.measured.normals[k] = {2, 0};
  }
  std::vector<std::string> none;
  const auto calcs = Calculations({"STACKX"}, nullptr, none);
  Settings settings;
  // Without compensation the 0.01 offset shows up as the STACKX deviation.
  EXPECT_NEAR(AnalyseSection(lenses.measured, &lenses.nominal, nullptr, calcs, 0.01, settings)
                  .rows[0]
                  .deviation,
              0.01, 1e-9);
  settings.compensate = true;
  EXPECT_NEAR(AnalyseSection(lenses.measured, &lenses.nominal, nullptr, calcs, 0.01, settings)
                  .rows[0]
                  .deviation,
              0, 1e-9);
}

}  // namespace
}  // namespace zantrel::camberix
