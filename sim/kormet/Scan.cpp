/*
 * Turns a routine input file's probing targets into simulated measured data for one part. The
 * routine input supplies the targets and the part name, which are used to find the part's nominal
 * file. That file is parsed either by the line-based reader here or by the ".ua" reader.
 * ReadNominal then checks every section and fills in a missing nose and tail. ScanBlade gives each
 * target to its nearest section, resamples both halves of each used section's profile, and moves
 * every point by the part's offset, rotation and seeded noise. All output lines are gathered first
 * and written once as an RTF document.
 */
#include "sim/kormet/Scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "sim/kormet/Rtf.h"
#include "sim/kormet/UaNominal.h"

namespace zantrel::kormetsim {

namespace fs = std::filesystem;

namespace {

// Used only to turn the configured rotation from degrees into radians.
constexpr double kPi = 3.14159265358979323846;

struct V2 {
  double x = 0, y = 0;
};

// Squared distance is enough here because it is only compared, never reported, so no square root
// is taken.
double Distance2(const NominalPoint& a, const NominalPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

bool IsNumber(const std::string& word) {
  return ToDouble(word).has_value();
}

// Compares x and y only; z is ignored. The result is 1-based, and ties keep the earlier point. The
// result is 0 only for an empty list, since any finite distance beats the starting maximum.
int Nearest(const std::vector<NominalPoint>& points, double x, double y) {
  int best = 0;
  double bestDistance = std::numeric_limits<double>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    const double d = std::hypot(points[i].x - x, points[i].y - y);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

// An edge line: "NOSE n" or "NOSE a b TYPE"; a range is settled once the points are known.
struct Edge {
  // point holds the single-point form; from and to hold the range form. SettleEdge uses point
  // whenever it is nonzero.
  int point = 0;
  int from = 0, to = 0;
};

// words[0] is the keyword itself. Two or three words give a single point, and four or five give a
// range; any later word such as TYPE is ignored. A non-numeric index reads as 0 and fails. A
// fractional one is truncated, so "NOSE 3.7" means point 3.
bool ReadEdge(const Words& words, Edge& edge) {
  if (words.size() >= 2 && words.size() <= 3) {
    edge.point = static_cast<int>(NumberOr(words[1], 0));
    return edge.point > 0;
  }
  if (words.size() >= 4 && words.size() <= 5) {
    edge.from = static_cast<int>(NumberOr(words[1], 0));
    edge.to = static_cast<int>(NumberOr(words[2], 0));
    return edge.from > 0 && edge.to > 0;
  }
  return false;
}

// Returns a 1-based point index, or 0 when an index is out of range. A range settles on the point
// nearest the x-y midpoint of its two ends. For example, ends at (0,0) and (2,0) settle on
// whichever point lies closest to (1,0).
int SettleEdge(const Edge& edge, const std::vector<NominalPoint>& points) {
  const int n = static_cast<int>(points.size());
  if (edge.point > 0) return edge.point <= n ? edge.point : 0;
  if (edge.from < 1 || edge.to < 1 || edge.from > n || edge.to > n) return 0;
  const auto& a = points[edge.from - 1];
  const auto& b = points[edge.to - 1];
  return Nearest(points, (a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Nose and tail not given: the two points farthest apart, the nose the one with smaller x.
void FindEdges(NominalSection& section) {
  const auto& p = section.points;
  double best = -1;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j) {
      const double d = Distance2(p[i], p[j]);
      if (d > best) {
        best = d;
        const bool iFirst = p[i].x <= p[j].x;
        section.nose = static_cast<int>(iFirst ? i : j) + 1;
        section.tail = static_cast<int>(iFirst ? j : i) + 1;
      }
    }
}

// The profile from one point forward (wrapping) to another, both included.
std::vector<V2> Half(const NominalSection& section, int from, int to) {
  const int n = static_cast<int>(section.points.size());
  std::vector<V2> half;
  for (int i = from - 1;; i = (i + 1) % n) {
    half.push_back({section.points[i].x, section.points[i].y});
    if (i == to - 1) break;
  }
  return half;
}

// count points evenly spaced along the polyline, with the direction of travel at each.
void Resample(const std::vector<V2>& line, int count, std::vector<V2>& points,
              std::vector<V2>& tangents) {
  std::vector<double> length{0};
  for (size_t i = 1; i < line.size(); ++i)
    length.push_back(length.back() +
                     std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
  const double total = length.back();
  // segment only moves forward across samples because s grows with k, so the whole walk stays
  // linear.
  size_t segment = 1;
  for (int k = 0; k < count; ++k) {
    const double s = total * k / (count - 1);
    while (segment + 1 < line.size() && length[segment] < s) ++segment;
    const V2& a = line[segment - 1];
    const V2& b = line[segment];
    const double span = length[segment] - length[segment - 1];
    const double t = span > 0 ? (s - length[segment - 1]) / span : 0;
    points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    tangents.push_back({b.x - a.x, b.y - a.y});
  }
}

// A folder holds the part's nominal as "<part>/<part>.nom", else as "<part>/<part>.ua"; empty
// when it holds neither.
fs::path NominalFile(const fs::path& nominal, const std::string& part, std::string& error) {
  if (!fs::is_directory(nominal)) return nominal;
  const fs::path base = nominal / part / part;
  for (const char* extension : {".nom", ".ua"}) {
    // concat appends the extension to the whole name, so a part number containing a dot keeps all
    // of its text.
    const fs::path file = fs::path(base).concat(extension);
    if (fs::is_regular_file(file)) return file;
  }
  error = "nominal file not found: " + base.string() + ".nom (nor " + part + ".ua)";
  return {};
}

// NOSE and TAIL lines are held in Edge values and settled only when the next SECTION line or the
// end of file arrives, because a range needs the section's points, which can follow the NOSE line.
// Edges read before the first SECTION stay held and are applied to the first section.
std::vector<NominalSection> ReadNomFile(const fs::path& file, std::string& error) {
  const auto lines = ReadLines(file);
  if (!lines) {
    error = "nominal file not found: " + file.string();
    return {};
  }
  std::vector<NominalSection> sections;
  Edge nose, tail;
  auto finish = [&] {
    if (sections.empty()) return;
    NominalSection& s = sections.back();
    s.nose = SettleEdge(nose, s.points);
    s.tail = SettleEdge(tail, s.points);
    // Clearing here keeps the next section from inheriting this section's nose or tail.
    nose = tail = Edge{};
  };
  int number = 0;
  for (const std::string& raw : *lines) {
    ++number;
    const std::string line = Trim(raw);
    // Skips blank lines, lines starting with "!", and lines starting with "$$" (rfind at position
    // 0 tests for a prefix).
    if (line.empty() || line[0] == '!' || line.rfind("$$", 0) == 0) continue;
    const Words words = Tokenize(std::string_view(line));
    auto bad = [&](const std::string& what) {
      error = what + " in " + file.string() + " line " + std::to_string(number);
      return std::vector<NominalSection>{};
    };
    // Keywords match as case-insensitive substrings, in the order checked. A line mentioning
    // SECTION is therefore a section even if it also mentions NOSE, and a line with both NOSE and
    // TAIL is read as NOSE.
    if (ContainsNoCase(line, "NUM_SECT") || ContainsNoCase(line, "UNITS")) continue;
    if (ContainsNoCase(line, "SECTION")) {
      if (words.size() < 2) return bad("SECTION without label");
      finish();
      sections.push_back(NominalSection{Trim(words[1]), {}, 0, 0});
    } else if (ContainsNoCase(line, "NOSE") || ContainsNoCase(line, "TAIL")) {
      const bool isNose = ContainsNoCase(line, "NOSE");
      if (!ReadEdge(words, isNose ? nose : tail)) return bad(isNose ? "bad NOSE" : "bad TAIL");
    } else if (ContainsNoCase(line, "OFFSETS") || ContainsNoCase(line, "CHANGES")) {
      continue;
    } else {
      // Any other line must start with three numbers; words after the third are ignored.
      if (sections.empty()) return bad("point before the first SECTION");
      if (words.size() < 3 || !IsNumber(words[0]) || !IsNumber(words[1]) || !IsNumber(words[2]))
        return bad("bad point line");
      sections.back().points.push_back(
          {*ToDouble(words[0]), *ToDouble(words[1]), *ToDouble(words[2])});
    }
  }
  finish();
  return sections;
}

}  // namespace

// A case-insensitive ".ua" suffix selects the ".ua" reader; anything else is read as ".nom". The
// check on error assumes it was empty on entry, as ScanBlade's is. An empty file sets error, and
// the loop then does nothing.
std::vector<NominalSection> ReadNominal(const fs::path& file, std::string& error) {
  const bool ua = EndsWithNoCase(file.string(), ".ua");
  std::vector<NominalSection> sections = ua ? ReadUaNominal(file, error) : ReadNomFile(file, error);
  if (!error.empty()) return {};
  if (sections.empty()) error = "no SECTION in " + file.string();
  for (auto& s : sections) {
    if (s.points.size() < 3) {
      error = "section " + s.label + " has fewer than 3 points in " + file.string();
      return {};
    }
    // Covers edges that were absent, settled to 0 because they were out of range, or equal. With
    // at least 3 points FindEdges always picks two distinct points, so Half and the nose lookup in
    // ScanBlade get valid indices.
    if (s.nose == 0 || s.tail == 0 || s.nose == s.tail) FindEdges(s);
  }
  return sections;
}

// Lines with at least six words whose first three are numbers become targets, and only x, y and z
// are kept. The last PART line names the part.
ScanResult ScanBlade(const fs::path& bladeTxt, const fs::path& nominal, const fs::path& output,
                     const ScanConfig& config) {
  ScanResult result;
  const auto lines = ReadLines(bladeTxt);
  if (!lines) {
    result.error = "routine input file not found: " + bladeTxt.string();
    return result;
  }
  std::string part;
  std::vector<NominalPoint> targets;
  for (const std::string& line : *lines) {
    const Words words = Tokenize(std::string_view(line));
    if (words.empty()) continue;
    if (EqualsNoCase(words[0], "PART")) {
      if (words.size() >= 2) part = words[1];
      continue;
    }
    if (words.size() >= 6 && IsNumber(words[0]) && IsNumber(words[1]) && IsNumber(words[2]))
      targets.push_back({*ToDouble(words[0]), *ToDouble(words[1]), *ToDouble(words[2])});
  }
  if (targets.empty()) {
    result.error = "no points to measure in " + bladeTxt.string();
    return result;
  }
  const fs::path nominalFile = NominalFile(nominal, part, result.error);
  if (nominalFile.empty()) return result;
  std::vector<NominalSection> sections = ReadNominal(nominalFile, result.error);
  if (sections.empty()) return result;

  // Every probing point belongs to the nominal section that holds the point nearest to it.
  std::vector<int> order;
  for (const auto& target : targets) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t s = 0; s < sections.size(); ++s)
      for (const auto& p : sections[s].points) {
        const double d = Distance2(p, target);
        if (d < bestDistance) {
          bestDistance = d;
          best = static_cast<int>(s);
        }
      }
    if (std::find(order.begin(), order.end(), best) == order.end()) order.push_back(best);
  }

  // Looks up the part's own settings, falling back to [Scan]. The fixed seed makes repeated runs
  // with the same input and configuration produce the same scatter on a given standard library.
  const ScanSettings& settings = config.For(part);
  std::mt19937 random(settings.seed);
  std::normal_distribution<double> gauss(0.0, 1.0);
  const double angle = settings.rotation * kPi / 180.0;
  const double cosA = std::cos(angle), sinA = std::sin(angle);
  // Keeps at least 11 samples even for settings that did not pass through LoadConfig. This also
  // keeps Resample's count-1 above zero.
  const int count = std::max(11, settings.pointsPerHalf);

  std::vector<std::string> out{"KORMET MEASURED DATA", "Input: " + bladeTxt.string(),
                               "Nominal: " + nominalFile.string(),
                               "Sections: " + std::to_string(order.size()), ""};
  for (int s : order) {
    const NominalSection& section = sections[s];
    result.sections.push_back(section.label);
    // The centroid is the mean of the section's points; it is the centre of rotation and the
    // reference for pointing normals outward.
    double cx = 0, cy = 0;
    for (const auto& p : section.points) {
      cx += p.x;
      cy += p.y;
    }
    cx /= section.points.size();
    cy /= section.points.size();
    // Every point of the section is written at the nose point's z.
    const double z = section.points[section.nose - 1].z;
    // Both blocks include the nose and the tail, so each edge point appears twice per section.
    const struct {
      int from, to;
      const char* name;
    } halves[] = {{section.nose, section.tail, "NOSE TO TAIL"},
                  {section.tail, section.nose, "TAIL TO NOSE"}};
    for (const auto& half : halves) {
      out.push_back(settings.marker + " SECTION " + section.label + " " + half.name);
      std::vector<V2> points, tangents;
      Resample(Half(section, half.from, half.to), count, points, tangents);
      for (size_t k = 0; k < points.size(); ++k) {
        const V2 p = points[k];
        const double length = std::hypot(tangents[k].x, tangents[k].y);
        // Rotates the tangent by -90 degrees and makes it unit length. A zero-length tangent gives
        // a zero normal, which leaves that point unscattered.
        V2 normal = length > 0 ? V2{tangents[k].y / length, -tangents[k].x / length} : V2{0, 0};
        // Flips the normal to point away from the centroid. For example, at point (1,0) with
        // centroid (0,0) and tangent (0,-1), the normal (-1,0) has dot product -1 and becomes
        // (1,0).
        if (normal.x * (p.x - cx) + normal.y * (p.y - cy) < 0) normal = {-normal.x, -normal.y};
        // Rotates the nominal point about the centroid and then adds the configured offset.
        const double rx = cx + cosA * (p.x - cx) - sinA * (p.y - cy) + settings.offsetX;
        const double ry = cy + sinA * (p.x - cx) + cosA * (p.y - cy) + settings.offsetY;
        // One draw per point, in output order, so changing the point count or the section order
        // shifts every later draw.
        const double scatter = settings.noise * gauss(random);
        const double mx = rx + scatter * normal.x;
        const double my = ry + scatter * normal.y;
        // The signed distance from nominal to measured along the outward normal, which includes
        // offset and rotation as well as noise. For example, with normal (1,0), no rotation,
        // offsetX 0.0004 and scatter 0.0001, the deviation is 0.0005.
        const double deviation = (mx - p.x) * normal.x + (my - p.y) * normal.y;
        // Fields are x, y, z, i, j, k and deviation, with the k component always 0.
        const double values[] = {mx, my, z, normal.x, normal.y, 0.0, deviation};
        // Point numbers restart at 1 in each block.
        std::string text = "PNT" + std::to_string(k + 1);
        for (double v : values) text += "   " + FormatFixed(v, 5);
        out.push_back(text);
      }
    }
  }
  // Any std::exception thrown while building or writing the document ends up in result.error,
  // while result.sections is already filled.
  try {
    WriteAll(output, RtfDocument(out));
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace zantrel::kormetsim
