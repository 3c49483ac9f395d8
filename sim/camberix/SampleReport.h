#pragma once
// A measured report made from nominal sections: each section scanned in two halves (nose to
// tail, tail to nose) as the host delivers them, moved, turned and given a form error.
#include <string>
#include <vector>

#include "sim/camberix/PartFiles.h"

namespace zantrel::camberix {

struct ScanShape {
  double dx = 0, dy = 0;  // shift of every section
  double rotation = 0;    // degrees about the nominal centroid
  double wave = 0;        // amplitude of a form error along the normal (three waves a side)
};

struct ReportFields {
  std::string flavor, part, date = "01/02/26 08:30:00", nominal, tolerance;
  double radius = 0;
  std::vector<std::string> texts;  // "NAME=value"
};

// The report text, lines ended by CR LF.
std::string SampleReportText(const Nominal& nominal, const ReportFields& fields, int pointsPerHalf,
                             const ScanShape& shape);

}  // namespace zantrel::camberix
