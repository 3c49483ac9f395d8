#pragma once
// A flat-sided airfoil section, where every deviation has an answer worked out by hand: nose
// (0,0), tail (4,0), faces at y = +-0.2 between x = 0.5 and 3.5, sampled counter-clockwise from
// the nose.
#include <cmath>
#include <vector>

#include "geometry/Deviation.h"

namespace zantrel::test {

struct FlatSection {
  std::vector<P2> points, normals;
  std::vector<bool> clear;  // more than 0.02 from every corner
};

inline FlatSection MakeFlatSection(double step = 0.01) {
  const P2 corners[] = {{0, 0}, {0.5, -0.2}, {3.5, -0.2}, {4, 0}, {3.5, 0.2}, {0.5, 0.2}};
  FlatSection f;
  for (int c = 0; c < 6; ++c) {
    const P2 a = corners[c], b = corners[(c + 1) % 6];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = static_cast<int>(std::lround(length / step));
    const P2 n{(b.y - a.y) / length, -(b.x - a.x) / length};
    for (int s = 0; s < steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      f.points.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      f.normals.push_back(n);
      f.clear.push_back(t * length > 0.02 && (1 - t) * length > 0.02);
    }
  }
  return f;
}

}  // namespace zantrel::test
