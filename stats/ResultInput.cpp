/*
 * Reads the head of a report and the analysis values CSV into the stats types. Head lines go one
 * by one through TakeLine, which fills ReportTexts and stops at the first NUM_SECT or SECTION
 * line, whether the text comes from a string or a file. Trace then turns those texts into a
 * Measurement's part, time and fields, and IsoDate converts the date. ReadValuesCsv finds its
 * columns by heading name, splits records with Record and parses numbers with Number in the
 * decimal symbol that its separator implies.
 */
#include "stats/ResultInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#include "foundation/StringM.h"

namespace zantrel::stats {

namespace {

// The rest of the line after the keyword and a blank, or nullopt.
std::optional<std::string> After(const std::string& line, std::string_view keyword) {
  // Case is ignored, and the keyword must end the line or be followed by a blank, so PARTNO does
  // not match PART; 'PART  A1' gives 'A1'.
  if (line.size() < keyword.size() || !StartsWithNoCase(line, keyword)) return std::nullopt;
  // A bare keyword gives an empty text, so a lone TEXT line still adds an entry.
  if (line.size() == keyword.size()) return std::string();
  if (line[keyword.size()] != ' ' && line[keyword.size()] != '\t') return std::nullopt;
  return Trim(line.substr(keyword.size() + 1));
}

// Reads one head line; false when the measured data begin.
bool TakeLine(std::string line, ReportTexts& texts) {
  // Lines split at '\n' keep the '\r' of CRLF files.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string trimmed = Trim(line);
  // This is a prefix match: any line starting with either word ends the head.
  if (StartsWithNoCase(trimmed, "NUM_SECT") || StartsWithNoCase(trimmed, "SECTION")) return false;
  if (auto v = After(trimmed, "TEXT"))
    texts.texts.push_back(*v);
  else if (auto v = After(trimmed, "PART"))
    texts.part = *v;
  else if (auto v = After(trimmed, "DATE"))
    texts.date = *v;
  else if (auto v = After(trimmed, "SAVEDP"))
    texts.savedp = UCase(*v);
  return true;
}

bool Digits(std::string_view text, size_t from, size_t count, int& out) {
  if (from + count > text.size()) return false;
  out = 0;
  for (size_t k = from; k < from + count; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    out = out * 10 + (text[k] - '0');
  }
  return true;
}

// Two digits with a leading zero, for 0 to 99: 7 gives '07'.
std::string Two(int n) {
  return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
}

std::optional<double> Number(std::string text, char decimal) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // from_chars reads only '.', whatever the locale.
  if (decimal == ',') std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  // from_chars takes no leading '+', so '+0.0050' is read from its digits.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  // Trailing text, out-of-range and non-finite values throw, and ReadValuesCsv adds the line
  // number. An empty field means no value and is not an error.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw std::invalid_argument("\"" + text + "\" is not a number");
  return value;
}

// One CSV record from pos (quoted fields may hold separators, quotes doubled and line ends);
// false at the end of the text.
bool Record(std::string_view text, size_t& pos, char sep, std::vector<std::string>& fields) {
  fields.clear();
  if (pos >= text.size()) return false;
  std::string field;
  bool quoted = false;
  while (pos < text.size()) {
    const char c = text[pos++];
    // Inside quotes, separators and line ends are kept, and a doubled quote gives one quote:
    // "a""b",c gives a"b and c.
    if (quoted) {
      if (c != '"')
        field += c;
      else if (pos < text.size() && text[pos] == '"')
        field += text[pos++];
      else
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == sep) {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      field += c;
    }
  }
  // The last field is added even when empty, so a blank line gives one empty field.
  fields.push_back(std::move(field));
  return true;
}

}  // namespace

ReportTexts ReadReportTexts(std::string_view text) {
  ReportTexts texts;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    if (!TakeLine(std::string(text.substr(pos, end - pos)), texts)) break;
    // Past the last '\n', pos exceeds the size and the loop ends.
    pos = end + 1;
  }
  return texts;
}

std::optional<ReportTexts> ReadReportHead(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "Cannot read the report " + file.string() + ".";
    return std::nullopt;
  }
  ReportTexts texts;
  std::string line;
  while (std::getline(in, line) && TakeLine(line, texts)) {
  }
  return texts;
}

std::optional<std::string> IsoDate(std::string_view d) {
  int mo, da, yy, hh, mi, ss;
  // Only the exact 17-character layout passes, with every number two digits.
  if (d.size() != 17 || d[2] != '/' || d[5] != '/' || d[8] != ' ' || d[11] != ':' || d[14] != ':' ||
      !Digits(d, 0, 2, mo) || !Digits(d, 3, 2, da) || !Digits(d, 6, 2, yy) ||
      !Digits(d, 9, 2, hh) || !Digits(d, 12, 2, mi) || !Digits(d, 15, 2, ss))
    return std::nullopt;
  if (mo < 1 || mo > 12 || da < 1 || da > 31 || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
  // Years 00 to 69 fall in the 2000s and 70 to 99 in the 1900s: '03/15/24 08:05:09' gives
  // '2024-03-15 08:05:09'.
  const int year = yy < 70 ? 2000 + yy : 1900 + yy;
  return std::to_string(year) + "-" + Two(mo) + "-" + Two(da) + " " + Two(hh) + ":" + Two(mi) +
         ":" + Two(ss);
}

void Trace(Measurement& m, const ReportTexts& texts, const std::string& fallbackTime) {
  m.part = Trim(texts.part);
  m.measuredAt = IsoDate(Trim(texts.date)).value_or(fallbackTime);
  const std::array<std::pair<const char*, std::string*>, 6> named{{{"OPERATION", &m.operation},
                                                                   {"OPERATOR", &m.op},
                                                                   {"CMM", &m.cmm},
                                                                   {"PARTCOUNT", &m.partCount},
                                                                   {"MBRNO", &m.blade},
                                                                   {"LOTID", &m.lot}}};
  for (size_t k = 0; k < texts.texts.size(); ++k) {
    const std::string& text = texts.texts[k];
    const size_t eq = text.find('=');
    // Without '=', the whole text is the name and the value is empty.
    const std::string name = Trim(text.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : Trim(text.substr(eq + 1));
    if (name.empty()) continue;
    // The serial number's field comes first, under whatever name the installation gives it.
    if (k == 0) m.serial = value;
    for (const auto& [key, target] : named)
      if (EqualsNoCase(name, key) && target->empty()) *target = value;
    bool seen = false;
    // Names compare with case, and a repeated name keeps its first value.
    for (const auto& field : m.fields) seen = seen || field.first == name;
    if (!seen) m.fields.emplace_back(name, value);
  }
}

bool ReadValuesCsv(std::string_view text, std::vector<Value>& values, std::string& error) {
  values.clear();
  const size_t firstEnd = text.find('\n');
  const std::string_view first = text.substr(0, firstEnd);
  // A ';' anywhere in the heading line selects ';' with a decimal comma.
  const bool semicolon = first.find(';') != std::string_view::npos;
  const char sep = semicolon ? ';' : ',';
  const char decimal = semicolon ? ',' : '.';
  size_t pos = 0;
  std::vector<std::string> fields;
  if (!Record(text, pos, sep, fields)) {
    error = "the values file is empty";
    return false;
  }
  const std::array<const char*, 8> wanted{"Section",   "Code", "Actual", "Nominal",
                                          "Deviation", "Plus", "Minus",  "Status"};
  std::array<size_t, 8> at{};
  for (size_t w = 0; w < wanted.size(); ++w) {
    at[w] = fields.size();
    // If a heading is repeated, its last column is used.
    for (size_t k = 0; k < fields.size(); ++k)
      if (EqualsNoCase(Trim(fields[k]), wanted[w])) at[w] = k;
    if (at[w] == fields.size()) {
      error = "line 1: the values file has no column \"" + std::string(wanted[w]) + "\"";
      return false;
    }
  }
  const size_t columns = fields.size();
  long line = 1;
  while (Record(text, pos, sep, fields)) {
    ++line;
    // Blank lines are skipped before the field count is checked.
    if (fields.size() == 1 && Trim(fields[0]).empty()) continue;
    if (fields.size() != columns) {
      error = "line " + std::to_string(line) + ": " + std::to_string(fields.size()) +
              " fields where the heading has " + std::to_string(columns);
      return false;
    }
    const std::string status = UCase(Trim(fields[at[7]]));
    // This row is skipped before its numbers are read, so its empty fields raise no error.
    if (status == "NOT COMPUTED") continue;
    Value v;
    v.section = Trim(fields[at[0]]);
    v.calc = Trim(fields[at[1]]);
    try {
      v.actual = Number(fields[at[2]], decimal);
      v.nominal = Number(fields[at[3]], decimal);
      v.deviation = Number(fields[at[4]], decimal);
      v.plusTol = Number(fields[at[5]], decimal);
      v.minusTol = Number(fields[at[6]], decimal);
    } catch (const std::invalid_argument& e) {
      error = "line " + std::to_string(line) + ": " + e.what();
      return false;
    }
    if (v.calc.empty() || !v.actual ||
        (status != "OK" && status != "OUT" && status != "NOT JUDGED")) {
      error = "line " + std::to_string(line) + ": not a value of a calculation";
      return false;
    }
    // Only OUT flags a value; NOT JUDGED counts as in tolerance.
    v.oot = status == "OUT";
    values.push_back(std::move(v));
  }
  return true;
}

}  // namespace zantrel::stats
