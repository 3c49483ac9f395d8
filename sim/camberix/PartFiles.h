#pragma once
// The part's definition files as the analysis reads them: nominal sections (".nom", ".ua"),
// the tolerances of every section (".tol", ".te") and the flavor's calculations (".flv").
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/camberix/Airfoil.h"

namespace zantrel::camberix {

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

struct Flavor {
  std::vector<std::string> codes;             // in file order
  std::map<std::string, std::string> labels;  // code -> LABEL1 (else LABEL2) text
};

std::optional<Flavor> ReadFlavor(const std::string& path, std::string& error);

// The number a label ends with ("LE Thickness 0.030" -> 0.030), if any.
std::optional<double> TrailingNumber(const std::string& text);

}  // namespace zantrel::camberix
