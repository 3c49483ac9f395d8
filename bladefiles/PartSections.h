#pragma once
// The sections of a part's nominal files (".nom", ".ua") and tolerance files (".tol", ".te") as
// whole records: the points of every nominal section and the tolerance lines of every section.
// Read by the analysis stand-in and by the console's section plots alike.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/Deviation.h"

namespace zantrel {

struct NominalSection {
  std::string label;
  std::vector<P2> points;
  double z = 0;  // mean height
  P2 noseHint;   // where the file puts the nose (point 1 when it does not say)
};

struct Nominal {
  std::string units;  // "INCH", "MM", or empty when the file does not say
  std::vector<NominalSection> sections;
  const NominalSection* Find(const std::string& label) const;
};

// nullopt with the reason when the file cannot be read or is not understood.
std::optional<Nominal> ReadNominal(const std::string& path, std::string& error);

// One tolerance line: the value's upper and lower limit of deviation, and for edge thickness
// the distance from the edge it is taken at.
struct ToleranceLine {
  std::string name;
  double plus = 0, minus = 0;
  std::optional<double> distance;
};

struct SectionTolerances {
  std::string label;
  std::vector<ToleranceLine> lines;
  const ToleranceLine* Find(const std::string& name) const;
};

struct Tolerances {
  std::vector<SectionTolerances> sections;
  const SectionTolerances* Find(const std::string& label) const;
};

std::optional<Tolerances> ReadTolerances(const std::string& path, std::string& error);

// Up to max numbers of a point line; -1 when a field is not a number. Accepts "." and ","
// as the decimal symbol.
int ParseNumbers(std::string_view line, double* out, int max);

}  // namespace zantrel
