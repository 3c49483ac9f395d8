/*
 * Text helpers the geometry code shares: number formatting for the log and output files, a cheap
 * check of whether a log level is written, case-insensitive searches for a marker and for ignore
 * words in host report lines, a word splitter and a number reader working on views into a line,
 * and the settings file path. NumText, Logs and SettingsFile read the shared context. The searches
 * rely on a 256-entry table of ignore-word first letters, built once at start-up, and the splitter
 * relies on two character-class tables, one for each comma setting.
 */
#include "geometry/Support.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/TextFile.h"

namespace zantrel {

std::string NumText(double value) {
  if (value == 0) return "0";  // also for -0
  // As printf's "%.15g" writes it, without printf's cost: the log formats numbers by the
  // thousand.
  char buffer[40];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  // On a conversion error the text is empty.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Without a context the point stays a point.
  const char symbol = HasContext() ? Ctx().decimalSymbol : '.';
  if (symbol != '.') {
    for (char& c : text) {
      if (c == '.') c = symbol;
    }
  }
  return text;
}

bool Logs(int level) {
  if (!HasContext()) return false;
  const int debugLevel = Ctx().debugLevel;
  // Nothing is logged below debug level 5; at level 7, lines of levels up to 7 are written.
  return debugLevel >= 5 && level <= debugLevel;
}

bool ContainsUpper(std::string_view text, std::string_view upperNeedle) {
  if (upperNeedle.empty()) return true;
  if (text.size() < upperNeedle.size()) return false;
  // ASCII folding is enough: every needle is plain ASCII. This runs on every report line.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const char first = upperNeedle[0];
  // A letter and its lower case differ in one bit only; other characters match themselves.
  const bool letter = first >= 'A' && first <= 'Z';
  const char folded = letter ? static_cast<char>(first | 0x20) : first;
  const char mask = letter ? 0x20 : 0;
  // The needle fits in the text here, so this cannot wrap; last is the final start at which the
  // whole needle still fits.
  const size_t last = text.size() - upperNeedle.size();
  for (size_t start = 0; start <= last; ++start) {
    // For a letter, OR-ing 0x20 turns both cases into the lower case that folded holds; for 'A'
    // only 0x41 and 0x61 pass.
    if ((text[start] | mask) != folded) continue;
    size_t n = 1;
    while (n < upperNeedle.size() && upper(text[start + n]) == upperNeedle[n]) ++n;
    if (n == upperNeedle.size()) return true;
  }
  return false;
}

namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool At(std::string_view text, size_t start, std::string_view upperNeedle) {
  if (text.size() - start < upperNeedle.size()) return false;
  for (size_t n = 0; n < upperNeedle.size(); ++n) {
    if (Upper(text[start + n]) != upperNeedle[n]) return false;
  }
  return true;
}

}  // namespace

namespace {

// Each ignore word under its first letter, both cases.
const std::string_view kIgnoreWords[] = {"DIM", "AX ", "M   ", "PART", "R   ", "A   ", "BUILT"};
const auto kIgnoreFirst = [] {
  std::array<bool, 256> first{};
  for (std::string_view word : kIgnoreWords) {
    first[static_cast<unsigned char>(word[0])] = true;
    first[static_cast<unsigned char>(word[0] | 0x20)] = true;
  }
  return first;
}();

bool IgnoreWordAt(std::string_view text, size_t i) {
  const char c = Upper(text[i]);
  for (std::string_view word : kIgnoreWords) {
    // Two words start with A, so every word under the letter is tried.
    if (word[0] == c && At(text, i, word)) return true;
  }
  return false;
}

}  // namespace

bool ContainsIgnoreWord(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (kIgnoreFirst[static_cast<unsigned char>(text[i])] && IgnoreWordAt(text, i)) return true;
  }
  return false;
}

bool ScanReportLine(std::string_view text, std::string_view upperMarker, bool& ignoreWord) {
  ignoreWord = false;
  if (upperMarker.empty()) return true;
  const char markerFirst = upperMarker[0];
  const unsigned char markerLower = static_cast<unsigned char>(Lower(markerFirst));
  // Every ignore word starts with a letter, so the eight-byte skip is allowed only when the
  // marker's first character also has the 0x40 bit; a marker starting with a digit turns the skip
  // off.
  const bool skippable = (markerFirst & 0x40) != 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Every letter has the 0x40 bit; eight characters without it (digits, blanks, signs,
    // points) start no word looked for and pass at once.
    if (skippable && i + 8 <= n) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p + i, 8);
      if ((chunk & 0x4040404040404040ULL) == 0) {
        i += 8;
        continue;
      }
    }
    // At most eight characters are checked one by one before the fast skip is tried again.
    const size_t stop = std::min(n, i + 8);
    for (; i < stop; ++i) {
      const unsigned char c = p[i];
      if (!kIgnoreFirst[c] && c != static_cast<unsigned char>(markerFirst) && c != markerLower)
        continue;
      // Returns as soon as the marker is found, so ignoreWord then covers only the text before it.
      if (Upper(static_cast<char>(c)) == markerFirst && At(text, i, upperMarker)) return true;
      if (!ignoreWord && kIgnoreFirst[c]) ignoreWord = IgnoreWordAt(text, i);
    }
  }
  return false;
}

namespace {

// What each character does to the word splitter: 0 part of a word, 1 separates, 2 ends the line.
std::array<unsigned char, 256> SplitTable(bool commaSeparates) {
  std::array<unsigned char, 256> table{};
  for (unsigned char c : {' ', '\t', '='}) table[c] = 1;
  if (commaSeparates) table[static_cast<unsigned char>(',')] = 1;
  table[static_cast<unsigned char>('!')] = 2;
  return table;
}

const std::array<unsigned char, 256> kSplitWithComma = SplitTable(true);
const std::array<unsigned char, 256> kSplitWithoutComma = SplitTable(false);

}  // namespace

size_t SplitWords(std::string_view line, bool commaSeparates, std::string_view* words,
                  size_t capacity) {
  const std::array<unsigned char, 256>& table =
      commaSeparates ? kSplitWithComma : kSplitWithoutComma;
  size_t count = 0;
  // Line-end characters at a word's ends are not part of it.
  auto take = [&](size_t begin, size_t end) {
    while (begin < end && (line[begin] == '\r' || line[begin] == '\n')) ++begin;
    while (end > begin && (line[end - 1] == '\r' || line[end - 1] == '\n')) --end;
    if (end > begin) words[count++] = line.substr(begin, end - begin);
  };
  const unsigned char* p = reinterpret_cast<const unsigned char*>(line.data());
  const size_t n = line.size();
  size_t begin = 0;
  size_t i = 0;
  // Stops once capacity words are stored; the rest of the line is not looked at.
  for (; i < n && count < capacity; ++i) {
    const unsigned char kind = table[p[i]];
    if (kind == 0) continue;
    if (kind == 2) break;
    // Separators in a row, as in "A  =1", give no empty words.
    if (i > begin) take(begin, i);
    begin = i + 1;
  }
  // The last word is taken when the line ended or "!" stopped the scan, not when capacity was
  // reached. Example: "A=1 !x" gives "A" and "1".
  if (count < capacity && (i == n || table[p[i]] == 2)) take(begin, i);
  return count;
}

void SplitWords(std::string_view line, bool commaSeparates, std::vector<std::string_view>& words) {
  // Room for every word there can be: one per two characters, and one more.
  words.resize(line.size() / 2 + 1);
  words.resize(SplitWords(line, commaSeparates, words.data(), words.size()));
}

std::optional<double> WordNumber(std::string_view word, char decimal) {
  if (word.empty()) return std::nullopt;
  char buffer[64];
  std::string copy;
  const char* b = word.data();
  const char* e = word.data() + word.size();
  if (decimal != '.' && word.find(decimal) != std::string_view::npos) {
    char* out = buffer;
    // Words longer than the 64-character buffer go to a heap copy instead.
    if (word.size() > sizeof buffer) {
      copy.assign(word);
      out = copy.data();
    }
    for (size_t n = 0; n < word.size(); ++n) out[n] = word[n] == decimal ? '.' : word[n];
    b = out;
    e = out + word.size();
  }
  // from_chars rejects a leading "+", so it is stepped over; a lone "+" then fails to parse.
  if (*b == '+') ++b;
  double value = 0;
  const auto [end, ec] = std::from_chars(b, e, value);
  // The whole word must be a number: "12a" gives nothing.
  if (ec != std::errc() || end != e) return std::nullopt;
  return value;
}

std::string SettingsFile() {
  return Ctx().SettingsFile();
}

}  // namespace zantrel
