#pragma once
// Plane geometry of one airfoil section, taken as a closed loop of points in the order given
// (one side from nose to tail, the other back). All lengths in the units of the points,
// angles in degrees.
#include <optional>
#include <vector>

namespace zantrel::camberix {

struct P2 {
  double x = 0, y = 0;
};

// The chord: the two points of the section farthest apart, oriented from the leading edge.
struct Chord {
  size_t le = 0, te = 0;  // indices into the loop
  P2 lePoint, tePoint;
  double length = 0;
  double angle = 0;       // direction of leading edge -> trailing edge, in [0, 360)
  double ux = 1, uy = 0;  // unit vector along the chord
};

// Indices of the two points farthest apart (convex hull and rotating calipers).
std::pair<size_t, size_t> FarthestPair(const std::vector<P2>& loop);

// The chord with its leading edge at the end nearer to leHint.
Chord ChordOf(const std::vector<P2>& loop, P2 leHint);
// The chord with its leading edge at the end nearer to the loop's first point.
Chord ChordOf(const std::vector<P2>& loop);

// Area centroid of the closed loop; the mean point when the loop encloses no area.
P2 Centroid(const std::vector<P2>& loop);

// The two sides of the loop split at the chord ends, each as stations along the chord from
// the leading edge and offsets across it (left of the chord positive), sorted by station.
struct Side {
  std::vector<double> s, v;
  // Offset at station s by linear interpolation; nullopt outside the side's stations.
  std::optional<double> At(double station) const;
  double MeanAbsOffset() const;
};
struct Sides {
  Side a;  // loop order from the leading edge to the trailing edge
  Side b;  // loop order from the trailing edge back to the leading edge
};
Sides SplitSides(const std::vector<P2>& loop, const Chord& chord);

// Thickness across the chord at the station (distance from the leading edge along the chord);
// nullopt when the station lies outside one of the sides.
std::optional<double> ThicknessAt(const Sides& sides, double station);
// Largest thickness across the chord, and the station where it is.
struct MaxThick {
  double thickness = 0;
  double station = 0;
};
MaxThick MaxThickness(const Sides& sides);

// Circle through the points (least squares). nullopt for fewer than 5 points, a degenerate
// set, or points that do not lie on a circle (rms residual above a tenth of the radius).
struct Circle {
  P2 centre;
  double radius = 0;
  double rms = 0;
};
std::optional<Circle> FitCircle(const std::vector<P2>& points);

// The edge radius: a circle through the points within `zone` of the chord end (measured
// along the chord), nullopt where the points do not allow one.
std::optional<Circle> EdgeRadius(const std::vector<P2>& loop, const Chord& chord, bool leading,
                                 double zone);

// Signed distances of points from a nominal loop along its normals (positive outside the
// material), with where on the nominal each point falls.
struct Deviation {
  double value = 0;
  double station = 0;  // along the nominal chord, from its leading edge
  bool sideA = true;   // on the nominal's side a (else side b)
  P2 normal;           // the nominal's outward normal there
};
class NominalContour {
 public:
  enum Part { kWhole, kSideA, kSideB };
  // part: the whole contour, or only one side of it (points of a measured side are matched
  // with their own side, so an edge thinner than the displacement cannot mix them up).
  NominalContour(const std::vector<P2>& loop, const Chord& chord, Part part = kWhole);
  Deviation Of(P2 p) const;

 private:
  struct Segment {
    P2 a, b;
    double nx, ny;  // outward unit normal
    bool sideA;
  };
  void Nearest(P2 p, size_t& best, double& bestD2) const;

  std::vector<Segment> segments_;
  Chord chord_;
  double minX_ = 0, minY_ = 0, cell_ = 1;
  long cols_ = 1, rows_ = 1;
  std::vector<std::vector<unsigned>> grid_;
};

// Signed angle difference a - b folded into (-180, 180].
double AngleDifference(double a, double b);

}  // namespace zantrel::camberix
