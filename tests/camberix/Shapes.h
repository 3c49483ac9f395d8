#pragma once
// Closed sections whose values are known by hand.
#include <cmath>
#include <vector>

#include "sim/camberix/Airfoil.h"

namespace zantrel::camberix::testing {

inline constexpr double kPi = 3.14159265358979323846;

// The rectangle (0,0)-(w,h), corners included, n points along every unit of its edges.
inline std::vector<P2> Rectangle(double w, double h, int n) {
  std::vector<P2> loop;
  auto edge = [&](P2 a, P2 b, double length) {
    const int steps = static_cast<int>(std::lround(length * n));
    for (int k = 0; k < steps; ++k)
      loop.push_back({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
  };
  edge({0, 0}, {w, 0}, w);
  edge({w, 0}, {w, h}, h);
  edge({w, h}, {0, h}, w);
  edge({0, h}, {0, 0}, h);
  return loop;
}

// The ellipse about (cx, cy) with half axes a along X and b along Y, from (cx - a, cy).
inline std::vector<P2> Ellipse(double cx, double cy, double a, double b, int n) {
  std::vector<P2> loop;
  for (int k = 0; k < n; ++k) {
    const double t = kPi + 2 * kPi * k / n;
    loop.push_back({cx + a * std::cos(t), cy - b * std::sin(t)});
  }
  return loop;
}

// A symmetric lens of chord c and thickness 2h (y = +-4h x/c (1 - x/c)), nose at the origin,
// points every c/n, over the upper side first; turned by angle degrees about the nose, then
// moved by (dx, dy).
inline std::vector<P2> Lens(double c, double h, int n, double angle, double dx, double dy) {
  std::vector<P2> loop;
  auto y = [&](double x) { return 4 * h * x / c * (1 - x / c); };
  for (int k = 0; k <= n; ++k) loop.push_back({c * k / n, y(c * k / n)});
  for (int k = n - 1; k >= 1; --k) loop.push_back({c * k / n, -y(c * k / n)});
  const double r = angle * kPi / 180;
  for (P2& p : loop)
    p = {std::cos(r) * p.x - std::sin(r) * p.y + dx, std::sin(r) * p.x + std::cos(r) * p.y + dy};
  return loop;
}

// A stadium: two half circles of radius r whose centres lie l apart on the X axis.
inline std::vector<P2> Stadium(double l, double r, int n) {
  std::vector<P2> loop;
  for (int k = 0; k <= n; ++k) {  // left half circle, top to bottom over the nose
    const double t = kPi / 2 + kPi * k / n;
    loop.push_back({r * std::cos(t), r * std::sin(t)});
  }
  for (int k = 1; k < n; ++k) loop.push_back({l * k / n, -r});
  for (int k = 0; k <= n; ++k) {
    const double t = -kPi / 2 + kPi * k / n;
    loop.push_back({l + r * std::cos(t), r * std::sin(t)});
  }
  for (int k = n - 1; k >= 1; --k) loop.push_back({l * k / n, r});
  return loop;
}

}  // namespace zantrel::camberix::testing
