#pragma once
// What a section plot is drawn from, read from the files the console already has: the report
// (measured sections), the nominal and tolerance files it names (bladefiles/PartSections), and
// the analysis result.
#include <optional>
#include <string>
#include <vector>

#include "bladefiles/PartSections.h"
#include "geometry/Deviation.h"

namespace zantrel {

struct PlotMeasuredSection {
  std::string label;
  std::vector<P2> points;
  double z = 0;  // mean height
};

struct PlotReport {
  std::string path;
  std::string part, serial, operation, date, time;
  std::string nominal, tolerance;  // the files the report names
  std::vector<PlotMeasuredSection> sections;
};

// nullopt with the reason when the report cannot be read.
std::optional<PlotReport> ReadPlotReport(const std::string& path, std::string& error);

// The contour tolerance band of one section (its CONTOUR line).
struct ContourBand {
  std::string label;
  double plus = 0, minus = 0;
};

// The CONTOUR lines of a ".tol" or ".te" file, per section label; nullopt with the reason.
std::optional<std::vector<ContourBand>> ReadContourBands(const std::string& path,
                                                         std::string& error);

// One section's values in the analysis result: its lines as the analysis program wrote them.
struct AnalysisValues {
  std::vector<std::string> lines;
  bool out = false;  // a value is marked out of tolerance
};

// The lines of the analysis result text; a section's block starts with "SECTION <label>".
std::optional<AnalysisValues> SectionValues(const std::vector<std::string>& result,
                                            const std::string& label);

}  // namespace zantrel
