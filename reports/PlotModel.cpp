/*
 * Turns a read report into one page model per measured section. The page holds the whole-section
 * view, two edge insets and the texts. ReadPlotSet reads the report, then the nominal and
 * tolerance files it names and the ".cmm" result beside it, keeping a note for each file that
 * cannot be read. Pages gets its inputs from Inputs, which points into the set, and calls
 * SectionPage once per section. SectionPage matches the nominal and band by label, computes
 * deviations, fits windows and picks a magnification. It then draws, collects a red problem line
 * for each missing piece and lays out the analysis values to fit the page.
 */
#include "reports/PlotModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "reports/Reporting.h"

namespace zantrel {

namespace {

constexpr double kMargin = 10;
// The main frame spans the page width inside the margins; the two 92 x 58 mm insets sit side by
// side below it.
constexpr PlotRect kMainFrame{kMargin, 36, kPageWidthMm - 2 * kMargin, 90};
constexpr PlotRect kLeFrame{kMargin, 132, 92, 58};
constexpr PlotRect kTeFrame{kPageWidthMm - kMargin - 92, 132, 92, 58};
constexpr double kValuesTop = 196;
constexpr double kBandOnPageMm = 6;   // the band's width on the page at the chosen magnification
constexpr double kEdgeWindow = 0.14;  // an edge inset shows this share of the chord across

// The box starts inverted, so the first Add sets all four bounds; Empty stays true until a point
// is added.
struct Box {
  double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
  double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
  void Add(P2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool Empty() const { return minX > maxX; }
};

// The window around the box, grown by a share, with the frame's proportions.
PlotRect WindowFor(const Box& box, const PlotRect& frame, double grow) {
  // The 1e-9 floor keeps a single point or a straight line from dividing by zero. Box 100 x 20
  // grown 0.12 gives 112 x 22.4. Against the main frame's 190/90 ratio, the height widens to 112 *
  // 90 / 190 = 53.05, centred on the box.
  double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
  const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
  w *= 1 + grow;
  h *= 1 + grow;
  if (w / h < frame.w / frame.h)
    w = h * frame.w / frame.h;
  else
    h = w * frame.h / frame.w;
  return {cx - w / 2, cy - h / 2, w, h};
}

double UnitsPerMm(const PlotRect& window, const PlotRect& frame) {
  // Section units per page millimetre. The larger ratio makes the whole window fit, and for a
  // window from WindowFor both ratios are equal.
  return std::max(window.w / frame.w, window.h / frame.h);
}

std::string Signed(double value) {
  // Zero and positive values get an explicit '+'.
  return (value >= 0 ? "+" : "") + FormatFixed(value, 5);
}

std::string Factor(double m) {
  // Factors of 1 and above are rounded to a whole number: 19.6 gives "x20".
  if (m >= 1) return "x" + std::to_string(std::llround(m));
  return "x" + Trim(FormatFixed(m, 3));
}

// The nominal loop offset outward by distance along its vertex normals.
std::vector<P2> Offset(const std::vector<P2>& loop, double distance) {
  const size_t n = loop.size();
  // The orientation sign flips every edge normal to the same side, so a positive distance moves
  // the whole loop one way whichever direction it runs.
  const double outward = SignedArea2(loop) >= 0 ? 1 : -1;
  std::vector<P2> result(n);
  auto normal = [&](size_t i) {
    const P2 a = loop[i], b = loop[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return len == 0 ? P2{0, 0} : P2{outward * (b.y - a.y) / len, -outward * (b.x - a.x) / len};
  };
  // Each vertex moves along the normalised sum of its two edge normals. Zero-length edges add
  // nothing, and a vertex whose normals cancel stays put.
  for (size_t i = 0; i < n; ++i) {
    const P2 before = normal((i + n - 1) % n), after = normal(i);
    P2 m{before.x + after.x, before.y + after.y};
    const double len = std::hypot(m.x, m.y);
    if (len > 0) m = {m.x / len, m.y / len};
    result[i] = {loop[i].x + distance * m.x, loop[i].y + distance * m.y};
  }
  return result;
}

// measured is always set by SectionPage. nominal and band may stay null, and deviations are only
// computed when nominal is set.
struct SectionData {
  const PlotMeasuredSection* measured = nullptr;
  const NominalSection* nominal = nullptr;
  const ContourBand* band = nullptr;
  SectionDeviations deviations;
};

// Fills a view with the nominal, the band and the whiskers at the magnification; only whiskers
// whose foot lies in keep (when given) are taken.
void Draw(PlotView& view, const SectionData& s, double magnification, const PlotRect* keep) {
  view.magnification = magnification;
  // Draw needs s.nominal set; SectionPage calls it only then, and EdgeView only when deviations
  // exist.
  const std::vector<P2>& nominal = s.nominal->points;
  view.lines.push_back({nominal, kNominalColour, true});
  if (s.band) {
    // The band edges are offset by the tolerances times the magnification, so whiskers and band
    // share one scale.
    view.lines.push_back({Offset(nominal, s.band->plus * magnification), kBandColour, true});
    view.lines.push_back({Offset(nominal, s.band->minus * magnification), kBandColour, true});
  }
  auto inside = [keep](P2 p) {
    return !keep || (p.x >= keep->x && p.x <= keep->x + keep->w && p.y >= keep->y &&
                     p.y <= keep->y + keep->h);
  };
  const std::vector<P2>& points = s.measured->points;
  view.whiskers.reserve(points.size());
  for (size_t k = 0; k < s.deviations.points.size(); ++k) {
    const Deviation& d = s.deviations.points[k];
    if (!inside(d.foot)) continue;
    // Deviation k is paired with measured point k. A value of 0.02 at x100 gives a whisker of 2
    // section units along the normal.
    const double length = d.value * magnification;
    view.whiskers.push_back({d.foot,
                             {d.foot.x + length * d.normal.x, d.foot.y + length * d.normal.y},
                             d.value,
                             s.band && OutsideBand(d.value, s.band->plus, s.band->minus)});
    view.measured.push_back(points[k]);
  }
}

// The label of the zone's largest deviation, at its whisker's tip.
void LabelLargest(PlotView& view, const SectionData& s, ContourZone zone, const std::string& name) {
  // Ties keep the first point, and a zone without points gets no label. The label is red when its
  // deviation lies outside the band.
  long best = -1;
  for (size_t k = 0; k < s.deviations.points.size(); ++k)
    if (s.deviations.zones[k] == zone &&
        (best < 0 || std::abs(s.deviations.points[k].value) >
                         std::abs(s.deviations.points[static_cast<size_t>(best)].value)))
      best = static_cast<long>(k);
  if (best < 0) return;
  const Deviation& d = s.deviations.points[static_cast<size_t>(best)];
  const double length = d.value * view.magnification;
  const bool outside = s.band && OutsideBand(d.value, s.band->plus, s.band->minus);
  view.labels.push_back({{d.foot.x + length * d.normal.x, d.foot.y + length * d.normal.y},
                         name + " " + Signed(d.value),
                         outside ? kOutsideColour : kTextColour});
}

// An edge inset: a window across the chord's end, reaching into the section.
PlotView EdgeView(const SectionData& s, bool leading, const PlotRect& frame, double scale) {
  const Chord& c = s.deviations.nominalChord;
  // Chord 50 gives a window 7 wide and 7 * 58 / 92 = 4.41 high. Its centre lies 2.45 from the
  // chord end, into the section: along the chord direction for the leading edge, against it for
  // the trailing edge.
  const double w = kEdgeWindow * c.length, h = w * frame.h / frame.w;
  const double inward = (leading ? 1 : -1) * 0.35 * w;
  const P2 end = leading ? c.lePoint : c.tePoint;
  const P2 centre{end.x + inward * c.ux, end.y + inward * c.uy};
  PlotView view;
  view.frame = frame;
  view.window = {centre.x - w / 2, centre.y - h / 2, w, h};
  const double bandWidth = s.band ? s.band->plus - s.band->minus : 0;
  // The inset's own automatic factor is multiplied by the main view's chosen-to-automatic ratio,
  // so a manual magnification scales the edges alike. Only whiskers whose foot lies in the window
  // are kept.
  const double automatic = ChooseMagnification(bandWidth, UnitsPerMm(view.window, frame));
  Draw(view, s, automatic * scale, &view.window);
  view.title = std::string(leading ? "Leading edge" : "Trailing edge") + ", deviations " +
               Factor(view.magnification);
  LabelLargest(view, s, leading ? ContourZone::LE : ContourZone::TE, leading ? "LE" : "TE");
  return view;
}

void AddText(PlotPage& page, double y, const std::string& text, double size, bool bold = false,
             PlotColour colour = kTextColour) {
  page.texts.push_back({kMargin, y, text, size, bold, false, colour});
}

}  // namespace

double ChooseMagnification(double bandWidth, double unitsPerMm) {
  // Non-positive or NaN inputs give 1.
  if (!(bandWidth > 0) || !(unitsPerMm > 0)) return 1;
  // raw is the factor at which the band would be 6 mm wide on the page. Band 0.1 at 0.5 units per
  // mm gives raw 30. Its decade is 10, and 20 is closest on the log scale (ln 1.5 against ln 5/3
  // for 50), so the result is 20.
  const double raw = kBandOnPageMm * unitsPerMm / bandWidth;
  // The nearest of 1, 2 and 5 times a power of ten, on a logarithmic scale.
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  double best = decade;
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (std::abs(std::log(step * decade / raw)) < std::abs(std::log(best / raw)))
      best = step * decade;
  return best;
}

PlotPage SectionPage(const PlotInputs& in, size_t index, const PlotOptions& options) {
  const PlotReport& report = *in.report;
  PlotPage page;
  SectionData s;
  // at throws for an index past the report's sections; report must be set.
  s.measured = &report.sections.at(index);
  page.section = s.measured->label;
  std::vector<std::string> problems;
  if (!in.nominal) {
    problems.push_back(in.nominalNote + " Measured points only.");
  } else {
    for (const NominalSection& n : *in.nominal)
      if (n.label == page.section) s.nominal = &n;
    if (!s.nominal)
      problems.push_back("Section " + page.section + " is not in the nominal file " +
                         report.nominal + ": measured points only.");
    else if (s.nominal->points.size() < 3)
      problems.push_back("The nominal section " + page.section +
                         " has fewer than 3 points: " + "measured points only.");
  }
  // A nominal with fewer than three points is dropped after its note, so the page falls back to
  // measured points only.
  if (s.nominal && s.nominal->points.size() < 3) s.nominal = nullptr;
  if (s.nominal && s.measured->points.size() < 3)
    problems.push_back("Section " + page.section +
                       " has fewer than 3 measured points: " + "no deviations drawn.");
  if (in.bands) {
    for (const ContourBand& b : *in.bands)
      if (b.label == page.section) s.band = &b;
    if (!s.band)
      problems.push_back("The tolerance file has no CONTOUR line for section " + page.section +
                         ": no tolerance band.");
  } else {
    problems.push_back(in.toleranceNote + " No tolerance band.");
  }

  PlotView main;
  main.frame = kMainFrame;
  Box box;
  if (s.nominal) {
    s.deviations = DeviationsOf(s.measured->points, s.nominal->points, s.nominal->noseHint);
    for (P2 p : s.nominal->points) box.Add(p);
  }
  for (P2 p : s.measured->points) box.Add(p);
  // A page without any point still gets a valid window around the origin.
  if (box.Empty()) box.Add({0, 0});
  main.window = WindowFor(box, kMainFrame, 0.12);
  const double bandWidth = s.band ? s.band->plus - s.band->minus : 0;
  // Without a band, twice the largest deviation stands in as the width to show. Without a nominal
  // there are no deviations, and the magnification is 1.
  double reference = bandWidth;
  if (!(reference > 0))
    for (const Deviation& d : s.deviations.points)
      reference = std::max(reference, 2 * std::abs(d.value));
  const double automatic = ChooseMagnification(reference, UnitsPerMm(main.window, kMainFrame));
  const double magnification = options.magnification > 0 ? options.magnification : automatic;
  long outside = 0;
  if (s.nominal) {
    Draw(main, s, magnification, nullptr);
    LabelLargest(main, s, ContourZone::CC, "CC");
    LabelLargest(main, s, ContourZone::CV, "CV");
    for (const PlotWhisker& w : main.whiskers) outside += w.outside ? 1 : 0;
    // drawn needs at least one deviation, and the edge insets and their legend text depend on it.
    page.drawn = !s.deviations.points.empty();
  } else {
    main.lines.push_back({s.measured->points, kMeasuredColour, true});
    main.measured = s.measured->points;
  }
  // main.magnification is set only by Draw, so a page without a nominal shows x1.
  main.title = "Section " + page.section + ", deviations " + Factor(main.magnification);
  page.views.push_back(std::move(main));
  if (page.drawn) {
    // ChooseMagnification never returns 0, so the ratio is defined.
    const double scale = magnification / automatic;
    page.views.push_back(EdgeView(s, true, kLeFrame, scale));
    page.views.push_back(EdgeView(s, false, kTeFrame, scale));
  }

  AddText(page, kMargin,
          "SECTION PLOT   Part: " + report.part + "   Serial: " + report.serial +
              "   Operation: " + report.operation,
          11, true);
  AddText(page, kMargin + 6,
          "Section: " + page.section + "   Z: " + FormatFixed(s.measured->z, 5) +
              "   Date: " + report.date + "   Time: " + report.time,
          10, true);
  // views[1] and views[2] exist only when drawn is true.
  std::string legend = "Deviations magnified " + Factor(page.views.front().magnification);
  if (page.drawn)
    legend += " (edges " + Factor(page.views[1].magnification) + ", " +
              Factor(page.views[2].magnification) + ")";
  if (s.band)
    legend += ";  tolerance band (green) " + Signed(s.band->plus) + " / " + Signed(s.band->minus);
  AddText(page, kMargin + 12, legend + ".", 8);
  if (page.drawn) {
    AddText(page, kMargin + 16,
            std::to_string(s.measured->points.size()) + " points, " + std::to_string(outside) +
                " outside the band.  Whiskers along the nominal's normal: red outside the band, "
                "blue inside;",
            8);
    AddText(page, kMargin + 20, "the largest deviation of each side and edge labelled.", 8);
  }

  // Problem lines start at 196 mm, 3.6 mm apart, and push the values down.
  double y = kValuesTop;
  for (const std::string& p : problems) {
    AddText(page, y, p, 8, false, kOutsideColour);
    y += 3.6;
  }
  std::vector<std::string> values;
  if (!in.analysis) {
    values.push_back(in.analysisNote);
  } else if (auto v = SectionValues(*in.analysis, page.section)) {
    values = v->lines;
    page.outOfTolerance = v->out;
  } else {
    values.push_back("The analysis result has no values for section " + page.section + ".");
  }
  const double room = kPageHeightMm - kMargin - y;
  // Values share the room left above the bottom margin, at most 3 mm a line. With 91 mm and 40
  // lines, the step is 2.275 mm and the size 5.29 pt. They use the fixed-pitch font, red when a
  // word is "OUT".
  const double step = std::min(3.0, room / std::max<size_t>(values.size(), 1));
  const double size = step / 0.43;
  for (const std::string& line : values) {
    const Words words = Tokenize(std::string_view(line));
    const bool out = std::find(words.begin(), words.end(), "OUT") != words.end();
    page.texts.push_back({kMargin, y, line, size, false, true, out ? kOutsideColour : kTextColour});
    y += step;
  }
  return page;
}

PlotInputs PlotSet::Inputs() const {
  PlotInputs in;
  in.report = &report;
  // The pointers are valid only while this set lives and is not moved. A file that was not read
  // gives nullptr, and SectionPage then uses its note.
  in.nominal = readNominal ? &nominal : nullptr;
  in.bands = readBands ? &bands : nullptr;
  in.analysis = readAnalysis ? &analysis : nullptr;
  in.nominalNote = nominalNote;
  in.toleranceNote = toleranceNote;
  in.analysisNote = analysisNote;
  return in;
}

std::vector<PlotPage> PlotSet::Pages(const PlotOptions& options) const {
  std::vector<PlotPage> pages;
  // An unreadable report gives no pages; one holding no section gives an empty list too.
  if (!readReport) return pages;
  const PlotInputs in = Inputs();
  pages.reserve(report.sections.size());
  for (size_t k = 0; k < report.sections.size(); ++k) pages.push_back(SectionPage(in, k, options));
  return pages;
}

PlotSet ReadPlotSet(const std::string& path) {
  PlotSet set;
  auto report = ReadPlotReport(path, set.reportNote);
  // On failure only reportNote is set, and readReport stays false.
  if (!report) return set;
  set.report = std::move(*report);
  set.readReport = true;
  // A report with no section still counts as read; the note alone tells why nothing is plotted.
  if (set.report.sections.empty()) set.reportNote = "Report " + path + " holds no section.";
  // The nominal and tolerance paths come from the report's own fields, and failures leave their
  // reasons in the notes.
  if (auto nominal = ReadNominal(set.report.nominal, set.nominalNote)) {
    set.nominal = std::move(nominal->sections);
    set.readNominal = true;
  }
  if (auto bands = ReadContourBands(set.report.tolerance, set.toleranceNote)) {
    set.bands = std::move(*bands);
    set.readBands = true;
  }
  const std::string cmm = ResultFile(path, ".cmm");
  if (auto lines = ReadLines(NativePath(cmm))) {
    set.analysis = std::move(*lines);
    set.readAnalysis = true;
  } else {
    set.analysisNote = "No analysis result: " + cmm + " cannot be read; no values shown.";
  }
  return set;
}

std::string PlotFile(const std::string& report) {
  return ResultFile(report, ".plt.pdf");
}

}  // namespace zantrel
