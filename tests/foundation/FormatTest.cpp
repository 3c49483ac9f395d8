/*
 * Checks the number and time formatting and the number reading of the foundation library against
 * fixed expected texts. Each test builds a TestPlatform first. Its context supplies the decimal
 * symbol that formatters and readers use, and its clock supplies a fixed time. Setting
 * tp.context.decimalSymbol part-way through a test changes only the calls after it. Whole-number
 * reading is checked through tables of WholeCase rows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;

namespace {

// Rounding is half away from zero, so MFormat(2.5, 0) gives "3." and keeps the decimal symbol even
// with no decimals. A value that rounds to zero, such as -0.000001 at five decimals, loses its
// minus sign. ListNumber leaves a blank where a minus would stand.
TEST(Format, FixedDecimalsInBothLocales) {
  TestPlatform tp;
  EXPECT_EQ(FormatFixed(1.23456789, 5), "1.23457");
  EXPECT_EQ(FormatFixed(-0.5, 5), "-0.50000");
  EXPECT_EQ(FormatFixed(-0.000001, 5), "0.00000");
  EXPECT_EQ(FormatFixed(12345.6, 4), "12345.6000");
  EXPECT_EQ(MFormat(2.5, 2), "2.50");
  EXPECT_EQ(MFormat(2.5, 0), "3.");
  EXPECT_EQ(MFormat(2.5, 3), "2.500");
  EXPECT_EQ(ListNumber(5), " 5");
  EXPECT_EQ(ListNumber(-5), "-5");
  tp.context.decimalSymbol = ',';
  EXPECT_EQ(FormatFixed(1.5, 5), "1,50000");
  EXPECT_EQ(MFormat(2.5, 2), "2,50");
  EXPECT_EQ(MFormat(2.0, 0), "2,");
}

// The digit writer gives the text of printing the value rounded half away from zero.
TEST(Format, FixedMatchesPrintingTheRoundedValue) {
  TestPlatform tp;
  // A fixed seed gives the same 2000 random values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-2000.0, 2000.0);
  const double fixed[] = {0.0,  -0.0,   0.000005, -0.000005,    0.123455, 99999.999995,
                          1e14, -1e-12, 1e16,     std::nan(""), 2.5,      -2.5};
  std::vector<double> values(std::begin(fixed), std::end(fixed));
  for (int n = 0; n < 2000; ++n) values.push_back(spread(random));
  for (double v : values)
    for (int decimals : {0, 2, 4, 5}) {
      const double scale = std::pow(10.0, decimals);
      // The reference scales by 10^decimals, rounds half away from zero and scales back, so -2.5
      // at 0 decimals gives -3. From a scaled magnitude of 1e15 upward the value is printed as it
      // is.
      const double rounded = std::fabs(v * scale) < 1e15 ? std::round(v * scale) / scale : v;
      char text[512];
      std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
      std::string expected = text;
      // A result that prints as zeros only drops its sign, as FormatFixed does: "-0.00000" from
      // -0.000001 becomes "0.00000".
      if (expected[0] == '-' && expected.find_first_not_of("-0.") == std::string::npos)
        expected.erase(0, 1);
      EXPECT_EQ(FormatFixed(v, decimals), expected) << v << " " << decimals;
    }
}

// Readers return an empty optional for empty text or trailing characters. NumberOr falls back to
// its second argument, and Val reads the leading number and ignores the rest.
TEST(Format, ParsingFollowsTheLocale) {
  TestPlatform tp;
  EXPECT_EQ(*ToDouble(" 1.5 "), 1.5);
  EXPECT_EQ(*ToDouble("-2e3"), -2000);
  EXPECT_FALSE(ToDouble("1.5x"));
  EXPECT_FALSE(ToDouble(""));
  EXPECT_EQ(*ToLong("10"), 10);
  EXPECT_EQ(NumberOr("abc"), 0);
  EXPECT_EQ(NumberOr("", 10), 10);
  EXPECT_EQ(Val("12.5abc"), 12.5);
  EXPECT_EQ(Val("abc"), 0);
  tp.context.decimalSymbol = ',';
  EXPECT_EQ(*ToDouble("1,25"), 1.25);
}

// Built with 9, the platform logs one line per MFormat call naming its pattern, so two calls leave
// two lines. Built with 8, it logs none.
TEST(Format, MFormatLogsItsPattern) {
  TestPlatform tp(9);
  MFormat(2.5, 3);
  MFormat(2.5, 0);
  EXPECT_TRUE(tp.LogHas("MFormat: Format used: 0.000"));
  EXPECT_EQ(tp.LogLines().size(), 2u);
  TestPlatform quiet(8);
  MFormat(2.5, 3);
  EXPECT_TRUE(quiet.LogLines().empty());
}

// A text, the range it must lie in, and the whole number it reads as (nullopt: unreadable).
struct WholeCase {
  const char* text;
  long long low, high;
  std::optional<long long> expected;
};

// Every reader turns numbers into whole numbers through ToWholeNumber: what does not fit is
// unreadable, never a wrapped or undefined conversion.
TEST(Format, WholeNumbersAreCheckedAgainstTheirRange) {
  TestPlatform tp;
  // "2.6" reads as 3, rounded rather than cut. LLONG_MAX itself fits but one more does not, and
  // the same digits fail once the range ends at INT_MAX.
  const WholeCase cases[] = {
      {"12", 0, 100, 12},
      {" -3 ", LLONG_MIN, LLONG_MAX, -3},
      {"2.6", 0, 100, 3},
      {"101", 0, 100, std::nullopt},
      {"-1", 0, 100, std::nullopt},
      {"1e30", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"inf", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"nan", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {"9223372036854775808", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"9223372036854775807", 1, INT_MAX, std::nullopt},
      {"x", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"", LLONG_MIN, LLONG_MAX, std::nullopt},
  };
  for (const WholeCase& c : cases)
    EXPECT_EQ(ToWholeNumber(c.text, c.low, c.high), c.expected) << c.text;
  // 9.2233720368547758e18 is 2^63, one past LLONG_MAX, so it is refused, while its negative is
  // exactly LLONG_MIN. 499.5 rounds to 500, which is still inside 1 to 500.
  EXPECT_EQ(ToWholeNumber(9.2233720368547758e18), std::nullopt);
  EXPECT_EQ(ToWholeNumber(-9.2233720368547758e18), LLONG_MIN);
  EXPECT_EQ(ToWholeNumber(1e30), std::nullopt);
  EXPECT_EQ(ToWholeNumber(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(ToWholeNumber(499.5, 1, 500), 500);
}

// Where a file's value is declared truncated, the fraction goes toward zero; what does not fit
// is still unreadable.
TEST(Format, TruncatedWholeNumbers) {
  // The fraction is cut before the range check: "-0.5" becomes 0 and fits 0 to 100, and "100.99"
  // becomes 100.
  TestPlatform tp;
  const WholeCase cases[] = {
      {"2.9", LLONG_MIN, LLONG_MAX, 2},
      {" 3.0 ", LLONG_MIN, LLONG_MAX, 3},
      {"-2.9", LLONG_MIN, LLONG_MAX, -2},
      {"+7", LLONG_MIN, LLONG_MAX, 7},
      {"100.99", 0, 100, 100},
      {"101", 0, 100, std::nullopt},
      {"-0.5", 0, 100, 0},
      {"1e30", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"inf", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"nan", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {"9223372036854775808", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"2.9x", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"", LLONG_MIN, LLONG_MAX, std::nullopt},
  };
  for (const WholeCase& c : cases)
    EXPECT_EQ(ToTruncatedWholeNumber(c.text, c.low, c.high), c.expected) << c.text;
  tp.context.decimalSymbol = ',';
  EXPECT_EQ(ToTruncatedWholeNumber("2,9"), 2);
}

// The test clock's fixed time fills two-digit fields. "mm" gives the month beside yy and dd but
// the minutes after hh, as "yymmddhhmmss" shows.
TEST(Format, DatesAndTimes) {
  TestPlatform tp;
  const auto t = tp.clock.Now();
  EXPECT_EQ(FormatTime(t, "mm/dd/yy"), "03/04/26");
  EXPECT_EQ(FormatTime(t, "hh:mm:ss"), "05:06:07");
  EXPECT_EQ(FormatTime(t, "yymmdd"), "260304");
  EXPECT_EQ(FormatTime(t, "hhmmss"), "050607");
  EXPECT_EQ(FormatTime(t, "yymmddhhmmss"), "260304050607");
  EXPECT_EQ(FormatTime(t, "mm/dd/yy hh:mm:ss"), "03/04/26 05:06:07");
}

}  // namespace
