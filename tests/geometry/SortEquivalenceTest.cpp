// The sorts walk a tree over the remaining points; the straightforward scans of SortReference.h
// define what they must give. Compared on many generated sections, with the log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "SortReference.h"
#include "geometry/SecSort.h"
#include "platform/testing/TestPlatform.h"

namespace zantrel {
namespace {

constexpr double kPi = 3.14159265358979;

enum class Shape {
  Uniform,     // scattered in a square
  Clustered,   // a few tight clusters
  Duplicated,  // every point twice or three times
  Lattice,     // grid points: many equal distances
  Collinear,   // on a few lines, evenly spaced
  SharpBlade,  // airfoil with a trailing edge sharper than the point spacing
  RoundBlade,  // airfoil with a round trailing edge
  Outliers,    // round blade with points off the profile
  Count
};

// An airfoil section: thickness vanishing at the trailing edge, or a round edge of radius r.
void Blade(ijk& s, std::mt19937& rng, int n, bool sharp, double noise) {
  std::normal_distribution<double> jitter(0, noise);
  const int side = std::max(2, n / 2);
  for (int surface = 0; surface < 2; ++surface) {
    for (int m = 0; m < side; ++m) {
      const double t = (1 - std::cos(kPi * m / (side - 1))) / 2;  // denser at the edges
      double thick = 0.6 * (0.2969 * std::sqrt(t) - 0.126 * t - 0.3516 * t * t +
                            0.2843 * t * t * t - 0.1036 * t * t * t * t);
      if (!sharp) thick += 0.01;
      const double camber = 0.08 * t * (1 - t);
      const double y = surface == 0 ? camber + thick : camber - thick;
      s.Add(50 * t + jitter(rng), 50 * y + jitter(rng), 2.5);
    }
  }
  if (!sharp) {
    for (int m = 1; m < 6; ++m) {
      const double a = -kPi / 2 + kPi * m / 6;
      s.Add(50 + 0.5 * std::cos(a), 50 * 0.02 + 0.5 * std::sin(a), 2.5);
    }
  }
}

ijk Generate(Shape shape, std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> unit(0, 1);
  ijk s;
  switch (shape) {
    case Shape::Uniform:
      for (int m = 0; m < n; ++m) s.Add(unit(rng) * 10 - 5, unit(rng) * 10 - 5, 1);
      break;
    case Shape::Clustered: {
      const int clusters = 1 + static_cast<int>(unit(rng) * 4);
      for (int m = 0; m < n; ++m) {
        const int c = m % clusters;
        s.Add(c * 3 + unit(rng) * 0.01, c * 2 + unit(rng) * 0.01, 1);
      }
      break;
    }
    case Shape::Duplicated:
      for (int m = 0; s.Count() < n; ++m) {
        const double x = std::round(unit(rng) * 20) / 4;
        const double y = std::round(unit(rng) * 20) / 4;
        const int copies = 1 + static_cast<int>(unit(rng) * 3);
        for (int c = 0; c < copies; ++c) s.Add(x, y, c);
      }
      break;
    case Shape::Lattice: {
      const int w = std::max(2, static_cast<int>(std::sqrt(n)));
      for (int m = 0; m < n; ++m) s.Add(m % w, (m / w) * (unit(rng) < 0.2 ? -1 : 1), 0);
      break;
    }
    case Shape::Collinear:
      for (int m = 0; m < n; ++m) {
        const int line = m % 3;
        const double t = m / 3;
        s.Add(line == 0 ? t : (line == 1 ? -t : t * 0.5), line == 0 ? 0 : (line == 1 ? t : -t), 0);
      }
      break;
    case Shape::SharpBlade:
      Blade(s, rng, n, true, unit(rng) < 0.5 ? 0 : 1e-3);
      break;
    case Shape::RoundBlade:
      Blade(s, rng, n, false, 0);
      break;
    case Shape::Outliers: {
      Blade(s, rng, n, false, 1e-4);
      for (int m = 0; m < 1 + n / 20; ++m) s.Add(unit(rng) * 60 - 5, unit(rng) * 10 - 5, 2.5);
      break;
    }
    case Shape::Count:
      break;
  }
  // Scrambled, as a points file may list them.
  std::vector<points> shuffled(s.begin(), s.end());
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  ijk out;
  for (const points& p : shuffled) out.Add(p);
  return out;
}

// Equal values, NaN matching NaN.
bool Same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

void ExpectSame(const ijk& expected, const ijk& actual, const std::string& what) {
  ASSERT_EQ(expected.Count(), actual.Count()) << what;
  for (long m = 1; m <= expected.Count(); ++m) {
    const points& e = expected.Item(m);
    const points& a = actual.Item(m);
    ASSERT_TRUE(Same(e.x, a.x) && Same(e.y, a.y) && e.z == a.z && e.ltol == a.ltol &&
                e.utol == a.utol)
        << what << " point " << m;
  }
}

struct Run {
  ijk section;
  std::vector<std::string> log;
  std::vector<int> bar;
};

template <class Sort>
Run Sorted(TestPlatform& tp, const ijk& input, long start, Sort sort) {
  std::filesystem::remove(tp.File("debug.txt"));
  Run run{input, {}, {}};
  MemoryProgress progress;
  sort(run.section, start, progress);
  run.log = tp.LogLines();
  run.bar = progress.values;
  return run;
}

void Compare(TestPlatform& tp, const ijk& input, long start, const std::string& what) {
  const Run simpleRef = Sorted(tp, input, start, reference::RefSecSort);
  const Run simple =
      Sorted(tp, input, start, [](ijk& s, long st, Progress& p) { SecSort(s, st, p); });
  ExpectSame(simpleRef.section, simple.section, "SecSort " + what);
  EXPECT_EQ(simpleRef.log, simple.log) << "SecSort " << what;
  EXPECT_EQ(simpleRef.bar, simple.bar) << "SecSort " << what;

  const Run fullRef = Sorted(tp, input, start, reference::RefFullSecSort);
  SortReport report;
  const Run full = Sorted(tp, input, start,
                          [&](ijk& s, long st, Progress& p) { FullSecSort(s, st, p, report); });
  ExpectSame(fullRef.section, full.section, "FullSecSort " + what);
  EXPECT_EQ(fullRef.log, full.log) << "FullSecSort " << what;
  EXPECT_EQ(fullRef.bar, full.bar) << "FullSecSort " << what;
  EXPECT_EQ(report.Dropped(), input.Count() - full.section.Count()) << what;
}

// Generated sections of every shape in turn, each sorted from a random start point.
void CompareMany(int debugLevel, unsigned seed, int rounds, int largest) {
  TestPlatform tp(debugLevel);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> size(3, largest);
  for (int round = 0; round < rounds; ++round) {
    const Shape shape = static_cast<Shape>(round % static_cast<int>(Shape::Count));
    const ijk input = Generate(shape, rng, size(rng));
    const long start = 1 + static_cast<long>(rng() % static_cast<unsigned>(input.Count()));
    Compare(tp, input, start,
            "shape " + std::to_string(static_cast<int>(shape)) + " round " + std::to_string(round));
    if (::testing::Test::HasFailure()) return;
  }
}

// Without log lines the fast paths run; thousands of sections.
TEST(SortEquivalence, SameSectionsAsTheStraightforwardSorts) {
  CompareMany(0, 20261212, 2000, 120);
}

// At debug level 10 every candidate tried is logged; the log must read the same.
TEST(SortEquivalence, SameLogLinesAtLevel10) {
  CompareMany(10, 7, 120, 40);
}

// Coordinates a tree cannot order fall back to the scans and still agree.
TEST(SortEquivalence, UntameCoordinates) {
  TestPlatform tp(0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::mt19937 rng(3);
  for (double odd : {nan, inf, 1e200, 1e-200}) {
    ijk input = Generate(Shape::RoundBlade, rng, 40);
    input.Item(7).x = odd;
    input.Item(20).y = -odd;
    Compare(tp, input, 3, "odd value " + std::to_string(odd));
  }
}

TEST(SortEquivalence, ClosestForwardPtAgreesOnEveryQuery) {
  TestPlatform tp(0);
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(-6, 6);
  for (int round = 0; round < 400; ++round) {
    const Shape shape = static_cast<Shape>(round % static_cast<int>(Shape::Count));
    ijk s = Generate(shape, rng, 60);
    for (int q = 0; q < 20; ++q) {
      // B often on a point of the section (and its duplicates), A anywhere.
      const points& onPoint = s.Item(1 + static_cast<long>(rng() % 60));
      const double xB = q % 2 ? onPoint.x : unit(rng);
      const double yB = q % 2 ? onPoint.y : unit(rng);
      const double xA = q % 3 ? xB - unit(rng) : xB;
      const double yA = q % 3 ? yB - unit(rng) : yB;
      for (double test : {45.0, 89.0}) {
        double expectedAngle = -1, angle = -1;
        const long expected =
            reference::RefClosestForwardPt(s, xA, xB, yA, yB, expectedAngle, test);
        const long actual = ClosestForwardPt(s, xA, xB, yA, yB, angle, test);
        ASSERT_EQ(expected, actual) << "round " << round << " query " << q;
        ASSERT_EQ(expectedAngle, angle) << "round " << round << " query " << q;
      }
    }
  }
}

}  // namespace
}  // namespace zantrel
