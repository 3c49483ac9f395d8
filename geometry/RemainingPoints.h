#pragma once
// The points of a section that a sort has not placed yet, with the nearest-point questions the
// sorts ask answered as the plain scans over the remaining points in section order answer them
// (ties to the lower point number), but without scanning them all: a k-d tree whose nodes count
// their remaining points. Sections with coordinates a tree cannot order (not finite, or so large
// or small that distances overflow or vanish) are scanned point by point instead.
#include <vector>

#include "geometry/Points.h"

namespace zantrel {

class RemainingPoints {
 public:
  // Every point of the section remains at first. Points are numbered 0..n-1 in section order.
  explicit RemainingPoints(const ijk& section);

  long Count() const { return count_; }
  long Size() const { return static_cast<long>(points_.size()); }
  const points& Point(long index) const { return points_[static_cast<size_t>(index)]; }
  bool Remains(long index) const { return alive_[static_cast<size_t>(index)] != 0; }
  // 1-based position of a remaining point among the remaining points.
  long Position(long index) const;
  // The remaining point at a 1-based position; -1 outside 1..Count.
  long At(long position) const;
  void Remove(long index);
  bool Indexed() const { return indexed_; }
  // Takes a point out for a while, as a disposable copy would lose it; ReleaseHeld brings every
  // held point back.
  void Hold(long index);
  void ReleaseHeld();
  // Held points numbered below the given one.
  long HeldBefore(long index) const;

  // ClosestXY over the remaining points: the nearest at a planar distance above 0 and below the
  // limit, the lower number on ties; -1 when there is none. distance receives the distance of
  // the result, or the limit when there is none.
  long Closest(double x, double y, double limit, double& distance) const;
  // CClosestXY over the remaining points: the first remaining point when it lies on (x, y),
  // otherwise the nearest above distance 0; -1 when none remains.
  long CClosest(double x, double y, double& distance) const;
  // The lowest-numbered remaining point at distance 0 from (x, y); -1 when there is none.
  long Coincident(double x, double y) const;
  // The nearest remaining point above distance 0 whose turn from the walking direction (degrees,
  // as LineAngle gives it) seen from (x, y) is below the test angle; -1 when there is none.
  long NearestAhead(double x, double y, double walking, double testAngle, double& distance) const;

 private:
  struct Node {
    double minX, maxX, minY, maxY;
    long alive;
    int parent;
    int left = -1, right = -1;  // children; a leaf has none
    int begin = 0, end = 0;     // leaf: its points in order_
  };
  struct Best {
    long index = -1;
    double distance;
  };

  int Build(int begin, int end, int parent);
  void Count(long index, int delta);
  template <class Accept>
  void Search(int node, double x, double y, Best& best, const Accept& accept) const;

  std::vector<points> points_;
  std::vector<char> alive_;
  std::vector<long> fenwick_;  // remaining points per range of numbers, for positions
  std::vector<long> heldFenwick_;
  std::vector<long> held_;
  long count_ = 0;
  bool indexed_ = false;
  std::vector<Node> nodes_;
  std::vector<int> order_;   // point numbers, grouped by leaf
  std::vector<int> leafOf_;  // leaf node of every point
};

// The turn, in degrees, from the walking direction to the direction from (xB, yB) to (x, y),
// computed as ClosestForwardPt computes it, without log lines.
double TurnFrom(double walking, double xB, double yB, double x, double y);

}  // namespace zantrel
