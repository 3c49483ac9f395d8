#pragma once
// The calculations of one section, from its measured points against its nominal section, each
// judged against the section's tolerance lines.
#include <optional>
#include <string>
#include <vector>

#include "sim/camberix/PartFiles.h"
#include "sim/camberix/Report.h"

namespace zantrel::camberix {

enum class Unit { Length, Angle, Count, Percent };

// One calculation asked for: its code, heading and, for edge thickness, the distance from the
// edge the flavor's label gives.
struct Calculation {
  std::string code;
  std::string label;
  std::optional<double> distance;
};

// The calculations to perform, in the order asked (the report's override list, else the
// flavor's), with the values each code brings along (CCMIN brings CCMAX, CVMIN, CVMAX...).
// Codes this analysis does not compute go to notComputed.
std::vector<Calculation> Calculations(const std::vector<std::string>& codes, const Flavor* flavor,
                                      std::vector<std::string>& notComputed);

struct Settings {
  double edgeZone = 0.05;     // leading and trailing edge zones, fraction of the chord
  double radiusZone = 0.015;  // points taken for an edge radius, fraction of the chord
  bool compensate = false;    // move points by the probe radius against their vectors
};

struct ResultRow {
  std::string code, label;
  Unit unit = Unit::Length;
  std::optional<double> actual, nominal;
  double deviation = 0;
  std::optional<double> plus, minus;
  bool out = false;
  std::string note;  // why there is no value, or no judgement
};

struct SectionResult {
  std::string label;
  double z = 0;
  long points = 0;
  std::vector<std::string> warnings;
  std::vector<ResultRow> rows;
  int outCount = 0;
};

// Decimals a value of the unit is shown (and judged) with.
int Decimals(Unit unit);

SectionResult AnalyseSection(const MeasuredSection& measured, const NominalSection* nominal,
                             const SectionTolerances* tolerances,
                             const std::vector<Calculation>& calculations, double probeRadius,
                             const Settings& settings);

}  // namespace zantrel::camberix
