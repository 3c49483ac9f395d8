/*
 * Computes plane measures of one airfoil section from its point loop: the area centroid, the split
 * into two sides held as station and offset tables in the chord frame, thickness found by
 * interpolating both sides at a station, the largest such thickness, a least-squares circle fit
 * used for edge radii, and folding of angle differences. The thickness functions take the result
 * of SplitSides, whose stations come out sorted ascending, which both Side::At and the in-step
 * walk of OffsetsAt require.
 */
#include "sim/camberix/Airfoil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace zantrel::camberix {

namespace {

double Dist2(P2 a, P2 b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The side's offsets at ascending stations, walking both in step; nullopt outside it.
void OffsetsAt(const Side& side, const std::vector<double>& stations,
               std::vector<std::optional<double>>& out) {
  out.assign(stations.size(), std::nullopt);
  if (side.s.empty()) return;
  // The tolerance grows with the side's span, so stations that match the end stations up to
  // rounding still count as inside.
  const double eps = 1e-9 * (1 + std::abs(side.s.back() - side.s.front()));
  size_t k = 0;
  const size_t last = side.s.size() - 1;
  for (size_t n = 0; n < stations.size(); ++n) {
    const double st = stations[n];
    if (st < side.s.front() - eps || st > side.s.back() + eps) continue;
    while (k < last && side.s[k + 1] < st) ++k;
    // A station just below the front, within eps, takes the first offset instead of extrapolating.
    if (st <= side.s.front()) {
      out[n] = side.v.front();
    } else if (k == last) {
      out[n] = side.v.back();
    } else {
      const double s0 = side.s[k], s1 = side.s[k + 1];
      // Where two side points share a station, the later offset is used, which avoids dividing by
      // zero.
      out[n] = s1 == s0 ? side.v[k + 1]
                        : side.v[k] + (st - s0) / (s1 - s0) * (side.v[k + 1] - side.v[k]);
    }
  }
}

}  // namespace

P2 Centroid(const std::vector<P2>& loop) {
  if (loop.empty()) return {};
  // Relative to the first point, so far-off coordinates keep their digits.
  const P2 o = loop.front();
  double area2 = 0, cx = 0, cy = 0, mx = 0, my = 0;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const P2 a{loop[i].x - o.x, loop[i].y - o.y};
    const P2 b{loop[(i + 1) % n].x - o.x, loop[(i + 1) % n].y - o.y};
    // Each cross product is twice the signed area of the triangle formed by the origin point and
    // one edge; for (0,0),(1,0),(0,1), area2 is 1, cx and cy are 1, and the centroid is (1/3,
    // 1/3).
    const double cross = a.x * b.y - b.x * a.y;
    area2 += cross;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
    mx += a.x;
    my += a.y;
  }
  // A loop whose points lie on one line encloses no area, so the mean of its points is returned
  // instead.
  if (std::abs(area2) < 1e-300) return {o.x + mx / n, o.y + my / n};
  return {o.x + cx / (3 * area2), o.y + cy / (3 * area2)};
}

std::optional<double> Side::At(double station) const {
  if (s.empty()) return std::nullopt;
  const double eps = 1e-9 * (1 + std::abs(s.back() - s.front()));
  if (station < s.front() - eps || station > s.back() + eps) return std::nullopt;
  // lower_bound finds the first station not below the given one; k == 0 covers stations at or
  // within eps below the front.
  auto it = std::lower_bound(s.begin(), s.end(), station);
  // Only a station above the back end, but within eps of it, reaches here.
  if (it == s.end()) return v.back();
  const size_t k = static_cast<size_t>(it - s.begin());
  if (k == 0 || *it == station) return v[k];
  const double s0 = s[k - 1], s1 = s[k];
  if (s1 == s0) return v[k];
  const double t = (station - s0) / (s1 - s0);
  return v[k - 1] + t * (v[k] - v[k - 1]);
}

double Side::MeanAbsOffset() const {
  if (v.empty()) return 0;
  double sum = 0;
  for (double value : v) sum += std::abs(value);
  return sum / v.size();
}

Sides SplitSides(const std::vector<P2>& loop, const Chord& chord) {
  Sides sides;
  const size_t n = loop.size();
  if (n == 0) return sides;
  auto fill = [&](Side& side, size_t from, size_t to) {
    std::vector<std::pair<double, double>> sv;
    // The walk wraps round the loop and includes both ends, so both sides share the chord-end
    // points; with 6 points, le 1 and te 4, side a takes 1,2,3,4 and side b takes 4,5,0,1. The
    // size check ends the walk if `to` is never reached.
    for (size_t i = from;; i = (i + 1) % n) {
      const double dx = loop[i].x - chord.lePoint.x, dy = loop[i].y - chord.lePoint.y;
      // Rotates into the chord frame: the station is the projection on the chord direction, and
      // the offset is the perpendicular component, positive to the left.
      sv.push_back({dx * chord.ux + dy * chord.uy, -dx * chord.uy + dy * chord.ux});
      if (i == to || sv.size() > n) break;
    }
    // A stable sort keeps points with equal stations in their loop order.
    std::stable_sort(sv.begin(), sv.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    side.s.reserve(sv.size());
    side.v.reserve(sv.size());
    for (auto [s, v] : sv) {
      side.s.push_back(s);
      side.v.push_back(v);
    }
  };
  fill(sides.a, chord.le, chord.te);
  fill(sides.b, chord.te, chord.le);
  return sides;
}

std::optional<double> ThicknessAt(const Sides& sides, double station) {
  auto a = sides.a.At(station);
  auto b = sides.b.At(station);
  if (!a || !b) return std::nullopt;
  return std::abs(*a - *b);
}

MaxThick MaxThickness(const Sides& sides) {
  MaxThick best;
  // The largest cut lies at a point of one of the sides: every station of both is tried.
  std::vector<double> stations;
  stations.reserve(sides.a.s.size() + sides.b.s.size());
  // Merging two sorted station lists gives one sorted list, which OffsetsAt needs for its in-step
  // walk.
  std::merge(sides.a.s.begin(), sides.a.s.end(), sides.b.s.begin(), sides.b.s.end(),
             std::back_inserter(stations));
  std::vector<std::optional<double>> a, b;
  OffsetsAt(sides.a, stations, a);
  OffsetsAt(sides.b, stations, b);
  for (size_t n = 0; n < stations.size(); ++n) {
    if (!a[n] || !b[n]) continue;
    const double t = std::abs(*a[n] - *b[n]);
    // Only a strictly larger thickness replaces the best, so ties keep the first station; with no
    // station common to both sides the result stays zero at station 0.
    if (t > best.thickness) best = {t, stations[n]};
  }
  return best;
}

std::optional<Circle> FitCircle(const std::vector<P2>& points) {
  const size_t n = points.size();
  if (n < 5) return std::nullopt;
  double mx = 0, my = 0;
  for (P2 p : points) {
    mx += p.x;
    my += p.y;
  }
  // Centring on the mean point keeps the sums small when the coordinates lie far from zero.
  mx /= n;
  my /= n;
  // Least squares of u^2 + v^2 + D u + E v + F = 0 about the mean point.
  double suu = 0, svv = 0, suv = 0, su = 0, sv = 0, suz = 0, svz = 0, sz = 0;
  for (P2 p : points) {
    const double u = p.x - mx, v = p.y - my, z = u * u + v * v;
    suu += u * u;
    svv += v * v;
    suv += u * v;
    su += u;
    sv += v;
    suz += u * z;
    svz += v * z;
    sz += z;
  }
  // Normal equations [suu suv su; suv svv sv; su sv n] [D E F] = -[suz svz sz].
  const double a[3][3] = {{suu, suv, su}, {suv, svv, sv}, {su, sv, static_cast<double>(n)}};
  const double r[3] = {-suz, -svz, -sz};
  auto det3 = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double det = det3(a);
  const double scale = suu * svv + 1e-300;
  // A determinant that is tiny next to the spread of the points, as when the points lie on one
  // line, means the system has no stable solution.
  if (std::abs(det) <= 1e-12 * scale * n) return std::nullopt;
  double sol[3];
  for (int c = 0; c < 3; ++c) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == c ? r[i] : a[i][j];
    // Cramer's rule: each unknown is the determinant with its column replaced by the right side,
    // divided by the full determinant.
    sol[c] = det3(m) / det;
  }
  const double cu = -sol[0] / 2, cv = -sol[1] / 2;
  // From u^2 + v^2 + D u + E v + F = 0, the centre is (-D/2, -E/2) and the squared radius is cu^2
  // + cv^2 - F; a value at or below zero means there is no real circle.
  const double rr = cu * cu + cv * cv - sol[2];
  if (rr <= 0) return std::nullopt;
  Circle circle{{mx + cu, my + cv}, std::sqrt(rr), 0};
  double sum = 0;
  for (P2 p : points) {
    const double e = std::sqrt(Dist2(p, circle.centre)) - circle.radius;
    sum += e * e;
  }
  circle.rms = std::sqrt(sum / n);
  // A spread of the residuals above a tenth of the radius means the points do not follow a circle.
  if (circle.rms > circle.radius / 10) return std::nullopt;
  return circle;
}

std::optional<Circle> EdgeRadius(const std::vector<P2>& loop, const Chord& chord, bool leading,
                                 double zone) {
  std::vector<P2> edge;
  for (P2 p : loop) {
    const double s = (p.x - chord.lePoint.x) * chord.ux + (p.y - chord.lePoint.y) * chord.uy;
    // Each point is projected on the chord; the leading edge takes stations up to `zone`, and the
    // trailing edge takes those within `zone` of the chord length.
    if (leading ? s <= zone : s >= chord.length - zone) edge.push_back(p);
  }
  return FitCircle(edge);
}

double AngleDifference(double a, double b) {
  // fmod keeps the sign of a - b; for 350 and 10 the difference 340 becomes -20, and for -190 and
  // 0 it becomes 170.
  double d = std::fmod(a - b, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

}  // namespace zantrel::camberix
