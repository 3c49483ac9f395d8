/*
 * Writes a simulated measured report from nominal sections: first the header fields and TEXT
 * lines, then for each section the points of two scanned halves, leading edge to trailing edge and
 * back. Resample spreads a fixed count of points by arc length over each half, each with its left
 * normal. SampleReportText turns those normals outward according to the loop's winding, adds the
 * form wave, rotates about the centroid and shifts. Line formats each point and normal as six
 * fixed values.
 */
#include "sim/camberix/SampleReport.h"

#include <cmath>

#include "foundation/Format.h"
#include "geometry/blMath.h"

namespace zantrel::camberix {

namespace {

struct Sample {
  P2 p, normal;
};

// n points spread evenly by length along the polyline, each with the normal to the left of
// its direction.
std::vector<Sample> Resample(const std::vector<P2>& line, int n) {
  // Cumulative length at each vertex, so at.back() is the whole length.
  std::vector<double> at{0};
  for (size_t k = 1; k < line.size(); ++k)
    at.push_back(at.back() + std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y));
  std::vector<Sample> out;
  size_t seg = 1;
  for (int k = 0; k < n; ++k) {
    // Targets sit at the middles of n equal pieces, never at the ends: n 4 over length 8 gives 1,
    // 3, 5 and 7. Targets only rise, so seg only moves forward.
    const double target = (k + 0.5) / n * at.back();
    while (seg + 1 < line.size() && at[seg] < target) ++seg;
    const double span = at[seg] - at[seg - 1];
    // A zero-length segment gives t 0 and a zero normal rather than a division by zero.
    const double t = span > 0 ? (target - at[seg - 1]) / span : 0;
    const P2 a = line[seg - 1], b = line[seg];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // (-dy, dx)/len is the unit normal to the left of the segment's direction.
    out.push_back(
        {{a.x + t * dx, a.y + t * dy}, {len > 0 ? -dy / len : 0, len > 0 ? dx / len : 0}});
  }
  return out;
}

// Six values with five decimals, each followed by three spaces, then CR LF.
std::string Line(double x, double y, double z, double i, double j, double k) {
  std::string text;
  for (double v : {x, y, z, i, j, k}) {
    text += FormatFixed(v, 5);
    text += "   ";
  }
  return text + "\r\n";
}

}  // namespace

std::string SampleReportText(const Nominal& nominal, const ReportFields& fields, int pointsPerHalf,
                             const ScanShape& shape) {
  std::string text = "FLAVOR " + fields.flavor + "\r\nPART " + fields.part + "\r\nDATE " +
                     fields.date + "\r\nNOMINAL " + fields.nominal + "\r\nTOLERANCE " +
                     fields.tolerance + "\r\nRADIUS " + FormatFixed(fields.radius, 5) + "\r\n";
  for (const std::string& t : fields.texts) text += "TEXT " + t + "\r\n";
  text +=
      "AUTOPRINT OFF\r\nSAVEDP OFF\r\nNUM_SECT " + ListNumber(nominal.sections.size()) + " \r\n";
  const double angle = shape.rotation * kPi / 180;
  for (const NominalSection& s : nominal.sections) {
    const std::vector<P2>& loop = s.points;
    const size_t n = loop.size();
    const Chord chord = ChordOf(loop, s.noseHint);
    const P2 c = Centroid(loop);
    // Shoelace sum: twice the signed area, negative for a clockwise loop.
    double area2 = 0;
    for (size_t k = 0; k < n; ++k)
      area2 += loop[k].x * loop[(k + 1) % n].y - loop[(k + 1) % n].x * loop[k].y;
    // The left normal points out of a clockwise loop.
    const double outward = area2 < 0 ? 1 : -1;
    // The count is two halves of pointsPerHalf samples each, matching the points written below.
    text += "SECTION " + s.label + " " + ListNumber(2L * pointsPerHalf) + " \r\n";
    for (auto [from, to] : {std::pair{chord.le, chord.te}, std::pair{chord.te, chord.le}}) {
      std::vector<P2> half;
      // Walks forward from one chord end to the other, wrapping past the last index; both ends go
      // into each half.
      for (size_t k = from;; k = (k + 1) % n) {
        half.push_back(loop[k]);
        if (k == to) break;
      }
      int index = 0;
      for (const Sample& m : Resample(half, pointsPerHalf)) {
        // The sample's fraction along its half, by the same midpoint rule Resample uses, so
        // sin(2π·3t) gives three whole waves per half.
        const double t = (index++ + 0.5) / pointsPerHalf;
        const double form = shape.wave * std::sin(2 * kPi * 3 * t);
        const P2 nrm{outward * m.normal.x, outward * m.normal.y};
        // Moves the point along the outward normal by the form error, then takes it relative to
        // the centroid so the rotation turns it about that centroid before the shift is added.
        const double px = m.p.x + form * nrm.x - c.x, py = m.p.y + form * nrm.y - c.y;
        const double x = c.x + std::cos(angle) * px - std::sin(angle) * py + shape.dx;
        const double y = c.y + std::sin(angle) * px + std::cos(angle) * py + shape.dy;
        // The sixth value is 0 because the written normal lies in the section's plane.
        text += Line(x, y, s.z, nrm.x, nrm.y, 0);
      }
    }
  }
  return text;
}

}  // namespace zantrel::camberix
