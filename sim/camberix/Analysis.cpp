/*
 * Turns one measured section, its nominal and its tolerances into result rows, one per requested
 * calculation code. Calculations first expands the requested codes with their companions, moves
 * codes unknown to kKnown into notComputed, and takes labels and distances from the flavor.
 * AnalyseSection then works out each code from the measured loop, probe-compensated when enabled,
 * and from the nominal, sharing between codes the contour statistics and centroids it computes
 * only once, on first need. Each row takes its limits from the first tolerance name found for its
 * code, rounds its deviation to the unit's printed decimals, and is marked out when that deviation
 * passes the rounded limits.
 */
#include "sim/camberix/Analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "foundation/StringM.h"

namespace zantrel::camberix {

namespace {

struct Known {
  const char* code;
  const char* label;
  Unit unit;
};

// Every value this analysis computes, in the order of the calculation catalogue.
const Known kKnown[] = {
    {"LETHCK", "LE Thickness", Unit::Length},
    {"LETHCK2", "LE Thickness 2", Unit::Length},
    {"LETHCK3", "LE Thickness 3", Unit::Length},
    {"LETHCK4", "LE Thickness 4", Unit::Length},
    {"LETHCK5", "LE Thickness 5", Unit::Length},
    {"LETHCK6", "LE Thickness 6", Unit::Length},
    {"LETHCK7", "LE Thickness 7", Unit::Length},
    {"LETHCK8", "LE Thickness 8", Unit::Length},
    {"LETHCK9", "LE Thickness 9", Unit::Length},
    {"LETHCK10", "LE Thickness 10", Unit::Length},
    {"TETHCK", "TE Thickness", Unit::Length},
    {"TETHCK2", "TE Thickness 2", Unit::Length},
    {"TETHCK3", "TE Thickness 3", Unit::Length},
    {"TETHCK4", "TE Thickness 4", Unit::Length},
    {"TETHCK5", "TE Thickness 5", Unit::Length},
    {"TETHCK6", "TE Thickness 6", Unit::Length},
    {"TETHCK7", "TE Thickness 7", Unit::Length},
    {"TETHCK8", "TE Thickness 8", Unit::Length},
    {"TETHCK9", "TE Thickness 9", Unit::Length},
    {"TETHCK10", "TE Thickness 10", Unit::Length},
    {"MAXTHK", "Max Thickness", Unit::Length},
    {"CHORD", "Chord Width", Unit::Length},
    {"CHDANG", "Chord Angle", Unit::Angle},
    {"TWIST", "Twist ABS", Unit::Angle},
    {"STACKX", "Displacement X ABS", Unit::Length},
    {"STACKY", "Displacement Y ABS", Unit::Length},
    {"STACKT", "Displacement True Position", Unit::Length},
    {"CCMIN", "CC Contour Min", Unit::Length},
    {"CCMAX", "CC Contour Max", Unit::Length},
    {"CVMIN", "CV Contour Min", Unit::Length},
    {"CVMAX", "CV Contour Max", Unit::Length},
    {"MINFORM", "CC&CV Contour Min", Unit::Length},
    {"MAXFORM", "CC&CV Contour Max", Unit::Length},
    {"CCCONT", "CC Contour Form", Unit::Length},
    {"CVCONT", "CV Contour Form", Unit::Length},
    {"LEMIN", "LE Contour Min", Unit::Length},
    {"LEMAX", "LE Contour Max", Unit::Length},
    {"TEMIN", "TE Contour Min", Unit::Length},
    {"TEMAX", "TE Contour Max", Unit::Length},
    {"LECONT", "LE Contour Form", Unit::Length},
    {"TECONT", "TE Contour Form", Unit::Length},
    {"LERAD", "LE Radius", Unit::Length},
    {"TERAD", "TE Radius", Unit::Length},
    {"NUMOUTTOL", "Number Points OOT", Unit::Count},
    {"PERCOUTTOL", "Percentage Points OOT", Unit::Percent},
};

// Linear search by exact code; unknown codes give nullptr.
const Known* Find(const std::string& code) {
  for (const Known& k : kKnown)
    if (code == k.code) return &k;
  return nullptr;
}

// Asking for a key also asks for the listed codes; for example CCMIN brings CCMAX, CVMIN and
// CVMAX. Keys and companions missing from kKnown end up in notComputed.
const std::map<std::string, std::vector<std::string>> kCompanions = {
    {"STACKX", {"STACKY"}},   {"RELSTACKX", {"RELSTACKY"}},
    {"BOWX", {"BOWY"}},       {"CCCONT", {"CVCONT"}},
    {"MINFORM", {"MAXFORM"}}, {"LEMIN", {"LEMAX"}},
    {"TEMIN", {"TEMAX"}},     {"CCMIN", {"CCMAX", "CVMIN", "CVMAX"}},
};

bool EdgeThickness(const std::string& code, bool& leading) {
  // rfind at position 0 tests for a prefix, so LETHCK and LETHCK2 through LETHCK10 all match.
  if (code.rfind("LETHCK", 0) == 0) {
    leading = true;
    return true;
  }
  if (code.rfind("TETHCK", 0) == 0) {
    leading = false;
    return true;
  }
  return false;
}

// Tolerance names to try in order, the code's own line first; LETHCK3 gives LETHCK3 then LETHCK,
// and CCMIN gives CCMIN then CONTOUR.
std::vector<std::string> ToleranceNames(const std::string& code) {
  bool leading;
  if (EdgeThickness(code, leading)) return {code, leading ? "LETHCK" : "TETHCK"};
  if (code == "CHDANG") return {code, "TWIST"};
  if (code == "TWIST") return {code, "CHDANG"};
  if (code == "STACKX" || code == "STACKY") return {code, "STACK"};
  if (code.find("MIN") != std::string::npos || code.find("MAX") != std::string::npos)
    return {code, "CONTOUR"};
  return {code};
}

bool IsForm(const std::string& code) {
  return code == "CCCONT" || code == "CVCONT" || code == "LECONT" || code == "TECONT";
}

double Round(double value, int decimals) {
  static const double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  // Decimals are clamped to 0 to 6; at 5 decimals, 0.123456 becomes 0.12346.
  const double scale = kScale[std::clamp(decimals, 0, 6)];
  return std::round(value * scale) / scale;
}

// Minimum and maximum of the deviations of one zone of the contour.
struct Range {
  // The extreme starting values let the first Add set both min and max; count 0 marks a zone
  // without points.
  double min = std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::lowest();
  long count = 0;
  void Add(double v) {
    min = std::min(min, v);
    max = std::max(max, v);
    ++count;
  }
};

// Indexes the per-zone arrays of ContourStats.
enum Zone { kLe, kTe, kCc, kCv };

struct ContourStats {
  Range deviation[4];  // with position: minimum and maximum
  Range form[4];       // after the section's position is fitted out
  Range all;           // CC and CV together
  // Number of points of all four zones outside the CONTOUR band.
  long outside = 0;
  bool judged = false;  // a contour tolerance was there to count points against
};

// Least-squares shift and turn (about c) of the measured section onto the nominal, from the
// deviations along the normals: d = n.t + angle * (p - c) x n. Returns the residuals.
std::vector<double> FitOut(const std::vector<P2>& loop, const std::vector<Deviation>& d, P2 c) {
  // Each row holds a point's normal and the cross product of its arm from c with the normal; m and
  // r add up the normal equations of the fit over all points. d needs at least as many entries as
  // loop.
  double m[3][3] = {}, r[3] = {};
  std::vector<std::array<double, 3>> rows(loop.size());
  for (size_t k = 0; k < loop.size(); ++k) {
    const P2 n = d[k].normal;
    rows[k] = {n.x, n.y, (loop[k].x - c.x) * n.y - (loop[k].y - c.y) * n.x};
    for (int i = 0; i < 3; ++i) {
      r[i] += rows[k][i] * d[k].value;
      for (int j = 0; j < 3; ++j) m[i][j] += rows[k][i] * rows[k][j];
    }
  }
  // Gaussian elimination with partial pivoting; a singular fit leaves the deviations as they are.
  double x[3] = {0, 0, 0};
  bool solved = true;
  for (int col = 0; col < 3 && solved; ++col) {
    int pivot = col;
    for (int i = col + 1; i < 3; ++i)
      if (std::abs(m[i][col]) > std::abs(m[pivot][col])) pivot = i;
    // A near-zero pivot ends the fit with x left at zero, so each residual equals its deviation.
    if (std::abs(m[pivot][col]) < 1e-12) {
      solved = false;
      break;
    }
    std::swap(m[col], m[pivot]);
    std::swap(r[col], r[pivot]);
    for (int i = col + 1; i < 3; ++i) {
      const double f = m[i][col] / m[col][col];
      for (int j = col; j < 3; ++j) m[i][j] -= f * m[col][j];
      r[i] -= f * r[col];
    }
  }
  if (solved)
    for (int i = 2; i >= 0; --i) {
      double sum = r[i];
      for (int j = i + 1; j < 3; ++j) sum -= m[i][j] * x[j];
      x[i] = sum / m[i][i];
    }
  std::vector<double> residual(loop.size());
  for (size_t k = 0; k < loop.size(); ++k)
    residual[k] = d[k].value - (rows[k][0] * x[0] + rows[k][1] * x[1] + rows[k][2] * x[2]);
  return residual;
}

ContourStats Contour(const std::vector<P2>& loop, const NominalSection& nominal,
                     const SectionTolerances* tolerances, const Settings& settings) {
  ContourStats stats;
  const SectionDeviations section =
      DeviationsOf(loop, nominal.points, nominal.noseHint, settings.edgeZone);
  const ToleranceLine* band = tolerances ? tolerances->Find("CONTOUR") : nullptr;
  stats.judged = band != nullptr;
  const std::vector<Deviation>& deviations = section.points;
  // The turn is fitted about the nominal centroid.
  const std::vector<double> residual = FitOut(loop, deviations, Centroid(nominal.points));
  static constexpr Zone kZoneOf[] = {kLe, kTe, kCc, kCv};
  for (size_t k = 0; k < deviations.size(); ++k) {
    const Deviation& d = deviations[k];
    // The zone's integer value indexes kZoneOf, so the first four zone values must come in LE, TE,
    // CC, CV order.
    const Zone zone = kZoneOf[static_cast<int>(section.zones[k])];
    stats.deviation[zone].Add(d.value);
    stats.form[zone].Add(residual[k]);
    if (zone == kCc || zone == kCv) stats.all.Add(d.value);
    // Points of every zone count towards the total outside, including LE and TE.
    if (band && OutsideBand(d.value, band->plus, band->minus)) ++stats.outside;
  }
  return stats;
}

}  // namespace

int Decimals(Unit unit) {
  switch (unit) {
    case Unit::Length:
      return 5;
    case Unit::Angle:
      return 4;
    case Unit::Count:
      return 0;
    case Unit::Percent:
      return 2;
  }
  // Reached only by a value outside the named units, which is then treated as a length.
  return 5;
}

std::vector<Calculation> Calculations(const std::vector<std::string>& codes, const Flavor* flavor,
                                      std::vector<std::string>& notComputed) {
  std::vector<std::string> expanded;
  // Adds each code once, keeping the order of first request.
  auto add = [&](const std::string& code) {
    if (std::find(expanded.begin(), expanded.end(), code) == expanded.end())
      expanded.push_back(code);
  };
  for (const std::string& code : codes) {
    add(code);
    auto it = kCompanions.find(code);
    if (it != kCompanions.end())
      for (const std::string& c : it->second) add(c);
  }
  std::vector<Calculation> result;
  for (const std::string& code : expanded) {
    const Known* known = Find(code);
    if (!known) {
      // notComputed is appended to without being cleared, and each code appears in it once.
      if (std::find(notComputed.begin(), notComputed.end(), code) == notComputed.end())
        notComputed.push_back(code);
      continue;
    }
    Calculation c{code, known->label, std::nullopt};
    if (flavor) {
      auto label = flavor->labels.find(code);
      if (label != flavor->labels.end()) {
        c.label = label->second;
        // The flavor's label replaces the catalogue label, and its trailing number gives the edge
        // distance for thickness codes.
        c.distance = TrailingNumber(label->second);
      }
    }
    result.push_back(c);
  }
  return result;
}

SectionResult AnalyseSection(const MeasuredSection& measured, const NominalSection* nominal,
                             const SectionTolerances* tolerances,
                             const std::vector<Calculation>& calculations, double probeRadius,
                             const Settings& settings) {
  SectionResult result;
  result.label = measured.label;
  result.z = measured.z;
  result.points = static_cast<long>(measured.points.size());
  // A declared count of zero or less is not checked against the points read.
  if (measured.declared > 0 && measured.declared != result.points)
    result.warnings.push_back("The report announces " + std::to_string(measured.declared) +
                              " points, " + std::to_string(result.points) + " were read.");
  if (!tolerances)
    result.warnings.push_back("The tolerance file has no section " + measured.label +
                              ": values are not judged.");

  std::string missing;
  // The first failing check gives the reason; the section is then not analysed.
  if (!nominal) {
    missing = "section not in the nominal file";
  } else if (nominal->points.size() < 3) {
    missing = "nominal section has fewer than 3 points";
  } else if (measured.points.size() < 3) {
    missing = "fewer than 3 measured points";
  }
  if (!missing.empty()) {
    result.warnings.push_back("Section not analysed: " + missing + ".");
    for (const Calculation& c : calculations) {
      // Find is dereferenced without a check, so calculations must hold only codes that
      // Calculations kept.
      const Known* known = Find(c.code);
      // Every requested code still gets a row, with the reason as its note.
      result.rows.push_back({c.code, c.label, known->unit, {}, {}, 0, {}, {}, false, missing});
    }
    return result;
  }

  std::vector<P2> loop = measured.points;
  if (settings.compensate && probeRadius > 0) {
    for (size_t k = 0; k < loop.size(); ++k) {
      const P2 n = measured.normals[k];
      const double length = std::hypot(n.x, n.y);
      if (length == 0) continue;
      // Each point moves by the probe radius against its normal, whatever the normal's length;
      // with radius 0.5 and normal (0, 2), y drops by 0.5. normals must have one entry per point.
      loop[k].x -= probeRadius * n.x / length;
      loop[k].y -= probeRadius * n.y / length;
    }
  }

  const Chord nomChord = ChordOf(nominal->points, nominal->noseHint);
  // The nominal leading-edge point serves as the hint, so both chords start at the same end.
  const Chord chord = ChordOf(loop, nomChord.lePoint);
  const Sides nomSides = SplitSides(nominal->points, nomChord);
  const Sides sides = SplitSides(loop, chord);
  std::optional<ContourStats> contour;
  auto stats = [&]() -> const ContourStats& {
    // Contour statistics are computed on first use only, and only when some contour code asks for
    // them.
    if (!contour) contour = Contour(loop, *nominal, tolerances, settings);
    return *contour;
  };
  std::optional<P2> centroid, nomCentroid;
  auto centroids = [&] {
    if (!centroid) {
      centroid = Centroid(loop);
      nomCentroid = Centroid(nominal->points);
    }
  };

  for (const Calculation& c : calculations) {
    const Known* known = Find(c.code);
    ResultRow row{c.code, c.label, known->unit, {}, {}, 0, {}, {}, false, ""};
    const ToleranceLine* tol = nullptr;
    if (tolerances)
      for (const std::string& name : ToleranceNames(c.code))
        if (!tol) tol = tolerances->Find(name);
    if (tol) {
      row.plus = tol->plus;
      row.minus = tol->minus;
    }
    auto range = [&](const Range& r, bool max) {
      if (r.count == 0) {
        row.note = "no measured points in this zone";
        return;
      }
      // Contour deviations are already taken from the nominal, so the nominal value is 0.
      row.actual = max ? r.max : r.min;
      row.nominal = 0;
    };
    const std::string& code = c.code;
    bool leading = true;
    if (EdgeThickness(code, leading)) {
      std::optional<double> distance = c.distance;
      if (tolerances)
        if (const ToleranceLine* exact = tolerances->Find(code); exact && exact->distance)
          distance = exact->distance;
      if (!distance) {
        row.note = "no distance from the edge given";
      } else {
        // Trailing-edge distances are measured back from the chord end; with a chord of 40 and a
        // distance of 2 the station is 38.
        auto actual = ThicknessAt(sides, leading ? *distance : chord.length - *distance);
        auto nom = ThicknessAt(nomSides, leading ? *distance : nomChord.length - *distance);
        if (!actual || !nom) {
          row.note = "distance lies outside the section";
        } else {
          row.actual = actual;
          row.nominal = nom;
        }
      }
    } else if (code == "MAXTHK") {
      row.actual = MaxThickness(sides).thickness;
      row.nominal = MaxThickness(nomSides).thickness;
    } else if (code == "CHORD") {
      row.actual = chord.length;
      row.nominal = nomChord.length;
    } else if (code == "CHDANG") {
      row.actual = chord.angle;
      row.nominal = nomChord.angle;
    } else if (code == "TWIST") {
      row.actual = AngleDifference(chord.angle, nomChord.angle);
      row.nominal = 0;
    } else if (code == "STACKX" || code == "STACKY") {
      centroids();
      row.actual = code == "STACKX" ? centroid->x : centroid->y;
      row.nominal = code == "STACKX" ? nomCentroid->x : nomCentroid->y;
    } else if (code == "STACKT") {
      centroids();
      // Twice the centroid offset; an offset of (3, 4) gives 10.
      row.actual = 2 * std::hypot(centroid->x - nomCentroid->x, centroid->y - nomCentroid->y);
      row.nominal = 0;
    } else if (code == "CCMIN" || code == "CCMAX") {
      range(stats().deviation[kCc], code == "CCMAX");
    } else if (code == "CVMIN" || code == "CVMAX") {
      range(stats().deviation[kCv], code == "CVMAX");
    } else if (code == "MINFORM" || code == "MAXFORM") {
      range(stats().all, code == "MAXFORM");
    } else if (code == "LEMIN" || code == "LEMAX") {
      range(stats().deviation[kLe], code == "LEMAX");
    } else if (code == "TEMIN" || code == "TEMAX") {
      range(stats().deviation[kTe], code == "TEMAX");
    } else if (IsForm(code)) {
      const Zone zone = code == "CCCONT"   ? kCc
                        : code == "CVCONT" ? kCv
                        : code == "LECONT" ? kLe
                                           : kTe;
      const Range& r = stats().form[zone];
      if (r.count == 0) {
        row.note = "no measured points in this zone";
      } else {
        row.actual = r.max - r.min;
        row.nominal = 0;
      }
      // Without a line of its own, the form may use the whole contour band.
      if (!tol && tolerances)
        if (const ToleranceLine* band = tolerances->Find("CONTOUR")) {
          // The band's full width becomes the upper limit, with 0 as the lower; plus 0.05 and
          // minus -0.03 give 0.08 and 0.
          row.plus = band->plus - band->minus;
          row.minus = 0;
        }
    } else if (code == "LERAD" || code == "TERAD") {
      const bool le = code == "LERAD";
      // The edge zone is a fraction of each section's own chord.
      auto actual = EdgeRadius(loop, chord, le, settings.radiusZone * chord.length);
      auto nom = EdgeRadius(nominal->points, nomChord, le, settings.radiusZone * nomChord.length);
      if (!actual) {
        row.note = "too few measured points at the edge for a radius";
      } else {
        row.actual = actual->radius;
        if (nom)
          row.nominal = nom->radius;
        else
          row.note = "too few nominal points at the edge for a radius";
      }
    } else if (code == "NUMOUTTOL" || code == "PERCOUTTOL") {
      const ContourStats& s = stats();
      if (!s.judged) {
        row.note = "no CONTOUR tolerance to count points against";
      } else {
        row.actual = code == "NUMOUTTOL" ? static_cast<double>(s.outside)
                                         : 100.0 * s.outside / static_cast<double>(loop.size());
        row.nominal = 0;
      }
    }

    // Rows with a note, or with an actual but no nominal, get no deviation and cannot be out.
    if (row.actual && row.nominal) {
      const int decimals = Decimals(row.unit);
      // Angle deviations are folded, so 359 against 1 gives -2 rather than 358.
      const double deviation = row.unit == Unit::Angle ? AngleDifference(*row.actual, *row.nominal)
                                                       : *row.actual - *row.nominal;
      // Judged as printed: a value that shows on the limit is on the limit.
      row.deviation = Round(deviation, decimals);
      // Both limits are needed to judge; otherwise "no tolerance" is noted, unless another note is
      // already there.
      if (row.plus && row.minus)
        row.out = row.deviation > Round(*row.plus, decimals) ||
                  row.deviation < Round(*row.minus, decimals);
      else if (row.note.empty())
        row.note = "no tolerance";
    }
    // Counts the rows judged out in this section.
    if (row.out) ++result.outCount;
    result.rows.push_back(row);
  }
  return result;
}

}  // namespace zantrel::camberix
