// The point-line readers split and convert words in place; the shared word splitter Tokenize and
// ToDouble, as the readers first used them, define what they must give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "geometry/ReadPts.h"
#include "geometry/Support.h"
#include "platform/testing/TestPlatform.h"

namespace zantrel {
namespace {

// The first forms of ContainsUpper and Parseline, word for word.
bool RefContainsUpper(std::string_view text, std::string_view upperNeedle) {
  if (upperNeedle.empty()) return true;
  if (text.size() < upperNeedle.size()) return false;
  // ASCII folding is enough: every needle is plain ASCII. This runs on every report line.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const char first = upperNeedle[0];
  // The last start at which the needle still fits: text of 10 characters and a needle of 4 try
  // starts 0 to 6. The size check above keeps this subtraction from wrapping below zero.
  const size_t last = text.size() - upperNeedle.size();
  for (size_t start = 0; start <= last; ++start) {
    // Only the text is folded, never the needle, so a needle must already be upper case to match:
    // a needle "dim" could never match a letter.
    if (upper(text[start]) != first) continue;
    size_t n = 1;
    while (n < upperNeedle.size() && upper(text[start + n]) == upperNeedle[n]) ++n;
    if (n == upperNeedle.size()) return true;
  }
  return false;
}

bool IsNumeric(const std::string& word) {
  return ToDouble(word).has_value();
}

bool Ignored(std::string_view line) {
  // The line is folded, so "PARTIAL" and "DIMENSION" hold "PART" and "DIM". Entries ending in
  // spaces need those spaces in the line, so "MAX 1.0" holds "AX " but "AXIS" does not.
  static const std::string_view kIgnore[] = {"DIM", "AX ", "M   ", "PART", "R   ", "A   ", "BUILT"};
  for (std::string_view word : kIgnore) {
    if (RefContainsUpper(line, word)) return true;
  }
  // An empty or all-whitespace line is ignored as well.
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Single precision, as the host's numbers are meant.
double Single(const std::string& word, std::string_view line) {
  const std::optional<double> value = ToDouble(word);
  if (!value)
    throw PointConversionError("\"" + word + "\" is not a number in: " + std::string(line));
  // Rounding through float drops digits a double would keep, as the readers' tests check with F().
  return static_cast<double>(static_cast<float>(*value));
}
bool RefParseline(std::string_view line, PointValues& values) {
  if (Ignored(line)) {
    if (Logs(10)) DebugLog("Parseline ignored line: " + std::string(line), 10);
    return false;
  }
  const Words words = Tokenize(line);
  const size_t w = words.size();
  const bool lastNumeric = w > 0 && IsNumeric(words.back());
  // The word count chooses which seven consecutive words become the values. With 9 words, "PNT 7
  // 1.0 2.0 3.0 0 0 1 0.05" ends in a number and takes words 3 to 9. Ending in "OUT" instead, it
  // takes words 2 to 8. With 8 words it always takes 2 to 8.
  size_t first = 0;  // 1-based number of the first word taken
  switch (w) {
    case 8:
      if (!IsNumeric(words[1])) return false;
      first = 2;
      break;
    case 9:
      if (!IsNumeric(words[2])) return false;
      first = lastNumeric ? 3 : 2;
      break;
    case 10:
      if (!IsNumeric(words[3])) return false;
      first = lastNumeric ? 4 : 3;
      break;
    case 11:
      // The last seven words when the last is a number, as for 9 and 10 words.
      if (!IsNumeric(words[3])) return false;
      first = lastNumeric ? 5 : 4;
      break;
    default:
      if (Logs(9)) {
        DebugLog("Reading Kormet output line not understood, line: " + std::string(line), 9);
      }
      return false;
  }
  double v[7];
  // Any of the seven that is not a number throws PointConversionError out of the parse rather than
  // giving false.
  for (size_t n = 0; n < 7; ++n) v[n] = Single(words[first - 1 + n], line);
  values = PointValues{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
  return true;
}

// Lines made of words a report or a points file may hold, and of the odd ones.
std::string RandomLine(std::mt19937& rng) {
  // The first twelve entries are the pool for the "mostly numbers" draw, which takes word(rng) %
  // 12; the rest are only reached by the full draw.
  static const char* kWords[] = {"1.5",   "-0.25", "+3",   "1e5",    "1,5", ".5",    "5.",
                                 "nan",   "inf",   "0x1A", "--1",    "+-1", "1.2.3", "12.3456789",
                                 "0",     "-0",    "7",    "PNT7",   "P1",  "dim",   "part",
                                 "AX",    "A",     "M",    "R",      "OUT", "Built", "POINTDATA",
                                 "1e400", "\r",    "x1",   "1.5e-3", "-.5", "+",     "-",
                                 "1,25",  "3,",    ",",    "1.0\r",  "1\r2"};
  static const char* kGaps[] = {" ", "   ", "\t", "=", ",", " ! ", "  \t ", " = "};
  std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<size_t> gap(0, std::size(kGaps) - 1);
  // From 0 to 13 words: fewer than the 8 to 11 a point line needs, those counts, and more. A
  // quarter of the lines start with a space.
  std::uniform_int_distribution<int> count(0, 13);
  std::string line = rng() % 4 == 0 ? " " : "";
  const int words = count(rng);
  for (int n = 0; n < words; ++n) {
    // Mostly numbers, so that most lines get as far as the conversion.
    line += rng() % 3 ? kWords[word(rng) % 12] : kWords[word(rng)];
    // Single spaces four times in five, otherwise one of the other gaps, so tabs, commas, "=" and
    // "!" separators all occur.
    if (n + 1 < words) line += rng() % 5 ? " " : kGaps[gap(rng)];
  }
  if (rng() % 6 == 0) line += "  ";
  return line;
}

TEST(ParsingEquivalence, WordsAndNumbersAsTokenizeAndToDouble) {
  for (char decimal : {'.', ','}) {
    TestPlatform tp(0);
    tp.context.decimalSymbol = decimal;
    // Each decimal symbol seeds its own generator with the character's value, so both runs are
    // repeatable but see different lines.
    std::mt19937 rng(decimal);
    std::vector<std::string_view> words;
    for (int round = 0; round < 20000; ++round) {
      const std::string line = RandomLine(rng);
      // The reused vector is filled with views into line, which lives until the end of the round.
      SplitWords(line, tp.context.DecimalPoint(), words);
      const Words expected = Tokenize(std::string_view(line));
      ASSERT_EQ(expected.size(), words.size()) << "[" << line << "]";
      for (size_t n = 0; n < words.size(); ++n) {
        ASSERT_EQ(expected[n], words[n]) << "[" << line << "]";
        const std::optional<double> a = ToDouble(expected[n]);
        const std::optional<double> b = WordNumber(words[n], decimal);
        // Both must agree on whether each word is a number and, unless it is NaN, on its exact
        // value; NaN is checked only for presence because NaN never equals itself.
        ASSERT_EQ(a.has_value(), b.has_value()) << "[" << expected[n] << "]";
        if (a && !std::isnan(*a)) {
          ASSERT_EQ(*a, *b) << "[" << expected[n] << "]";
        }
      }
    }
  }
}

TEST(ParsingEquivalence, ParselineAsFirstWritten) {
  for (char decimal : {'.', ','}) {
    // At level 10 both the ignored-line and the not-understood messages are logged, so the log
    // comparison below covers them.
    TestPlatform tp(10);
    tp.context.decimalSymbol = decimal;
    // Offset by one so the lines differ from those of the previous test.
    std::mt19937 rng(decimal + 1);
    int points = 0, errors = 0;
    for (int round = 0; round < 20000; ++round) {
      const std::string line = RandomLine(rng);
      PointValues expected, actual;
      std::string expectedError, actualError;
      bool expectedResult = false, actualResult = false;
      // A thrown error is part of the outcome: both forms must throw on the same lines with the
      // same message, including the quoted line.
      try {
        expectedResult = RefParseline(line, expected);
      } catch (const PointConversionError& e) {
        expectedError = e.what();
      }
      try {
        actualResult = Parseline(line, actual);
      } catch (const PointConversionError& e) {
        actualError = e.what();
      }
      ASSERT_EQ(expectedResult, actualResult) << "[" << line << "]";
      ASSERT_EQ(expectedError, actualError) << "[" << line << "]";
      // These counts show that the random lines reach both accepted points and conversion errors,
      // over 200 of each in 20000.
      points += expectedResult;
      errors += !expectedError.empty();
      if (!expectedResult) continue;
      const double e[] = {expected.x, expected.y, expected.z, expected.i,
                          expected.j, expected.k, expected.v7};
      const double a[] = {actual.x, actual.y, actual.z, actual.i, actual.j, actual.k, actual.v7};
      for (int n = 0; n < 7; ++n) {
        // A NaN in the reference is skipped, since no equality could hold.
        if (!std::isnan(e[n])) {
          ASSERT_EQ(e[n], a[n]) << "[" << line << "] value " << n;
        }
      }
    }
    EXPECT_GT(points, 200);
    EXPECT_GT(errors, 200);
    // Both wrote the same log lines, one after the other: every line twice in a row.
    const std::vector<std::string> log = tp.LogLines();
    // The reference runs before Parseline on each line, so each message it logs must be followed
    // at once by the same one. Odd length or an unequal pair means one logged where the other did
    // not.
    ASSERT_EQ(log.size() % 2, 0u);
    for (size_t n = 0; n < log.size(); n += 2) ASSERT_EQ(log[n], log[n + 1]);
  }
}

// One look at a report line answers both questions as the separate searches did.
TEST(ParsingEquivalence, MarkerAndIgnoreWordsInOneScan) {
  std::mt19937 rng(9);
  static const char* kInserts[] = {"POINTDATA", "pointdata", "PointData",  "POINTDAT",
                                   "PUNKTINFO", "punktinfo", "Dim",        "ax ",
                                   "m   ",      "Part",      "r   ",       "A   ",
                                   "built",     "BUIL",      "pointdata\r"};
  for (int round = 0; round < 20000; ++round) {
    std::string line = RandomLine(rng);
    // Half the lines get a marker or ignore word at any position: in each case form, as near
    // misses such as "POINTDAT" and "BUIL", or with a trailing "\r".
    const size_t at = rng() % (line.size() + 1);
    if (rng() % 2) line.insert(at, kInserts[rng() % std::size(kInserts)]);
    for (std::string_view marker : {"POINTDATA", "PUNKTINFO"}) {
      bool ignoreWord = false;
      // ScanReportLine finds the marker and sets ignoreWord in one pass; ContainsUpper on its own
      // must also match the reference.
      const bool found = ScanReportLine(line, marker, ignoreWord);
      ASSERT_EQ(RefContainsUpper(line, marker), found) << "[" << line << "]";
      ASSERT_EQ(RefContainsUpper(line, marker), ContainsUpper(line, marker)) << "[" << line << "]";
      if (!found) {
        // Ignored also accepts blank lines, but blank lines hold no ignore word, so they are
        // excluded here; the flag is checked only when the marker was not found.
        const bool expected =
            Ignored(line) && line.find_first_not_of(" \t\r\n") != std::string::npos;
        ASSERT_EQ(expected, ignoreWord) << "[" << line << "]";
        ASSERT_EQ(expected, ContainsIgnoreWord(line)) << "[" << line << "]";
      }
    }
  }
}

// The log's numbers are written as printf's "%.15g" writes them.
TEST(ParsingEquivalence, NumTextAsPrintf) {
  TestPlatform tp(0);
  std::mt19937_64 rng(5);
  // Mantissas up to 10 times powers from -320 to 308 reach subnormal values and, for mantissas
  // above about 1.8 at the top power, infinity.
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 308);
  std::vector<double> values = {1,
                                -1,
                                0.1,
                                45,
                                89,
                                9999,
                                12.3456789,
                                1e15,
                                1e16,
                                123456789012345678.0,
                                5e-324,
                                1.7976931348623157e308,
                                -2.5e-7,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (int n = 0; n < 100000; ++n) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
  // Values rounded to five decimals, like coordinates written to files.
  for (int n = 0; n < 10000; ++n) values.push_back(std::round(mantissa(rng) * 1e5) / 1e5);
  for (double v : values) {
    if (v == 0) continue;  // "0" for either sign, on purpose
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", v);
    // NumText must give exactly snprintf's text, for example "9999" for 9999 and "1e+15" for 1e15.
    ASSERT_EQ(NumText(v), expected) << v;
  }
}

}  // namespace
}  // namespace zantrel
