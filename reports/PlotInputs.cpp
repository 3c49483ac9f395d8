/*
 * Reads the three text sources of a section plot: the measured report, the contour bands of a
 * tolerance file and one section's block of the analysis result. ReadPlotReport makes one pass
 * over the report's lines. Before the first SECTION line it takes header keywords. After it, lines
 * that start like a number become points, and any other line is checked only for a new SECTION. A
 * running list of heights feeds finish, which sets each section's mean z.
 */
#include "reports/PlotInputs.h"

#include <algorithm>
#include <cctype>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace {

// x, y, z of a point line of 3 to 8 numbers; nullopt when the line is not one.
std::optional<std::pair<P2, double>> PointOf(const Words& words) {
  // Only the first three words are read, so extra columns up to eight words are ignored; "1.5 -2
  // 30.25 0.01" gives P2{1.5, -2} and height 30.25.
  if (words.size() < 3 || words.size() > 8) return std::nullopt;
  auto x = ToDouble(words[0]), y = ToDouble(words[1]), z = ToDouble(words[2]);
  if (!x || !y || !z) return std::nullopt;
  return std::make_pair(P2{*x, *y}, *z);
}

bool StartsLikeNumber(const std::string& line) {
  // A blank or empty line is never a point line; "  -3.2 4 5" passes, "SECTION A" does not.
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char c = line[first];
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// "NAME=value" of the report's TEXT lines.
std::string ValueOf(const std::string& text) {
  // Without '=' the whole text is returned; "SERIAL=123" gives "123".
  const size_t eq = text.find('=');
  return eq == std::string::npos ? text : text.substr(eq + 1);
}

}  // namespace

std::optional<PlotReport> ReadPlotReport(const std::string& path, std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Report " + path + " cannot be read.";
    return std::nullopt;
  }
  PlotReport report;
  report.path = path;
  // Only the first TEXT line sets the serial; later TEXT lines can only set the operation.
  bool firstText = true;
  std::vector<double> heights;
  // finish must run before heights is cleared for the next section and once after the loop. With
  // no points read, z stays 0; heights 10 and 12 give z 11.
  auto finish = [&] {
    if (report.sections.empty() || heights.empty()) return;
    double sum = 0;
    for (double h : heights) sum += h;
    report.sections.back().z = sum / static_cast<double>(heights.size());
  };
  for (const std::string& line : *lines) {
    if (report.sections.empty() || !StartsLikeNumber(line)) {
      const Words words = Tokenize(std::string_view(line));
      if (words.empty()) continue;
      const std::string key = UCase(words[0]);
      // rest is the rest of the line after the keyword, trimmed, so values holding spaces, such as
      // file paths, keep them.
      const std::string rest =
          words.size() > 1 ? Trim(line.substr(line.find(words[0]) + words[0].size())) : "";
      // A SECTION line closes the previous section. After the first section, header keywords are
      // no longer read.
      if (key == "SECTION" && words.size() >= 2) {
        finish();
        heights.clear();
        report.sections.push_back({words[1], {}, 0});
      } else if (report.sections.empty()) {
        if (key == "PART") report.part = rest;
        if (key == "NOMINAL") report.nominal = rest;
        if (key == "TOLERANCE") report.tolerance = rest;
        // Missing words leave date or time empty.
        if (key == "DATE") {
          report.date = words.size() > 1 ? words[1] : "";
          report.time = words.size() > 2 ? words[2] : "";
        }
        if (key == "TEXT") {
          // The first statistics line is always the serial number's field.
          if (firstText) report.serial = ValueOf(rest);
          firstText = false;
          if (StartsWithNoCase(rest, "OPERATION=")) report.operation = ValueOf(rest);
        }
      }
      continue;
    }
    const Words words = Tokenize(std::string_view(line));
    // Number-like lines that do not parse as points are skipped without a note.
    if (auto p = PointOf(words)) {
      report.sections.back().points.push_back(p->first);
      heights.push_back(p->second);
    }
  }
  finish();
  return report;
}

std::optional<std::vector<ContourBand>> ReadContourBands(const std::string& path,
                                                         std::string& error) {
  // A failure of ReadTolerances comes back through error unchanged.
  auto tolerances = ReadTolerances(path, error);
  if (!tolerances) return std::nullopt;
  std::vector<ContourBand> bands;
  // Bands keep the tolerance file's section order; sections without a CONTOUR line give no band.
  for (const SectionTolerances& section : tolerances->sections)
    if (const ToleranceLine* contour = section.Find("CONTOUR"))
      bands.push_back({section.label, contour->plus, contour->minus});
  return bands;
}

std::optional<AnalysisValues> SectionValues(const std::vector<std::string>& result,
                                            const std::string& label) {
  auto isTitle = [](const Words& words) { return words.size() >= 2 && words[0] == "SECTION"; };
  // A rule is a trimmed line of at least ten characters, all '=' or all '-'.
  auto isRule = [](const std::string& line) {
    const std::string t = Trim(line);
    return t.size() >= 10 && (t.find_first_not_of('=') == std::string::npos ||
                              t.find_first_not_of('-') == std::string::npos);
  };
  // The first title whose label matches exactly is used; nullopt when none matches. The title word
  // is case-sensitive here, unlike the report reader.
  for (size_t k = 0; k < result.size(); ++k) {
    const Words words = Tokenize(std::string_view(result[k]));
    if (!isTitle(words) || words[1] != label) continue;
    AnalysisValues values;
    // The block includes its title line and stops before the next title, a rule, a MATRIX line, a
    // blank line or the end of the result.
    for (size_t i = k; i < result.size(); ++i) {
      const Words w = Tokenize(std::string_view(result[i]));
      if (i > k && (isTitle(w) || isRule(result[i]) || (!w.empty() && w[0] == "MATRIX"))) break;
      std::string line = result[i];
      // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
      // becomes empty and ends the block.
      line.erase(line.find_last_not_of(" \r\n") + 1);
      if (i > k && line.empty()) break;
      values.lines.push_back(line);
      // A word exactly "OUT" anywhere in the block marks the section out.
      if (std::find(w.begin(), w.end(), "OUT") != w.end()) values.out = true;
    }
    return values;
  }
  return std::nullopt;
}

}  // namespace zantrel
