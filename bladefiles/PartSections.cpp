/*
 * Reads a part's nominal and tolerance files into plain records without touching any zone state.
 * ReadNominal picks the ".ua" or ".nom" reader by file suffix, and ReadTolerances picks the ".te"
 * or ".tol" reader the same way. The nominal readers keep each section's x,y points, their mean
 * height and a nose hint. The tolerance readers keep each section's named plus/minus lines. A
 * failure comes back as nullopt with a readable reason in error instead of being logged, and
 * ParseNumbers is the quick scanner for point lines.
 */
#include "bladefiles/PartSections.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "bladefiles/ListInput.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace {

// Field separators for ParseNumbers; a trailing carriage return is treated like a space, so it
// does not spoil the last field.
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Text after the first colon, or the whole line when it has none.
std::string AfterColon(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == std::string::npos ? line : line.substr(colon + 1);
}

// Finishes a section: mean height, and the nose as a point of the section.
void Finish(NominalSection& section, long nose, long from, long to,
            const std::vector<double>& heights) {
  // z is the plain mean of the section's heights, or 0 for a section with none; heights 1, 2 and 6
  // give 3.
  double z = 0;
  for (double h : heights) z += h;
  section.z = heights.empty() ? 0 : z / heights.size();
  const long n = static_cast<long>(section.points.size());
  // An empty section keeps the default noseHint.
  if (n == 0) return;
  // Point numbers are 1-based and clamped into 1..n, so a NOSE number past the end gives the last
  // point: with 10 points, NOSE 15 gives point 10.
  auto point = [&](long k) { return section.points[std::clamp(k, 1L, n) - 1]; };
  if (nose > 0) {
    section.noseHint = point(nose);
  } else if (from > 0 && to > 0) {
    section.noseHint = {(point(from).x + point(to).x) / 2, (point(from).y + point(to).y) / 2};
  } else {
    section.noseHint = section.points.front();
  }
}

// Parses leniently: NOSE values that do not parse become 0, and TAIL, OFFSETS and CHANGES lines
// are skipped, because only points, heights and the nose hint are kept.
std::optional<Nominal> ReadNom(const std::string& path, std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Nominal file " + path + " cannot be read.";
    return std::nullopt;
  }
  Nominal nominal;
  NominalSection* section = nullptr;
  long nose = 0, from = 0, to = 0;
  std::vector<double> heights;
  // Finishes the open section with the nose values and heights gathered since its header.
  auto close = [&] {
    if (section) Finish(*section, nose, from, to, heights);
  };
  int number = 0;
  for (const std::string& line : *lines) {
    // number is the 1-based file line, comment and blank lines included, for error messages.
    ++number;
    // Point lines, nearly all of the file, need no keyword search.
    const size_t first = line.find_first_not_of(" \t");
    // The quick path applies only inside a section and only when the first non-blank character can
    // start a number. If ParseNumbers fails or finds another count, the line falls through to the
    // full checks below. A leading '+' always fails std::from_chars, so such lines take the full
    // path.
    if (section && first != std::string::npos &&
        (std::isdigit(static_cast<unsigned char>(line[first])) || line[first] == '-' ||
         line[first] == '.' || line[first] == '+')) {
      double v[9];
      // At most nine numbers are taken, so a result of nine means nine or more and is not a point
      // line.
      const int n = ParseNumbers(std::string_view(line).substr(first), v, 9);
      if (n == 3 || n == 5 || n == 6 || n == 8) {
        // Only x and y go into the point; z goes into the heights for the mean.
        section->points.push_back({v[0], v[1]});
        heights.push_back(v[2]);
        continue;
      }
    }
    if (IsCommentLine(Trim(line))) continue;
    Words words = Tokenize(std::string_view(line));
    if (words.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = "Nominal file " + path + " line " + std::to_string(number) + ": " + what + ": " +
              Trim(line);
      return std::nullopt;
    };
    // The keyword tests are case-insensitive substrings checked in this order, so a line holding
    // several keywords is taken by the first.
    if (ContainsNoCase(line, "NUM_SECT")) continue;
    if (ContainsNoCase(line, "UNITS")) {
      if (words.size() >= 2) nominal.units = UCase(words[1]);
      continue;
    }
    if (ContainsNoCase(line, "SECTION")) {
      if (words.size() < 2) return fail("a SECTION line without label");
      // close() must run before push_back, because growing the vector can move the sections and
      // leave section dangling.
      close();
      nominal.sections.push_back({});
      section = &nominal.sections.back();
      section->label = words[1];
      nose = from = to = 0;
      heights.clear();
      continue;
    }
    if (ContainsNoCase(line, "NOSE")) {
      // Up to three words is the single-point form, and more words are the range form. These
      // values persist until the next SECTION resets them.
      if (words.size() <= 3) {
        nose = words.size() >= 2 ? ToLong(words[1]).value_or(0) : 0;
      } else {
        from = ToLong(words[1]).value_or(0);
        to = ToLong(words[2]).value_or(0);
      }
      continue;
    }
    if (ContainsNoCase(line, "TAIL") || ContainsNoCase(line, "OFFSETS") ||
        ContainsNoCase(line, "CHANGES"))
      continue;
    // Anything else must be a point line and may come only after a SECTION line.
    const size_t n = words.size();
    if (n != 3 && n != 5 && n != 6 && n != 8) return fail("not a point line");
    auto x = ToDouble(words[0]), y = ToDouble(words[1]), z = ToDouble(words[2]);
    if (!x || !y || !z) return fail("not a point line");
    if (!section) return fail("a point before the first SECTION line");
    section->points.push_back({*x, *y});
    heights.push_back(*z);
  }
  // The last section is finished after the loop.
  close();
  if (nominal.sections.empty()) {
    error = "Nominal file " + path + " holds no section.";
    return std::nullopt;
  }
  return nominal;
}

std::optional<Nominal> ReadUa(const std::string& path, std::string& error) {
  auto input = ListInput::Open(NativePath(path).string());
  auto fail = [&](const std::string& what) {
    error = "Nominal file " + path + ": " + what + ".";
    return std::nullopt;
  };
  if (!input) return fail("cannot be read");
  Nominal nominal;
  std::string header[14];
  for (int n = 1; n <= 13; ++n) {
    auto line = input->Line();
    if (!line) return fail("the header is incomplete");
    header[n] = *line;
    if (StartsWithNoCase(Trim(*line), "UNITS")) nominal.units = UCase(Trim(AfterColon(*line)));
  }
  const long long count = ToLong(Trim(AfterColon(header[10]))).value_or(0);
  if (count <= 0) return fail("the number of sections in header line 10 is not understood");
  // One line between the header and the first section is skipped.
  input->Line();
  for (long long s = 0; s < count; ++s) {
    auto labelLine = input->Line();
    if (!labelLine) return fail("ends before section " + std::to_string(s + 1));
    NominalSection section;
    section.label = Trim(AfterColon(*labelLine));
    for (int skip = 0; skip < 5; ++skip) input->Line();
    std::vector<double> heights;
    while (auto record = input->Record()) {
      Words words = Tokenize(std::string_view(ReplaceAll(*record, "\t", " ")));
      if (words.size() != 7) break;
      auto x = ToDouble(words[0]), y = ToDouble(words[1]), z = ToDouble(words[2]);
      if (!x || !y || !z) return fail("point not understood: " + *record);
      section.points.push_back({*x, *y});
      heights.push_back(*z);
    }
    // The .ua form carries no nose, so the hint is the section's first point.
    Finish(section, 0, 0, 0, heights);
    nominal.sections.push_back(std::move(section));
  }
  return nominal;
}

// "NAME plus minus [distance]"; nullopt when the words are not that.
std::optional<ToleranceLine> ToleranceOf(const Words& words, size_t first) {
  // first is the index of the name. The name is upper-cased, so lookups must use upper-case names.
  // A distance that does not parse leaves distance empty instead of failing the line.
  if (words.size() < first + 3) return std::nullopt;
  auto plus = ToDouble(words[first + 1]);
  auto minus = ToDouble(words[first + 2]);
  if (!plus || !minus) return std::nullopt;
  ToleranceLine line{UCase(words[first]), *plus, *minus, std::nullopt};
  if (words.size() > first + 3) line.distance = ToDouble(words[first + 3]);
  return line;
}

std::optional<Tolerances> ReadTol(const std::string& path, std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Tolerance file " + path + " cannot be read.";
    return std::nullopt;
  }
  Tolerances tolerances;
  for (const std::string& line : *lines) {
    if (IsCommentLine(Trim(line))) continue;
    Words words = Tokenize(std::string_view(line));
    if (words.empty()) continue;
    if (ContainsNoCase(line, "SECTION")) {
      if (words.size() < 2) {
        error = "Tolerance file " + path + ": a SECTION line without label: " + Trim(line);
        return std::nullopt;
      }
      tolerances.sections.push_back({words[1], {}});
      continue;
    }
    // Lines before the first SECTION are ignored. After it, each line that reads as NAME plus
    // minus joins the last section. All other lines are skipped quietly, for example "NUM_SECT 4",
    // which has too few words.
    if (tolerances.sections.empty()) continue;
    if (auto tol = ToleranceOf(words, 0)) tolerances.sections.back().lines.push_back(*tol);
  }
  if (tolerances.sections.empty()) {
    error = "Tolerance file " + path + " holds no section.";
    return std::nullopt;
  }
  return tolerances;
}

// ".te": the section record carries label, flag and the edge thickness band; the records
// after it until the next section carry "NAME plus minus".
std::optional<Tolerances> ReadTe(const std::string& path, std::string& error) {
  auto input = ListInput::Open(NativePath(path).string());
  if (!input) {
    error = "Tolerance file " + path + " cannot be read.";
    return std::nullopt;
  }
  // Header: one record, a second that decides the layout, one extra record when the second names
  // 1NONE, then two more.
  input->Record();
  auto second = input->Record();
  const bool lotPlot = second && ContainsNoCase(*second, "1NONE");
  // A section spans perSection records, its own record included.
  const long long perSection = lotPlot ? 4 : 3;
  if (lotPlot) input->Record();
  input->Record();
  input->Record();
  Tolerances tolerances;
  long long counter = 0;
  while (auto record = input->Record()) {
    ++counter;
    // Records 1, 1+perSection, 1+2·perSection and so on open sections; with 3 per section these
    // are records 1, 4 and 7. The first record therefore always opens a section, so
    // sections.back() below always exists.
    if (counter == 1 || counter % perSection == 1) {
      // The label is the first seven characters, trimmed; the rest starts with the flag.
      SectionTolerances section{Trim(record->substr(0, std::min<size_t>(7, record->size()))), {}};
      Words words = Tokenize(std::string_view(record->size() > 7 ? record->substr(7) : ""));
      // After the flag: the edge thickness band.
      if (words.size() >= 3) {
        // One plus/minus band is stored as both LETHCK and TETHCK. A band that does not parse
        // leaves the section without thickness lines.
        auto plus = ToDouble(words[1]), minus = ToDouble(words[2]);
        if (plus && minus) {
          section.lines.push_back({"LETHCK", *plus, *minus, std::nullopt});
          section.lines.push_back({"TETHCK", *plus, *minus, std::nullopt});
        }
      }
      tolerances.sections.push_back(std::move(section));
      continue;
    }
    if (auto tol = ToleranceOf(Tokenize(std::string_view(*record)), 0))
      tolerances.sections.back().lines.push_back(*tol);
  }
  if (tolerances.sections.empty()) {
    error = "Tolerance file " + path + " holds no section.";
    return std::nullopt;
  }
  return tolerances;
}

}  // namespace

// Linear search for the first exact, case-sensitive label match; nullptr when there is none.
const NominalSection* Nominal::Find(const std::string& label) const {
  for (const auto& s : sections)
    if (s.label == label) return &s;
  return nullptr;
}

std::optional<Nominal> ReadNominal(const std::string& path, std::string& error) {
  // A ".ua" suffix in any case picks the .ua reader; every other path is read as .nom.
  return EndsWithNoCase(path, ".ua") ? ReadUa(path, error) : ReadNom(path, error);
}

// The readers store names upper-cased, so name must be upper-case to match.
const ToleranceLine* SectionTolerances::Find(const std::string& name) const {
  for (const auto& line : lines)
    if (line.name == name) return &line;
  return nullptr;
}

const SectionTolerances* Tolerances::Find(const std::string& label) const {
  for (const auto& s : sections)
    if (s.label == label) return &s;
  return nullptr;
}

std::optional<Tolerances> ReadTolerances(const std::string& path, std::string& error) {
  // A ".te" suffix in any case picks the .te reader; every other path is read as .tol.
  return EndsWithNoCase(path, ".te") ? ReadTe(path, error) : ReadTol(path, error);
}

int ParseNumbers(std::string_view line, double* out, int max) {
  const char* p = line.data();
  const char* end = p + line.size();
  int count = 0;
  while (true) {
    while (p < end && Blank(*p)) ++p;
    // Scanning stops after max fields, so further fields are never examined and max is returned.
    if (p == end || count == max) return count;
    const char* start = p;
    while (p < end && !Blank(*p)) ++p;
    // std::from_chars must consume the whole field. It accepts no leading '+', so such a field
    // always ends in -1.
    auto [stop, ec] = std::from_chars(start, p, out[count]);
    if (ec != std::errc() || stop != p) {
      // A decimal comma: the same number with a point.
      char buffer[64];
      const size_t n = static_cast<size_t>(p - start);
      // The retry needs a comma and a field under 64 characters: "12,5" becomes 12.5, while
      // "1,2,3" fails because the copy reads "1.2.3".
      if (n >= sizeof buffer || std::memchr(start, ',', n) == nullptr) return -1;
      std::memcpy(buffer, start, n);
      for (size_t k = 0; k < n; ++k)
        if (buffer[k] == ',') buffer[k] = '.';
      auto [stop2, ec2] = std::from_chars(buffer, buffer + n, out[count]);
      if (ec2 != std::errc() || stop2 != buffer + n) return -1;
    }
    if (!std::isfinite(out[count])) return -1;  // "nan", "inf": no coordinate
    ++count;
  }
}

}  // namespace zantrel
