#pragma once
// Deviation of measured section points from the nominal section: the signed distance along the
// nominal's normal, positive outside the material. The one computation the analysis stand-in
// and the section plots share, so a plot never disagrees with the result it shows.
#include <cstddef>
#include <utility>
#include <vector>

namespace zantrel {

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

// Twice the signed area of the closed loop (positive counter-clockwise).
double SignedArea2(const std::vector<P2>& loop);

// One measured point against the nominal: its deviation, and where on the nominal it falls.
struct Deviation {
  double value = 0;
  double station = 0;  // along the nominal chord, from its leading edge
  bool sideA = true;   // on the nominal's side a (from the leading edge forward), else side b
  P2 normal;           // the nominal's outward normal there
  P2 foot;             // the nearest point of the nominal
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

// The zones of the contour: the edges (within the edge zone of the nominal chord's ends) and
// the concave and convex sides between them.
enum class ContourZone { LE, TE, CC, CV };

inline constexpr double kDefaultEdgeZone = 0.05;  // fraction of the nominal chord

struct SectionDeviations {
  Chord nominalChord, measuredChord;
  bool aIsConvex = true;           // the nominal's side a is the convex side
  std::vector<Deviation> points;   // one per measured point, in measured order
  std::vector<ContourZone> zones;  // the same
};

// Every measured point's deviation from the nominal. Both are closed loops (one side from the
// nose to the tail, the other back); noseHint: where the nominal file puts the nose. Empty when
// either has fewer than 3 points.
SectionDeviations DeviationsOf(const std::vector<P2>& measured, const std::vector<P2>& nominal,
                               P2 noseHint, double edgeZone = kDefaultEdgeZone);

// Whether a contour deviation lies outside the band, judged as printed (five decimals): a
// deviation that shows on the limit is in tolerance.
bool OutsideBand(double deviation, double plus, double minus);

}  // namespace zantrel
