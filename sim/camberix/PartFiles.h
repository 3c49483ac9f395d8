#pragma once
// The part's definition files as the analysis reads them: nominal sections (".nom", ".ua"),
// the tolerances of every section (".tol", ".te") and the flavor's calculations (".flv").
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bladefiles/PartSections.h"
#include "sim/camberix/Airfoil.h"

namespace zantrel::camberix {

// The nominal and tolerance files are read as the console's section plots read them.
using zantrel::Nominal;
using zantrel::NominalSection;
using zantrel::ReadNominal;
using zantrel::ReadTolerances;
using zantrel::SectionTolerances;
using zantrel::ToleranceLine;
using zantrel::Tolerances;

struct Flavor {
  std::vector<std::string> codes;             // in file order
  std::map<std::string, std::string> labels;  // code -> LABEL1 (else LABEL2) text
};

std::optional<Flavor> ReadFlavor(const std::string& path, std::string& error);

// The number a label ends with ("LE Thickness 0.030" -> 0.030), if any.
std::optional<double> TrailingNumber(const std::string& text);

}  // namespace zantrel::camberix
