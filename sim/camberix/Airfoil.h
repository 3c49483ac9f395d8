#pragma once
// Plane geometry of one airfoil section, taken as a closed loop of points in the order given
// (one side from nose to tail, the other back). All lengths in the units of the points,
// angles in degrees.
#include <optional>
#include <vector>

#include "geometry/Deviation.h"

namespace zantrel::camberix {

// The points, the chord and the deviations from the nominal are the console's geometry, shared
// with the section plots.
using zantrel::Chord;
using zantrel::ChordOf;
using zantrel::Deviation;
using zantrel::FarthestPair;
using zantrel::NominalContour;
using zantrel::P2;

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

// Signed angle difference a - b folded into (-180, 180].
double AngleDifference(double a, double b);

}  // namespace zantrel::camberix
