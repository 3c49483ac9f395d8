#include "reports/PlotInputs.h"

#include <algorithm>
#include <cctype>

#include "bladefiles/ListInput.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace {

// x, y, z of a point line of 3 to 8 numbers; nullopt when the line is not one.
std::optional<std::pair<P2, double>> PointOf(const Words& words) {
  if (words.size() < 3 || words.size() > 8) return std::nullopt;
  auto x = ToDouble(words[0]), y = ToDouble(words[1]), z = ToDouble(words[2]);
  if (!x || !y || !z) return std::nullopt;
  return std::make_pair(P2{*x, *y}, *z);
}

bool StartsLikeNumber(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char c = line[first];
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// "NAME=value" of the report's TEXT lines.
std::string ValueOf(const std::string& text) {
  const size_t eq = text.find('=');
  return eq == std::string::npos ? text : text.substr(eq + 1);
}

std::string AfterColon(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == std::string::npos ? line : line.substr(colon + 1);
}

void FinishNominal(PlotNominalSection& s, long nose, long from, long to) {
  const long n = static_cast<long>(s.points.size());
  if (n == 0) return;
  auto point = [&](long k) { return s.points[static_cast<size_t>(std::clamp(k, 1L, n) - 1)]; };
  if (nose > 0)
    s.noseHint = point(nose);
  else if (from > 0 && to > 0)
    s.noseHint = {(point(from).x + point(to).x) / 2, (point(from).y + point(to).y) / 2};
  else
    s.noseHint = s.points.front();
}

std::optional<std::vector<PlotNominalSection>> ReadNom(const std::string& path,
                                                       std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Nominal file " + path + " cannot be read.";
    return std::nullopt;
  }
  std::vector<PlotNominalSection> sections;
  long nose = 0, from = 0, to = 0;
  auto finish = [&] {
    if (!sections.empty()) FinishNominal(sections.back(), nose, from, to);
  };
  for (const std::string& line : *lines) {
    const Words words = Tokenize(std::string_view(line));
    if (words.empty() || IsCommentLine(Trim(line))) continue;
    if (StartsLikeNumber(line)) {
      if (auto p = PointOf(words); p && !sections.empty())
        sections.back().points.push_back(p->first);
      continue;
    }
    if (ContainsNoCase(line, "SECTION") && words.size() >= 2) {
      finish();
      sections.push_back({words[1], {}, {}});
      nose = from = to = 0;
    } else if (ContainsNoCase(line, "NOSE") && words.size() >= 2) {
      if (words.size() <= 3) {
        nose = static_cast<long>(ToLong(words[1]).value_or(0));
      } else {
        from = static_cast<long>(ToLong(words[1]).value_or(0));
        to = static_cast<long>(ToLong(words[2]).value_or(0));
      }
    }
  }
  finish();
  return sections;
}

std::optional<std::vector<PlotNominalSection>> ReadUa(const std::string& path, std::string& error) {
  auto input = ListInput::Open(NativePath(path).string());
  if (!input) {
    error = "Nominal file " + path + " cannot be read.";
    return std::nullopt;
  }
  std::string header[14];
  for (int n = 1; n <= 13; ++n) header[n] = input->Line().value_or("");
  const long long count = ToLong(Trim(AfterColon(header[10]))).value_or(0);
  if (count <= 0) {
    error = "Nominal file " + path + ": the number of sections is not understood.";
    return std::nullopt;
  }
  input->Line();
  std::vector<PlotNominalSection> sections;
  for (long long s = 0; s < count; ++s) {
    auto label = input->Line();
    if (!label) break;
    PlotNominalSection section{Trim(AfterColon(*label)), {}, {}};
    for (int skip = 0; skip < 5; ++skip) input->Line();
    while (auto record = input->Record()) {
      const Words words = Tokenize(std::string_view(ReplaceAll(*record, "\t", " ")));
      if (words.size() != 7) break;
      if (auto p = PointOf(Words(words.begin(), words.begin() + 3)))
        section.points.push_back(p->first);
    }
    FinishNominal(section, 0, 0, 0);
    sections.push_back(std::move(section));
  }
  return sections;
}

std::optional<ContourBand> ContourOf(const std::string& label, const Words& words) {
  if (words.size() < 3 || !EqualsNoCase(words[0], "CONTOUR")) return std::nullopt;
  auto plus = ToDouble(words[1]), minus = ToDouble(words[2]);
  if (!plus || !minus) return std::nullopt;
  return ContourBand{label, *plus, *minus};
}

std::optional<std::vector<ContourBand>> ReadTol(const std::string& path, std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Tolerance file " + path + " cannot be read.";
    return std::nullopt;
  }
  std::vector<ContourBand> bands;
  std::string label;
  for (const std::string& line : *lines) {
    if (IsCommentLine(Trim(line))) continue;
    const Words words = Tokenize(std::string_view(line));
    if (words.empty()) continue;
    if (ContainsNoCase(line, "SECTION") && words.size() >= 2) {
      label = words[1];
    } else if (!label.empty()) {
      if (auto band = ContourOf(label, words)) bands.push_back(*band);
    }
  }
  return bands;
}

// ".te": every section starts a group of 3 (or, with lot plotting, 4) records.
std::optional<std::vector<ContourBand>> ReadTe(const std::string& path, std::string& error) {
  auto input = ListInput::Open(NativePath(path).string());
  if (!input) {
    error = "Tolerance file " + path + " cannot be read.";
    return std::nullopt;
  }
  input->Record();
  auto second = input->Record();
  const bool lotPlot = second && ContainsNoCase(*second, "1NONE");
  const long long perSection = lotPlot ? 4 : 3;
  if (lotPlot) input->Record();
  input->Record();
  input->Record();
  std::vector<ContourBand> bands;
  std::string label;
  long long counter = 0;
  while (auto record = input->Record()) {
    ++counter;
    if (counter == 1 || counter % perSection == 1) {
      label = Trim(record->substr(0, std::min<size_t>(7, record->size())));
    } else if (auto band = ContourOf(label, Tokenize(std::string_view(*record)))) {
      bands.push_back(*band);
    }
  }
  return bands;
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
  bool firstText = true;
  std::vector<double> heights;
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
      const std::string rest =
          words.size() > 1 ? Trim(line.substr(line.find(words[0]) + words[0].size())) : "";
      if (key == "SECTION" && words.size() >= 2) {
        finish();
        heights.clear();
        report.sections.push_back({words[1], {}, 0});
      } else if (report.sections.empty()) {
        if (key == "PART") report.part = rest;
        if (key == "NOMINAL") report.nominal = rest;
        if (key == "TOLERANCE") report.tolerance = rest;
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
    if (auto p = PointOf(words)) {
      report.sections.back().points.push_back(p->first);
      heights.push_back(p->second);
    }
  }
  finish();
  return report;
}

std::optional<std::vector<PlotNominalSection>> ReadPlotNominal(const std::string& path,
                                                               std::string& error) {
  return EndsWithNoCase(path, ".ua") ? ReadUa(path, error) : ReadNom(path, error);
}

std::optional<std::vector<ContourBand>> ReadContourBands(const std::string& path,
                                                         std::string& error) {
  return EndsWithNoCase(path, ".te") ? ReadTe(path, error) : ReadTol(path, error);
}

std::optional<AnalysisValues> SectionValues(const std::vector<std::string>& result,
                                            const std::string& label) {
  auto isTitle = [](const Words& words) { return words.size() >= 2 && words[0] == "SECTION"; };
  auto isRule = [](const std::string& line) {
    const std::string t = Trim(line);
    return t.size() >= 10 && (t.find_first_not_of('=') == std::string::npos ||
                              t.find_first_not_of('-') == std::string::npos);
  };
  for (size_t k = 0; k < result.size(); ++k) {
    const Words words = Tokenize(std::string_view(result[k]));
    if (!isTitle(words) || words[1] != label) continue;
    AnalysisValues values;
    for (size_t i = k; i < result.size(); ++i) {
      const Words w = Tokenize(std::string_view(result[i]));
      if (i > k && (isTitle(w) || isRule(result[i]) || (!w.empty() && w[0] == "MATRIX"))) break;
      std::string line = result[i];
      line.erase(line.find_last_not_of(" \r\n") + 1);
      if (i > k && line.empty()) break;
      values.lines.push_back(line);
      if (std::find(w.begin(), w.end(), "OUT") != w.end()) values.out = true;
    }
    return values;
  }
  return std::nullopt;
}

}  // namespace zantrel
