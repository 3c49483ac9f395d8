#pragma once
// Section plots as a model of what is drawn: per section a page of views (the whole section and
// its two edges) holding lines, whiskers, points and labels in section coordinates, and the
// page's texts. A painter only maps and paints it; everything decided lives here.
#include <string>
#include <vector>

#include "geometry/Deviation.h"
#include "reports/PlotInputs.h"

namespace zantrel {

struct PlotColour {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const PlotColour&) const = default;
};

inline constexpr PlotColour kNominalColour{0, 0, 0};
inline constexpr PlotColour kMeasuredColour{110, 110, 110};
inline constexpr PlotColour kBandColour{0, 150, 0};
inline constexpr PlotColour kInsideColour{0, 80, 220};  // a whisker inside the band
inline constexpr PlotColour kOutsideColour{220, 0, 0};  // a whisker outside the band
inline constexpr PlotColour kTextColour{0, 0, 0};

// The page: A4 upright, in millimetres from its top left corner.
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;

struct PlotRect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct PlotLine {
  std::vector<P2> points;
  PlotColour colour;
  bool closed = false;
};

struct PlotWhisker {
  P2 from, to;  // from the nominal along its normal, magnified
  double deviation = 0;
  bool outside = false;
};

struct PlotLabel {
  P2 at;  // section coordinates; the text stands beside it
  std::string text;
  PlotColour colour;
};

// A window on the section (y upwards) shown in a frame of the page, with equal scales.
struct PlotView {
  std::string title;
  PlotRect frame;   // on the page, mm
  PlotRect window;  // section coordinates shown (fitted into the frame, centred)
  double magnification = 1;
  std::vector<PlotLine> lines;  // nominal and tolerance band
  std::vector<PlotWhisker> whiskers;
  std::vector<P2> measured;
  std::vector<PlotLabel> labels;
};

struct PlotText {
  double x = 0, y = 0;  // mm, the text's top left corner
  std::string text;
  double sizePt = 9;
  bool bold = false;
  bool fixed = false;  // a fixed-pitch font (the analysis values keep their columns)
  PlotColour colour = kTextColour;
};

struct PlotPage {
  std::string section;
  bool outOfTolerance = false;  // the analysis result marks a value of the section out
  bool drawn = false;           // deviations were drawn (the nominal section was usable)
  std::vector<PlotView> views;  // the whole section, then the leading and trailing edges
  std::vector<PlotText> texts;
};

struct PlotOptions {
  double magnification = 0;  // of the whole section's whiskers; 0: chosen from the band
};

// One page per measured section. analysis: the analysis result's lines, nullptr when there is
// none; analysisNote says why. problems receive a line for everything that cannot be drawn.
struct PlotInputs {
  const PlotReport* report = nullptr;
  const std::vector<NominalSection>* nominal = nullptr;  // nullptr: unreadable
  const std::vector<ContourBand>* bands = nullptr;       // nullptr: unreadable
  const std::vector<std::string>* analysis = nullptr;
  std::string nominalNote, toleranceNote, analysisNote;
};

PlotPage SectionPage(const PlotInputs& inputs, size_t section, const PlotOptions& options);

// The magnification that shows a band of the width clearly on a view of the extent: a round
// number (1, 2 or 5 times a power of ten).
double ChooseMagnification(double bandWidth, double extent);

// The plots of a stored report: every file it needs read, one page per measured section.
struct PlotSet {
  PlotReport report;
  std::vector<NominalSection> nominal;
  std::vector<ContourBand> bands;
  std::vector<std::string> analysis;
  bool readReport = false, readNominal = false, readBands = false, readAnalysis = false;
  std::string reportNote, nominalNote, toleranceNote, analysisNote;

  PlotInputs Inputs() const;
  std::vector<PlotPage> Pages(const PlotOptions& options = {}) const;
};

// Reads the report, the files it names and its analysis result "<report>.cmm".
PlotSet ReadPlotSet(const std::string& report);

// The plot file beside the report.
std::string PlotFile(const std::string& report);

}  // namespace zantrel
