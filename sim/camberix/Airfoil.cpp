#include "sim/camberix/Airfoil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "geometry/blMath.h"

namespace zantrel::camberix {

namespace {

double Cross(P2 o, P2 a, P2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Dist2(P2 a, P2 b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Indices of the convex hull, counter-clockwise, without collinear points.
std::vector<size_t> Hull(const std::vector<P2>& p) {
  struct Item {
    double x, y;
    size_t index;
  };
  std::vector<Item> order(p.size());
  for (size_t k = 0; k < p.size(); ++k) order[k] = {p[k].x, p[k].y, k};
  std::sort(order.begin(), order.end(),
            [](const Item& a, const Item& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (order.size() < 3) {
    std::vector<size_t> few;
    for (const Item& i : order) few.push_back(i.index);
    return few;
  }
  std::vector<size_t> hull(2 * order.size());
  size_t k = 0;
  for (const Item& it : order) {
    while (k >= 2 && Cross(p[hull[k - 2]], p[hull[k - 1]], {it.x, it.y}) <= 0) --k;
    hull[k++] = it.index;
  }
  for (size_t n = order.size() - 1, lower = k + 1; n-- > 0;) {
    const Item& it = order[n];
    while (k >= lower && Cross(p[hull[k - 2]], p[hull[k - 1]], {it.x, it.y}) <= 0) --k;
    hull[k++] = it.index;
  }
  hull.resize(k - 1);
  return hull;
}

// The side's offsets at ascending stations, walking both in step; nullopt outside it.
void OffsetsAt(const Side& side, const std::vector<double>& stations,
               std::vector<std::optional<double>>& out) {
  out.assign(stations.size(), std::nullopt);
  if (side.s.empty()) return;
  const double eps = 1e-9 * (1 + std::abs(side.s.back() - side.s.front()));
  size_t k = 0;
  const size_t last = side.s.size() - 1;
  for (size_t n = 0; n < stations.size(); ++n) {
    const double st = stations[n];
    if (st < side.s.front() - eps || st > side.s.back() + eps) continue;
    while (k < last && side.s[k + 1] < st) ++k;
    if (st <= side.s.front()) {
      out[n] = side.v.front();
    } else if (k == last) {
      out[n] = side.v.back();
    } else {
      const double s0 = side.s[k], s1 = side.s[k + 1];
      out[n] = s1 == s0 ? side.v[k + 1]
                        : side.v[k] + (st - s0) / (s1 - s0) * (side.v[k + 1] - side.v[k]);
    }
  }
}

}  // namespace

std::pair<size_t, size_t> FarthestPair(const std::vector<P2>& loop) {
  if (loop.size() < 2) return {0, 0};
  const std::vector<size_t> h = Hull(loop);
  const size_t m = h.size();
  if (m < 2) return {0, 0};
  if (m == 2) return {std::min(h[0], h[1]), std::max(h[0], h[1])};
  std::pair<size_t, size_t> best{h[0], h[1]};
  double bestD = -1;
  auto consider = [&](size_t a, size_t b) {
    const double d = Dist2(loop[a], loop[b]);
    if (d > bestD) {
      bestD = d;
      best = {std::min(a, b), std::max(a, b)};
    }
  };
  size_t j = 1;
  for (size_t i = 0; i < m; ++i) {
    const size_t ni = (i + 1) % m;
    while (std::abs(Cross(loop[h[i]], loop[h[ni]], loop[h[(j + 1) % m]])) >
           std::abs(Cross(loop[h[i]], loop[h[ni]], loop[h[j]])))
      j = (j + 1) % m;
    // An edge parallel to this one has two antipodal ends.
    for (size_t k : {j, (j + 1) % m}) {
      consider(h[i], h[k]);
      consider(h[ni], h[k]);
    }
  }
  return best;
}

Chord ChordOf(const std::vector<P2>& loop, P2 leHint) {
  Chord c;
  if (loop.empty()) return c;
  auto [a, b] = FarthestPair(loop);
  if (Dist2(loop[b], leHint) < Dist2(loop[a], leHint)) std::swap(a, b);
  c.le = a;
  c.te = b;
  c.lePoint = loop[a];
  c.tePoint = loop[b];
  c.length = std::sqrt(Dist2(c.lePoint, c.tePoint));
  if (c.length > 0) {
    c.ux = (c.tePoint.x - c.lePoint.x) / c.length;
    c.uy = (c.tePoint.y - c.lePoint.y) / c.length;
    c.angle = LineAngle(c.lePoint.x, c.tePoint.x, c.lePoint.y, c.tePoint.y);
  }
  return c;
}

Chord ChordOf(const std::vector<P2>& loop) {
  return ChordOf(loop, loop.empty() ? P2{} : loop.front());
}

P2 Centroid(const std::vector<P2>& loop) {
  if (loop.empty()) return {};
  // Relative to the first point, so far-off coordinates keep their digits.
  const P2 o = loop.front();
  double area2 = 0, cx = 0, cy = 0, mx = 0, my = 0;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const P2 a{loop[i].x - o.x, loop[i].y - o.y};
    const P2 b{loop[(i + 1) % n].x - o.x, loop[(i + 1) % n].y - o.y};
    const double cross = a.x * b.y - b.x * a.y;
    area2 += cross;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
    mx += a.x;
    my += a.y;
  }
  if (std::abs(area2) < 1e-300) return {o.x + mx / n, o.y + my / n};
  return {o.x + cx / (3 * area2), o.y + cy / (3 * area2)};
}

std::optional<double> Side::At(double station) const {
  if (s.empty()) return std::nullopt;
  const double eps = 1e-9 * (1 + std::abs(s.back() - s.front()));
  if (station < s.front() - eps || station > s.back() + eps) return std::nullopt;
  auto it = std::lower_bound(s.begin(), s.end(), station);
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
    for (size_t i = from;; i = (i + 1) % n) {
      const double dx = loop[i].x - chord.lePoint.x, dy = loop[i].y - chord.lePoint.y;
      sv.push_back({dx * chord.ux + dy * chord.uy, -dx * chord.uy + dy * chord.ux});
      if (i == to || sv.size() > n) break;
    }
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
  std::merge(sides.a.s.begin(), sides.a.s.end(), sides.b.s.begin(), sides.b.s.end(),
             std::back_inserter(stations));
  std::vector<std::optional<double>> a, b;
  OffsetsAt(sides.a, stations, a);
  OffsetsAt(sides.b, stations, b);
  for (size_t n = 0; n < stations.size(); ++n) {
    if (!a[n] || !b[n]) continue;
    const double t = std::abs(*a[n] - *b[n]);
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
  if (std::abs(det) <= 1e-12 * scale * n) return std::nullopt;
  double sol[3];
  for (int c = 0; c < 3; ++c) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == c ? r[i] : a[i][j];
    sol[c] = det3(m) / det;
  }
  const double cu = -sol[0] / 2, cv = -sol[1] / 2;
  const double rr = cu * cu + cv * cv - sol[2];
  if (rr <= 0) return std::nullopt;
  Circle circle{{mx + cu, my + cv}, std::sqrt(rr), 0};
  double sum = 0;
  for (P2 p : points) {
    const double e = std::sqrt(Dist2(p, circle.centre)) - circle.radius;
    sum += e * e;
  }
  circle.rms = std::sqrt(sum / n);
  if (circle.rms > circle.radius / 10) return std::nullopt;
  return circle;
}

std::optional<Circle> EdgeRadius(const std::vector<P2>& loop, const Chord& chord, bool leading,
                                 double zone) {
  std::vector<P2> edge;
  for (P2 p : loop) {
    const double s = (p.x - chord.lePoint.x) * chord.ux + (p.y - chord.lePoint.y) * chord.uy;
    if (leading ? s <= zone : s >= chord.length - zone) edge.push_back(p);
  }
  return FitCircle(edge);
}

double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

NominalContour::NominalContour(const std::vector<P2>& loop, const Chord& chord, Part part)
    : chord_(chord) {
  const size_t n = loop.size();
  if (n < 2) return;
  double area2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const P2 a = loop[i], b = loop[(i + 1) % n];
    area2 += a.x * b.y - b.x * a.y;
  }
  const double outward = area2 >= 0 ? 1 : -1;
  double length = 0;
  double maxX = loop[0].x, maxY = loop[0].y;
  minX_ = loop[0].x;
  minY_ = loop[0].y;
  // Side a runs from the leading edge forward to the trailing edge.
  const size_t spanA = (chord.te + n - chord.le) % n;
  for (size_t i = 0; i < n; ++i) {
    const P2 a = loop[i], b = loop[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0) continue;
    length += len;
    const bool sideA = (i + n - chord.le) % n < spanA;
    if ((part == kSideA && !sideA) || (part == kSideB && sideA)) continue;
    segments_.push_back({a, b, outward * dy / len, -outward * dx / len, sideA});
    minX_ = std::min(minX_, a.x);
    minY_ = std::min(minY_, a.y);
    maxX = std::max(maxX, a.x);
    maxY = std::max(maxY, a.y);
  }
  if (segments_.empty()) return;
  const double extent = std::max(maxX - minX_, maxY - minY_);
  cell_ = std::max(length / segments_.size(), extent / 256);
  if (cell_ <= 0) cell_ = 1;
  cols_ = static_cast<long>((maxX - minX_) / cell_) + 1;
  rows_ = static_cast<long>((maxY - minY_) / cell_) + 1;
  grid_.assign(static_cast<size_t>(cols_ * rows_), {});
  for (unsigned k = 0; k < segments_.size(); ++k) {
    const Segment& s = segments_[k];
    const long c0 = static_cast<long>((std::min(s.a.x, s.b.x) - minX_) / cell_);
    const long c1 = static_cast<long>((std::max(s.a.x, s.b.x) - minX_) / cell_);
    const long r0 = static_cast<long>((std::min(s.a.y, s.b.y) - minY_) / cell_);
    const long r1 = static_cast<long>((std::max(s.a.y, s.b.y) - minY_) / cell_);
    for (long r = r0; r <= std::min(r1, rows_ - 1); ++r)
      for (long c = c0; c <= std::min(c1, cols_ - 1); ++c) grid_[r * cols_ + c].push_back(k);
  }
}

void NominalContour::Nearest(P2 p, size_t& best, double& bestD2) const {
  auto clampCell = [](double value, long count) {
    return std::clamp(static_cast<long>(std::floor(value)), 0L, count - 1);
  };
  const long pc = clampCell((p.x - minX_) / cell_, cols_);
  const long pr = clampCell((p.y - minY_) / cell_, rows_);
  auto test = [&](unsigned k) {
    const Segment& s = segments_[k];
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    double t = ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    const double d2 = Dist2(p, {s.a.x + t * dx, s.a.y + t * dy});
    if (d2 < bestD2) {
      bestD2 = d2;
      best = k;
    }
  };
  const long maxRing = std::max(cols_, rows_);
  for (long ring = 0; ring <= maxRing; ++ring) {
    for (long r = pr - ring; r <= pr + ring; ++r) {
      if (r < 0 || r >= rows_) continue;
      const bool edgeRow = r == pr - ring || r == pr + ring;
      for (long c = pc - ring; c <= pc + ring; c += edgeRow ? 1 : 2 * ring) {
        if (c >= 0 && c < cols_)
          for (unsigned k : grid_[r * cols_ + c]) test(k);
        if (ring == 0) break;
      }
    }
    // Cells not yet visited lie at least ring cells away.
    if (bestD2 <= (ring * cell_) * (ring * cell_)) return;
  }
}

Deviation NominalContour::Of(P2 p) const {
  Deviation d;
  if (segments_.empty()) return d;
  size_t best = 0;
  double bestD2 = std::numeric_limits<double>::max();
  Nearest(p, best, bestD2);
  const Segment& s = segments_[best];
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double t =
      std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const P2 foot{s.a.x + t * dx, s.a.y + t * dy};
  const double distance = std::sqrt(bestD2);
  // At a corner the normal of the segment is not the direction to the point; the side of
  // the point decides the sign there.
  const double along = (p.x - foot.x) * s.nx + (p.y - foot.y) * s.ny;
  d.value = along >= 0 ? distance : -distance;
  d.station = (foot.x - chord_.lePoint.x) * chord_.ux + (foot.y - chord_.lePoint.y) * chord_.uy;
  d.sideA = s.sideA;
  d.normal = {s.nx, s.ny};
  return d;
}

}  // namespace zantrel::camberix
