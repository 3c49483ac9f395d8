/*
 * Keeps measurements as text files in a spool folder until they are taken up. SpoolText writes a
 * heading, the traceability lines, field and value lines with escaped text, and an end line
 * counting the values; ParseSpoolText accepts only that shape. Put writes a .tmp file and renames
 * it to .msr, and Pending lists only .msr files, in name order. A reader then Reads each file and
 * calls Done or Reject. OpenEpisode and CloseEpisode make and remove an episode marker in the same
 * folder.
 */
#include "stats/Spool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace zantrel::stats {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeading = "ZANSTAT SPOOL 1";
constexpr const char* kExtension = ".msr";
constexpr const char* kEpisode = "episode.open";

// The measurement's traceability lines, by name (M: Measurement or const Measurement).
template <class M>
auto Keys(M& m) {
  using Text = decltype(&m.report);
  // The pointer type follows M's constness, so writing and parsing share this one list; its order
  // is the order SpoolText writes.
  return std::array<std::pair<const char*, Text>, 11>{{{"report", &m.report},
                                                       {"source", &m.source},
                                                       {"part", &m.part},
                                                       {"operation", &m.operation},
                                                       {"serial", &m.serial},
                                                       {"operator", &m.op},
                                                       {"cmm", &m.cmm},
                                                       {"part_count", &m.partCount},
                                                       {"blade", &m.blade},
                                                       {"lot", &m.lot},
                                                       {"measured_at", &m.measuredAt}}};
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Backslash, tab and line ends are escaped, so the tab and line splitting in ParseSpoolText
    // stays unambiguous: a tab inside a name is written as backslash and t.
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') {
      out += text[k];
      continue;
    }
    // A lone backslash at the end or an unknown escape makes the text unreadable.
    if (++k == text.size()) return std::nullopt;
    switch (text[k]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string Num(const std::optional<double>& v) {
  if (!v) return "";
  char buffer[32];
  // to_chars without a format writes the shortest text that reads back as the same double; an
  // empty optional writes an empty field.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *v);
  return ec == std::errc() ? std::string(buffer, end) : "";
}

bool ParseNum(std::string_view text, std::optional<double>& out) {
  // An empty field reads as no value.
  if (text.empty()) {
    out.reset();
    return true;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Split always returns at least one part, and neighbouring tabs give an empty part: a, tab, tab, b
// splits into 'a', '' and 'b'.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (true) {
    const size_t tab = line.find('\t', pos);
    parts.push_back(
        line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
    if (tab == std::string_view::npos) return parts;
    pos = tab + 1;
  }
}

// A name that sorts after every earlier one: the time in microseconds, a counter and a random
// tag for programs spooling in the same microsecond.
std::string NextName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned tag = std::random_device{}();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  char name[80];
  // Twenty zero-padded digits of time make name order follow time order. The counter wraps at a
  // million to fit its six digits.
  std::snprintf(name, sizeof name, "%020lld-%06u-%08x", static_cast<long long>(micros),
                counter++ % 1000000u, tag);
  return name;
}

}  // namespace

std::string SpoolText(const Measurement& m) {
  std::ostringstream out;
  out << kHeading << "\n";
  for (const auto& [key, value] : Keys(m)) out << key << "\t" << Escape(*value) << "\n";
  for (const auto& [name, value] : m.fields)
    out << "field\t" << Escape(name) << "\t" << Escape(value) << "\n";
  for (const Value& v : m.values)
    out << "value\t" << Escape(v.section) << "\t" << Escape(v.calc) << "\t" << Num(v.actual) << "\t"
        << Num(v.nominal) << "\t" << Num(v.plusTol) << "\t" << Num(v.minusTol) << "\t"
        << Num(v.deviation) << "\t" << (v.oot ? 1 : 0) << "\n";
  // The end line tells a whole file from one cut short.
  out << "end\t" << m.values.size() << "\n";
  return out.str();
}

std::optional<Measurement> ParseSpoolText(std::string_view text, std::string& error) {
  Measurement m;
  size_t pos = 0;
  long number = 0;
  bool ended = false;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // SpoolText ends with '\n', so after the end line pos reaches the size and no empty line
    // follows.
    pos = end + 1;
    ++number;
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    // Any line after the end line, even an empty one, rejects the file.
    if (ended) return bad("text after the end line");
    if (number == 1) {
      if (line != kHeading) return bad("not a spooled measurement");
      continue;
    }
    const auto parts = Split(line);
    // Split always returns a part, so parts[0] exists even for an empty line.
    if (parts[0] == "field") {
      if (parts.size() != 3) return bad("a field line needs a name and a value");
      auto name = Unescape(parts[1]), value = Unescape(parts[2]);
      if (!name || !value) return bad("a bad escape");
      m.fields.emplace_back(*name, *value);
    } else if (parts[0] == "value") {
      // The line holds the tag and eight fields, and the flag must be 0 or 1.
      if (parts.size() != 9 || (parts[8] != "0" && parts[8] != "1"))
        return bad("a value line needs eight fields");
      Value v;
      auto section = Unescape(parts[1]), calc = Unescape(parts[2]);
      if (!section || !calc) return bad("a bad escape");
      v.section = *section;
      v.calc = *calc;
      if (!ParseNum(parts[3], v.actual) || !ParseNum(parts[4], v.nominal) ||
          !ParseNum(parts[5], v.plusTol) || !ParseNum(parts[6], v.minusTol) ||
          !ParseNum(parts[7], v.deviation))
        return bad("a value is not a number");
      v.oot = parts[8] == "1";
      m.values.push_back(std::move(v));
    } else if (parts[0] == "end") {
      // The count must equal the value lines read so far, as SpoolText writes it.
      if (parts.size() != 2 || parts[1] != std::to_string(m.values.size()))
        return bad("the end line does not count the values");
      ended = true;
    } else {
      bool known = false;
      for (const auto& [key, target] : Keys(m)) {
        if (parts[0] != key) continue;
        // A repeated key takes its last value; keys not present stay empty.
        auto value = parts.size() == 2 ? Unescape(parts[1]) : std::nullopt;
        if (!value) return bad("a bad line for " + std::string(key));
        *target = *value;
        known = true;
      }
      if (!known) return bad("an unknown line");
    }
  }
  if (!ended) {
    error = "the file ends before its end line";
    return std::nullopt;
  }
  // A report and a known source are both required.
  if (m.report.empty() || (m.source != "analysis" && m.source != "host")) {
    error = "the measurement has no report or no known source";
    return std::nullopt;
  }
  return m;
}

bool Spool::Put(const Measurement& m, std::string& error) {
  std::error_code ec;
  // A failure here is left to the write below, which reports it.
  fs::create_directories(folder_, ec);
  const std::string name = NextName();
  const fs::path temporary = folder_ / (name + ".tmp");
  const fs::path final = folder_ / (name + kExtension);
  {
    // The stream closes at the end of this block, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << SpoolText(m);
    out.flush();
    if (!out) {
      error = "Cannot write into the spool folder " + folder_.string() + ".";
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  // Only now does the file carry the extension that Pending lists.
  fs::rename(temporary, final, ec);
  if (ec) {
    error = "Cannot write into the spool folder " + folder_.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::vector<fs::path> Spool::Pending() const {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder or a listing error ends the loop and returns what was found so far.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == kExtension)
      files.push_back(it->path());
  // Name order is time order, so the oldest measurement comes first.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<Measurement> Spool::Read(const fs::path& file, std::string& error) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto m = ParseSpoolText(text.str(), error);
  if (!m) error = file.string() + ", " + error;
  return m;
}

void Spool::Done(const fs::path& file) const {
  std::error_code ec;
  // Errors are ignored; a file that stays is listed again.
  fs::remove(file, ec);
}

void Spool::Reject(const fs::path& file) const {
  std::error_code ec;
  fs::create_directories(folder_ / "rejected", ec);
  // The file moves under its own name into rejected, where Pending no longer lists it; errors are
  // ignored.
  fs::rename(file, folder_ / "rejected" / file.filename(), ec);
}

bool Spool::OpenEpisode() const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // "x": made only when missing, so of two programs only one opens the episode.
  std::FILE* f = std::fopen((folder_ / kEpisode).c_str(), "wx");
  // This returns false when the marker already exists or cannot be made.
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool Spool::CloseEpisode() const {
  std::error_code ec;
  // This returns true only when a marker existed and was removed.
  return fs::remove(folder_ / kEpisode, ec);
}

}  // namespace zantrel::stats
