/*
 * Measures signed deviations of measured section points from a nominal contour in the plane.
 * ChordOf takes the chord as the farthest pair of points on the convex hull and puts the leading
 * edge at the end nearer a hint. NominalContour keeps one side of the nominal loop as segments
 * with outward normals, bucketed in a grid for nearest-segment search. DeviationsOf pairs each
 * measured point with the matching side and sorts it into a leading edge, trailing edge, convex or
 * concave zone. OutsideBand tests a deviation against its limits at printed precision.
 */
#include "geometry/Deviation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/blMath.h"

namespace zantrel {

namespace {

// This is twice the signed area of o, a, b, positive when b lies left of the line from o to a;
// e.g. o=(0,0), a=(1,0), b=(0,1) gives 1.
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
  // Fewer than three points are returned in sorted order as their own hull.
  if (order.size() < 3) {
    std::vector<size_t> few;
    for (const Item& i : order) few.push_back(i.index);
    return few;
  }
  // In this monotone chain the lower hull is built left to right, then the upper right to left.
  // Any turn that is not strictly left is popped, which drops collinear points.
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
  // The upper pass ends by pushing the first point again, and this cuts that repeat off.
  hull.resize(k - 1);
  return hull;
}

// Mean distance from the chord line of the loop's points from one chord end to the other.
double MeanOffset(const std::vector<P2>& loop, const Chord& chord, size_t from, size_t to) {
  const size_t n = loop.size();
  double sum = 0;
  size_t count = 0;
  for (size_t i = from;; i = (i + 1) % n) {
    const double dx = loop[i].x - chord.lePoint.x, dy = loop[i].y - chord.lePoint.y;
    // The distance from the chord line is the cross product of the offset with the unit chord
    // direction.
    sum += std::abs(-dx * chord.uy + dy * chord.ux);
    ++count;
    // Both ends are counted, and the count guard stops the walk after n+1 points if to is never
    // reached.
    if (i == to || count > n) break;
  }
  return count ? sum / count : 0;
}

}  // namespace

// Returns the indices into loop of the two points farthest apart, smaller index first. It finds
// them by rotating calipers over the hull: for each hull edge, j advances while the next vertex
// stands farther from that edge, and the edge's ends are paired with j and the vertex after it.
// Fewer than two points give {0, 0}.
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

// The leading edge is the end of the farthest pair nearer leHint; with zero length the chord keeps
// its default direction and angle.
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
    c.angle = LineAngleValue(c.lePoint.x, c.tePoint.x, c.lePoint.y, c.tePoint.y);
  }
  return c;
}

// Without a hint, the end nearer the loop's first point becomes the leading edge.
Chord ChordOf(const std::vector<P2>& loop) {
  return ChordOf(loop, loop.empty() ? P2{} : loop.front());
}

// This shoelace sum is twice the signed area, positive for a counter-clockwise loop; e.g. the unit
// square listed as (0,0),(1,0),(1,1),(0,1) gives 2.
double SignedArea2(const std::vector<P2>& loop) {
  double area2 = 0;
  for (size_t k = 0; k < loop.size(); ++k) {
    const P2 a = loop[k], b = loop[(k + 1) % loop.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  return area2;
}

NominalContour::NominalContour(const std::vector<P2>& loop, const Chord& chord, Part part)
    : chord_(chord) {
  const size_t n = loop.size();
  if (n < 2) return;
  // outward flips the right-hand normal for clockwise loops, so normals point out of the contour
  // either way. For a counter-clockwise edge from (0,0) to (1,0) the normal is (0,-1).
  const double outward = SignedArea2(loop) >= 0 ? 1 : -1;
  double length = 0;
  double maxX = loop[0].x, maxY = loop[0].y;
  minX_ = loop[0].x;
  minY_ = loop[0].y;
  // Side a runs from the leading edge forward to the trailing edge.
  const size_t spanA = (chord.te + n - chord.le) % n;
  for (size_t i = 0; i < n; ++i) {
    const P2 a = loop[i], b = loop[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Zero-length segments are never kept, so the projections in Nearest and Of do not divide by
    // zero.
    if (len == 0) continue;
    length += len;
    // Segment i is side a when it lies from le up to te-1 going forward: with n=10, le=8 and te=3,
    // spanA is 5 and segments 8, 9, 0, 1 and 2 are side a.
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
  // A cell is at least 1/256 of the larger extent, which keeps the grid near 257 cells a side at
  // most.
  cell_ = std::max(length / segments_.size(), extent / 256);
  if (cell_ <= 0) cell_ = 1;
  cols_ = static_cast<long>((maxX - minX_) / cell_) + 1;
  rows_ = static_cast<long>((maxY - minY_) / cell_) + 1;
  grid_.assign(static_cast<size_t>(cols_ * rows_), {});
  // Each segment is listed in every cell its bounding box covers, clamped to the last row and
  // column.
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

// Searches square rings of cells outward from the point's cell, testing each listed segment by
// clamped projection. The edge rows of a ring are scanned in full, inner rows only at their two
// end columns. bestD2 must come in as an upper bound, and best stays unchanged when nothing nearer
// is found.
void NominalContour::Nearest(P2 p, size_t& best, double& bestD2) const {
  auto clampCell = [](double value, long count) {
    if (!(value > 0)) return 0L;  // also a point far off or not a number
    if (value >= static_cast<double>(count)) return count - 1;
    return static_cast<long>(value);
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

// The value is the distance to the nearest kept segment, positive on the outward side. station is
// the foot's distance along the chord from the leading edge, and an empty contour returns a
// default Deviation.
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
  d.foot = foot;
  return d;
}

// Both loops need at least three points, or the result is empty. The nominal leading edge is taken
// near noseHint and the measured one near that edge, so both chords run the same way.
SectionDeviations DeviationsOf(const std::vector<P2>& measured, const std::vector<P2>& nominal,
                               P2 noseHint, double edgeZone) {
  SectionDeviations result;
  if (measured.size() < 3 || nominal.size() < 3) return result;
  const Chord nomChord = ChordOf(nominal, noseHint);
  const Chord chord = ChordOf(measured, nomChord.lePoint);
  result.nominalChord = nomChord;
  result.measuredChord = chord;
  const NominalContour sideA(nominal, nomChord, NominalContour::kSideA);
  const NominalContour sideB(nominal, nomChord, NominalContour::kSideB);
  // The measured side running from the leading edge forward is the nominal's side a when
  // both loops turn the same way.
  const bool sameTurn = (SignedArea2(measured) >= 0) == (SignedArea2(nominal) >= 0);
  const size_t n = measured.size();
  const size_t spanA = (chord.te + n - chord.le) % n;
  // The convex side stands farther off the chord than the concave one.
  result.aIsConvex = MeanOffset(nominal, nomChord, nomChord.le, nomChord.te) >=
                     MeanOffset(nominal, nomChord, nomChord.te, nomChord.le);
  // edgeZone is a fraction of the nominal chord: 0.05 on a chord of 40 marks stations under 2 as
  // LE and over 38 as TE. Everything between is CV or CC, by whether its nominal segment lies on
  // the convex side.
  const double edge = edgeZone * nomChord.length;
  result.points.reserve(n);
  result.zones.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const bool measuredA = (k + n - chord.le) % n <= spanA;
    const Deviation d = (measuredA == sameTurn ? sideA : sideB).Of(measured[k]);
    result.points.push_back(d);
    result.zones.push_back(d.station < edge                     ? ContourZone::LE
                           : d.station > nomChord.length - edge ? ContourZone::TE
                           : d.sideA == result.aIsConvex        ? ContourZone::CV
                                                                : ContourZone::CC);
  }
  return result;
}

// Compares at five decimals, so a deviation that prints as the limit counts as inside: with plus
// 0.002, a deviation of 0.0020000004 rounds to 0.002 and is not outside.
bool OutsideBand(double deviation, double plus, double minus) {
  constexpr double kScale = 1e5;
  auto printed = [](double v) { return std::round(v * kScale) / kScale; };
  const double v = printed(deviation);
  return v > plus || v < minus;
}

}  // namespace zantrel
