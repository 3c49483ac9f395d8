/*
 * Reads a report as a stream. Open or OpenText resets every member and reads header lines up to
 * the first SECTION line, which is kept in pending_. Each Next then consumes that line and the
 * point lines after it, up to the next line starting with S, which it keeps for the following
 * call. text_ holds the unread part of the file; Refill drops what pos_ has passed and appends one
 * piece. Lines are views into text_, so anything kept past the next read is copied into a string
 * first.
 */
#include "sim/camberix/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"

namespace zantrel::camberix {

namespace {

// '\r' counts as blank so CRLF files parse like LF files.
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The text after the keyword when the line starts with it (any case), trimmed.
std::optional<std::string> After(std::string_view line, std::string_view keyword) {
  if (!StartsWithNoCase(line, keyword)) return std::nullopt;
  return Trim(line.substr(keyword.size()));
}

}  // namespace

bool ReportReader::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto native = NativePath(path);
  // A directory is refused before fopen, so it gets the same "cannot be read" reason as a missing
  // file.
  file_.reset(std::filesystem::is_directory(native, ec) ? nullptr
                                                        : std::fopen(native.c_str(), "rb"));
  if (!file_) {
    error = "Report file " + path + " cannot be read.";
    return false;
  }
  text_.clear();
  pos_ = 0;
  lineNumber_ = 0;
  readError_ = false;
  pending_.reset();
  header_ = {};
  if (!ReadHeader(error)) return false;
  // ReadHeader stops quietly at the end of input, so a read error is only seen here through
  // readError_.
  if (readError_) error = "Report file " + path + " cannot be read.";
  return !readError_;
}

bool ReportReader::OpenText(std::string text, std::string& error) {
  file_.reset();
  text_ = std::move(text);
  pos_ = 0;
  lineNumber_ = 0;
  readError_ = false;
  pending_.reset();
  header_ = {};
  return ReadHeader(error);
}

// The unread tail, usually a partial line, moves to the front and up to piece_ bytes are appended.
// A zero-byte read means end of file or an error; the file is closed then, so later calls return
// false at once. OpenText never has a file and is never refilled.
bool ReportReader::Refill() {
  if (!file_) return false;
  text_.erase(0, pos_);
  pos_ = 0;
  const size_t kept = text_.size();
  // Read in pieces: a report of a whole rotor never has to sit in memory at once.
  text_.resize(kept + piece_);
  const size_t n = std::fread(text_.data() + kept, 1, piece_, file_.get());
  text_.resize(kept + n);
  if (n == 0) {
    readError_ = std::ferror(file_.get()) != 0;
    file_.reset();
    return false;
  }
  return true;
}

bool ReportReader::NextLine(std::string_view& line) {
  const void* nl = nullptr;
  while (true) {
    // Refill moves pos_ to 0, so the search after a refill runs over the kept tail plus the new
    // piece.
    if (pos_ < text_.size()) nl = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
    if (nl || !Refill()) break;
  }
  if (pos_ >= text_.size()) return false;
  const char* begin = text_.data() + pos_;
  // A last line without a newline is taken up to the end of the text.
  size_t length = nl ? static_cast<const char*>(nl) - begin : text_.size() - pos_;
  pos_ += length + (nl ? 1 : 0);
  if (length > 0 && begin[length - 1] == '\r') --length;
  line = std::string_view(begin, length);
  ++lineNumber_;
  return true;
}

bool ReportReader::ReadHeader(std::string& error) {
  std::string_view line;
  while (NextLine(line)) {
    // Leading blanks and tabs are dropped; a line made only of them becomes an empty view.
    const std::string_view trimmed =
        line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
    if (StartsWithNoCase(trimmed, "SECTION")) {
      // The SECTION line is copied because the view would not survive the next read.
      pending_ = std::string(trimmed);
      break;
    }
    // Keywords match as prefixes with no word boundary, and the first match in this order wins. A
    // line matching none of them is ignored.
    if (auto v = After(trimmed, "FLAVOR"))
      header_.flavor = *v;
    else if (auto v = After(trimmed, "PART"))
      header_.part = *v;
    else if (auto v = After(trimmed, "DATE"))
      header_.date = *v;
    else if (auto v = After(trimmed, "NOMINAL"))
      header_.nominal = *v;
    else if (auto v = After(trimmed, "TOLERANCE"))
      header_.tolerance = *v;
    else if (auto v = After(trimmed, "RADIUS"))
      header_.radius = ToDouble(*v);
    else if (auto v = After(trimmed, "TEXT"))
      header_.texts.push_back(*v);
    else if (auto v = After(trimmed, "REPORT"))
      header_.reportMode = UCase(*v);
    else if (auto v = After(trimmed, "AUTOPRINT"))
      header_.autoprint = UCase(*v);
    else if (auto v = After(trimmed, "SAVEDP"))
      header_.savedp = UCase(*v);
    else if (auto v = After(trimmed, "NUM_SECT"))
      header_.numSect = static_cast<long>(NumberOr(*v, 0));
    else if (auto v = After(trimmed, "OVERRIDE CALCS")) {
      // A negative or missing count is an error. Otherwise the next n lines are the codes; blank
      // ones are skipped but still counted, and the end of the file ends the list early.
      const long long n = NumberOr(*v, -1);
      if (n < 0) {
        error =
            "Report line " + std::to_string(lineNumber_) + " not understood: " + std::string(line);
        return false;
      }
      std::vector<std::string> codes;
      for (long long k = 0; k < n && NextLine(line); ++k) {
        std::string code = Trim(line);
        if (!code.empty()) codes.push_back(code);
      }
      header_.overrideCalcs = std::move(codes);
    }
  }
  return true;
}

// A section's head is the line held back by the header or the previous section; otherwise it is
// the next non-blank line.
bool ReportReader::Next(MeasuredSection& section, std::string& error) {
  std::string head;
  if (pending_) {
    head = std::move(*pending_);
    pending_.reset();
  } else {
    std::string_view line;
    do {
      if (!NextLine(line)) return false;
    } while (Trim(line).empty());
    head = std::string(line);
  }
  Words words = Tokenize(std::string_view(head));
  if (words.size() < 2 || !EqualsNoCase(words[0], "SECTION")) {
    error = "Report line " + std::to_string(lineNumber_) +
            " is not a SECTION line: " + std::string(head);
    return false;
  }
  section.label = words[1];
  // Missing counts become 0, and the two halves are read only when both are present (five words or
  // more).
  section.declared = words.size() > 2 ? static_cast<long>(NumberOr(words[2], 0)) : 0;
  section.half1 = words.size() > 4 ? static_cast<long>(NumberOr(words[3], 0)) : 0;
  section.half2 = words.size() > 4 ? static_cast<long>(NumberOr(words[4], 0)) : 0;
  section.points.clear();
  section.normals.clear();
  // The declared count only sizes the first allocation: a count no report could hold (the
  // line is the writer's, not a promise) must not be asked of the allocator.
  constexpr long kReserveLimit = 1L << 16;
  const auto expected = static_cast<size_t>(std::clamp(section.declared, 0L, kReserveLimit));
  section.points.reserve(expected);
  section.normals.reserve(expected);
  double zSum = 0;
  std::string_view line;
  while (NextLine(line)) {
    size_t first = 0;
    while (first < line.size() && Blank(line[first])) ++first;
    if (first == line.size()) continue;
    // Any line whose first non-blank character is S or s ends the section. It is taken as the next
    // head, and the next call checks that it really is a SECTION line.
    if (line[first] == 'S' || line[first] == 's') {
      pending_ = std::string(line.substr(first));
      break;
    }
    double v[6] = {0, 0, 0, 0, 0, 0};
    // At least x, y and z are needed; missing i and j stay 0. "1.0 2.0 0.5" gives point (1, 2),
    // normal (0, 0) and height 0.5.
    const int n = ParseNumbers(line.substr(first), v, 6);
    if (n < 3) {
      error = "Report line " + std::to_string(lineNumber_) +
              " is not a point line: " + std::string(line);
      return false;
    }
    section.points.push_back({v[0], v[1]});
    section.normals.push_back({v[3], v[4]});
    zSum += v[2];
  }
  // A section without points gets height 0 instead of dividing by zero.
  section.z = section.points.empty() ? 0 : zSum / section.points.size();
  // A read error shows only once the file has ended, so a section cut off by one is refused rather
  // than analysed short.
  if (readError_) {
    error = "The report could not be read to its end.";
    return false;
  }
  return true;
}

}  // namespace zantrel::camberix
