/*
 * Keeps a copy of a section's points and tracks which of them remain while points are removed or
 * held back for a while. A Fenwick tree over the remain flags turns a point's 0-based index into
 * its position among the remaining points and back, and a second one counts held points below an
 * index. When every x and y is tame, a k-d tree of boxes answers nearest-point queries; each box
 * knows how many of its points remain, and boxes with nothing left are pruned. Otherwise the same
 * queries scan all points in index order. Both paths skip points at distance 0 and break ties
 * toward the lower index.
 */
#include "geometry/RemainingPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/blMath.h"

namespace zantrel {

namespace {

// Leaves hold at most 8 points, and larger ranges are split.
constexpr int kLeafSize = 8;

// Coordinates whose differences neither overflow nor vanish when squared, so that a distance
// of 0 means the same point and the tree's bounds hold.
bool Tame(double v) {
  const double a = std::fabs(v);
  // For example, 0.5 and 3e5 pass, while 1e-200 and infinity fail.
  return std::isfinite(v) && a <= 1e100 && (a == 0 || a >= 1e-100);
}

// Never above the distance of any point of the box: every step of the planar distance is
// monotone in its operands, so the bound holds in floating point as well.
double BoxDistance(double minX, double maxX, double minY, double maxY, double x, double y) {
  // The distance along an axis is 0 when the point lies within the box's extent on that axis, so a
  // point inside the box gives 0.
  const double dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0);
  const double dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0);
  return std::sqrt(dx * dx + dy * dy);
}

// (-180, 180]
double Signed(double degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  // For example, 190 becomes -170 and -180 becomes 180.
  return degrees;
}

double Degrees(double dx, double dy) {
  return std::atan2(dy, dx) * 180.0 / kPi;
}

// Whether every direction from (x, y) into the box turns at least the test angle from the
// walking direction, with a margin far above the rounding of the angles.
bool OutsideCone(double minX, double maxX, double minY, double maxY, double x, double y,
                 double walking, double testAngle) {
  // From inside the box, every direction leads into it, so the box cannot be pruned.
  if (x >= minX && x <= maxX && y >= minY && y <= maxY) return false;
  // Corner directions are measured from the direction to the box centre, so lo stays at or below 0
  // and hi at or above 0.
  const double centre = Degrees((minX + maxX) / 2 - x, (minY + maxY) / 2 - y);
  double lo = 0, hi = 0;
  for (double cx : {minX, maxX}) {
    for (double cy : {minY, maxY}) {
      const double d = Signed(Degrees(cx - x, cy - y) - centre);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  }
  if (hi - lo > 170) return false;  // seen from close by: keep it simple and look inside
  // The gap is the smaller turn from the walking direction to either end of the corners' span, and
  // it is 0 inside the span. With a span of -10 to 10 and walking at 90 from the centre, gap =
  // min(80, 260) = 80, so a test angle of 45 prunes the box.
  const double w = Signed(walking - centre);
  double gap = 0;
  if (w > hi) {
    gap = std::min(w - hi, lo + 360 - w);
  } else if (w < lo) {
    gap = std::min(lo - w, w + 360 - hi);
  }
  return gap >= testAngle + 1e-6;
}

}  // namespace

// The difference is folded to the shorter turn. Walking 350 against a line angle of 10 gives 340,
// so 360-340 = 20 is returned.
double TurnFrom(double walking, double xB, double yB, double x, double y) {
  const double difference = std::fabs(walking - LineAngleValue(xB, x, yB, y));
  const double other = 360 - difference;
  return other < difference ? other : difference;
}

// Points are copied into 0-based slots. Fenwick slot i starts at i & -i, the length of the range
// it covers, so slot 6 holds 2 and slot 8 holds 8. An empty section or any untame coordinate
// leaves indexed_ false, and every query then uses the linear scans.
RemainingPoints::RemainingPoints(const ijk& section)
    : points_(section.begin(), section.end()),
      alive_(points_.size(), 1),
      fenwick_(points_.size() + 1, 0),
      count_(static_cast<long>(points_.size())) {
  // Every range starts full: the Fenwick tree of all ones.
  for (size_t i = 1; i < fenwick_.size(); ++i) fenwick_[i] = static_cast<long>(i & (~i + 1));
  indexed_ = !points_.empty() && std::all_of(points_.begin(), points_.end(), [](const points& p) {
    return Tame(p.x) && Tame(p.y);
  });
  if (!indexed_) return;
  order_.resize(points_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  leafOf_.resize(points_.size());
  // This is only an estimate of the node count. Build reaches its nodes again by id, not by
  // reference, so growing past it only reallocates.
  nodes_.reserve(points_.size() / kLeafSize * 2 + 2);
  // The root gets id 0, where Search and Coincident start.
  Build(0, static_cast<int>(points_.size()), -1);
}

int RemainingPoints::Build(int begin, int end, int parent) {
  Node node{};
  node.minX = node.minY = std::numeric_limits<double>::infinity();
  node.maxX = node.maxY = -std::numeric_limits<double>::infinity();
  for (int i = begin; i < end; ++i) {
    const points& p = points_[static_cast<size_t>(order_[static_cast<size_t>(i)])];
    node.minX = std::min(node.minX, p.x);
    node.maxX = std::max(node.maxX, p.x);
    node.minY = std::min(node.minY, p.y);
    node.maxY = std::max(node.maxY, p.y);
  }
  // Every point starts out remaining, so a node's count equals its range length.
  node.alive = end - begin;
  node.parent = parent;
  const int id = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  if (end - begin <= kLeafSize) {
    nodes_[static_cast<size_t>(id)].begin = begin;
    nodes_[static_cast<size_t>(id)].end = end;
    for (int i = begin; i < end; ++i)
      leafOf_[static_cast<size_t>(order_[static_cast<size_t>(i)])] = id;
    return id;
  }
  // The split is across the wider extent at the median, so the two halves differ by at most one
  // point. nth_element reorders only order_, so points_ and its indices stay as they are.
  const bool byX = node.maxX - node.minX >= node.maxY - node.minY;
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                   [&](int a, int b) {
                     const points& p = points_[static_cast<size_t>(a)];
                     const points& q = points_[static_cast<size_t>(b)];
                     return byX ? p.x < q.x : p.y < q.y;
                   });
  // The children are built after this node was pushed, so nodes_ may grow inside these calls, and
  // the node is written again through its id.
  const int left = Build(begin, mid, id);
  const int right = Build(mid, end, id);
  nodes_[static_cast<size_t>(id)].left = left;
  nodes_[static_cast<size_t>(id)].right = right;
  return id;
}

// The flag, count_, the Fenwick slots from index+1 upward and every box count from the point's
// leaf to the root all move by delta without a check. Remove and Hold therefore call this only for
// a remaining point, and ReleaseHeld only for held ones.
void RemainingPoints::Count(long index, int delta) {
  alive_[static_cast<size_t>(index)] = delta > 0 ? 1 : 0;
  count_ += delta;
  for (size_t i = static_cast<size_t>(index) + 1; i < fenwick_.size(); i += i & (~i + 1))
    fenwick_[i] += delta;
  if (!indexed_) return;
  for (int n = leafOf_[static_cast<size_t>(index)]; n >= 0;
       n = nodes_[static_cast<size_t>(n)].parent)
    nodes_[static_cast<size_t>(n)].alive += delta;
}

void RemainingPoints::Remove(long index) {
  if (Remains(index)) Count(index, -1);
}

void RemainingPoints::Hold(long index) {
  if (!Remains(index)) return;
  Count(index, -1);
  // Allocated on the first hold only.
  if (heldFenwick_.empty()) heldFenwick_.assign(fenwick_.size(), 0);
  for (size_t i = static_cast<size_t>(index) + 1; i < heldFenwick_.size(); i += i & (~i + 1))
    ++heldFenwick_[i];
  held_.push_back(index);
}

void RemainingPoints::ReleaseHeld() {
  for (long index : held_) {
    // Each held point remains again and leaves the held tree.
    Count(index, +1);
    for (size_t i = static_cast<size_t>(index) + 1; i < heldFenwick_.size(); i += i & (~i + 1))
      --heldFenwick_[i];
  }
  held_.clear();
}

long RemainingPoints::HeldBefore(long index) const {
  long sum = 0;
  if (heldFenwick_.empty()) return 0;
  // Sums held slots 1..index, which count the held points whose 0-based index is below index. With
  // 2 and 5 held, HeldBefore(5) is 1 and HeldBefore(6) is 2.
  for (size_t i = static_cast<size_t>(index); i > 0; i -= i & (~i + 1)) sum += heldFenwick_[i];
  return sum;
}

long RemainingPoints::Position(long index) const {
  long sum = 0;
  // Counts the remaining points with index up to and including this one; for a remaining point,
  // that is its 1-based position. With 0, 1 and 3 remaining, Position(3) is 3.
  for (size_t i = static_cast<size_t>(index) + 1; i > 0; i -= i & (~i + 1)) sum += fenwick_[i];
  return sum;
}

// Descends the Fenwick tree by powers of two to the last slot whose prefix sum is below position.
// The next slot holds the position-th remaining point, and that point's 0-based index equals the
// slot reached. With 0, 1 and 3 remaining out of four, At(3) passes slots 2 and 3 and returns 3. A
// position outside 1..count_ gives -1.
long RemainingPoints::At(long position) const {
  if (position < 1 || position > count_) return -1;
  size_t at = 0;
  size_t step = 1;
  while (step * 2 < fenwick_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    if (at + step < fenwick_.size() && fenwick_[at + step] < position) {
      at += step;
      position -= fenwick_[at];
    }
  }
  return static_cast<long>(at);  // numbers are 0-based: the (at+1)-th slot
}

template <class Accept>
void RemainingPoints::Search(int id, double x, double y, Best& best, const Accept& accept) const {
  const Node& node = nodes_[static_cast<size_t>(id)];
  // A box with nothing remaining is skipped whole.
  if (node.alive == 0) return;
  if (node.left < 0) {
    for (int i = node.begin; i < node.end; ++i) {
      const long index = order_[static_cast<size_t>(i)];
      if (!alive_[static_cast<size_t>(index)]) continue;
      // Points at distance 0, lying exactly on (x, y), are never candidates.
      const double d = PlanarDistance(points_[static_cast<size_t>(index)], x, y);
      // The scan's order: a smaller distance, or the same one at a lower number.
      if (!(d > 0 &&
            (d < best.distance || (d == best.distance && best.index >= 0 && index < best.index))))
        continue;
      // The filter runs only for a point that would improve best.
      if (!accept(index, d)) continue;
      best.index = index;
      best.distance = d;
    }
    return;
  }
  const Node& l = nodes_[static_cast<size_t>(node.left)];
  const Node& r = nodes_[static_cast<size_t>(node.right)];
  const double dl = BoxDistance(l.minX, l.maxX, l.minY, l.maxY, x, y);
  const double dr = BoxDistance(r.minX, r.maxX, r.minY, r.maxY, x, y);
  // The nearer box is searched first so that best shrinks early. A box is entered unless its
  // distance exceeds best, so an equal distance can still yield a lower index.
  const int first = dl <= dr ? node.left : node.right;
  const int second = dl <= dr ? node.right : node.left;
  const double dFirst = dl <= dr ? dl : dr;
  const double dSecond = dl <= dr ? dr : dl;
  // accept.Box lets a filter drop a whole box, as Ahead does for boxes outside its cone.
  if (!(dFirst > best.distance) && accept.Box(nodes_[static_cast<size_t>(first)]))
    Search(first, x, y, best, accept);
  if (!(dSecond > best.distance) && accept.Box(nodes_[static_cast<size_t>(second)]))
    Search(second, x, y, best, accept);
}

namespace {

struct AnyPoint {
  bool operator()(long, double) const { return true; }
  template <class N>
  bool Box(const N&) const {
    return true;
  }
};

}  // namespace

long RemainingPoints::Closest(double x, double y, double limit, double& distance) const {
  Best best;
  // limit serves as the first best, so only points nearer than limit count. When there are none,
  // the result is -1 and distance comes back as limit.
  best.distance = limit;
  if (indexed_) {
    Search(0, x, y, best, AnyPoint{});
  } else {
    for (size_t i = 0; i < points_.size(); ++i) {
      if (!alive_[i]) continue;
      const double d = PlanarDistance(points_[i], x, y);
      if (d > 0 && d < best.distance) {
        best.distance = d;
        best.index = static_cast<long>(i);
      }
    }
  }
  distance = best.distance;
  return best.index;
}

// Starts from the first remaining point in index order. When no point remains, it returns -1 and
// leaves distance unchanged.
long RemainingPoints::CClosest(double x, double y, double& distance) const {
  const long first = At(1);
  if (first < 0) return -1;
  const double d = PlanarDistance(Point(first), x, y);
  if (indexed_) {
    // Distances are finite here, so a first point off (x, y) is itself a candidate.
    if (d == 0) {
      distance = 0;
      return first;
    }
    // The first point lies at a positive, finite distance, so an unbounded search cannot miss it
    // and returns it or a nearer point.
    return Closest(x, y, std::numeric_limits<double>::infinity(), distance);
  }
  long result = first;
  double best = d;
  // A first point at distance 0 stays the result, because no distance beats 0.
  for (size_t i = static_cast<size_t>(first) + 1; i < points_.size(); ++i) {
    if (!alive_[i]) continue;
    const double di = PlanarDistance(points_[i], x, y);
    if (di > 0 && di < best) {
      best = di;
      result = static_cast<long>(i);
    }
  }
  distance = best;
  return result;
}

// Returns the lowest-numbered remaining point exactly at (x, y), or -1 if there is none.
long RemainingPoints::Coincident(double x, double y) const {
  if (!indexed_) {
    for (long i = 0; i < Size(); ++i) {
      if (Remains(i) && PlanarDistance(Point(i), x, y) == 0) return i;
    }
    return -1;
  }
  long lowest = -1;
  // Every box holding such a point contains (x, y).
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node& node = nodes_[static_cast<size_t>(stack.back())];
    stack.pop_back();
    // A box that does not contain (x, y), or that has nothing remaining, is left out.
    if (node.alive == 0 || x < node.minX || x > node.maxX || y < node.minY || y > node.maxY)
      continue;
    if (node.left >= 0) {
      stack.push_back(node.left);
      stack.push_back(node.right);
      continue;
    }
    for (int i = node.begin; i < node.end; ++i) {
      const long index = order_[static_cast<size_t>(i)];
      if (alive_[static_cast<size_t>(index)] && (lowest < 0 || index < lowest) &&
          PlanarDistance(Point(index), x, y) == 0)
        lowest = index;
    }
  }
  return lowest;
}

namespace {

struct Ahead {
  const std::vector<points>& all;
  double x, y, walking, testAngle;
  bool operator()(long index, double) const {
    const auto& p = all[static_cast<size_t>(index)];
    // A point counts as ahead when turning toward it from the walking direction takes less than
    // the test angle.
    return TurnFrom(walking, x, y, p.x, p.y) < testAngle;
  }
  template <class N>
  bool Box(const N& n) const {
    // A box is entered unless it lies wholly outside the cone around the walking direction.
    return !OutsideCone(n.minX, n.maxX, n.minY, n.maxY, x, y, walking, testAngle);
  }
};

}  // namespace

long RemainingPoints::NearestAhead(double x, double y, double walking, double testAngle,
                                   double& distance) const {
  Best best;
  // When nothing lies ahead, the result is -1 and distance stays infinity.
  best.distance = std::numeric_limits<double>::infinity();
  const Ahead ahead{points_, x, y, walking, testAngle};
  if (indexed_) {
    Search(0, x, y, best, ahead);
  } else {
    for (size_t i = 0; i < points_.size(); ++i) {
      if (!alive_[i]) continue;
      const double d = PlanarDistance(points_[i], x, y);
      if (d > 0 && d < best.distance && ahead(static_cast<long>(i), d)) {
        best.distance = d;
        best.index = static_cast<long>(i);
      }
    }
  }
  distance = best.distance;
  return best.index;
}

}  // namespace zantrel
