/*
 * Turns numbers into text with the decimal symbol from the context ('.' without one), and text
 * back into numbers, accepting that symbol and a leading "+". Fixed-point output rounds halves
 * away from zero through a digit-by-digit fast path, falling back to snprintf for large or
 * non-finite values. The text parsers return nullopt instead of throwing, while Val and NumberOr
 * always give a number. FormatTime expands a date pattern in local time.
 */
#include "foundation/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/StringM.h"

namespace zantrel {

namespace {

char DecimalSymbol() {
  return HasContext() ? Ctx().decimalSymbol : '.';
}

// Text with the locale's decimal symbol turned into "." for from_chars.
std::string Canonical(std::string_view text) {
  // Trimmed first; every occurrence of the locale symbol becomes ".", so with ',' the text "1,5"
  // reads as 1.5.
  std::string s = Trim(text);
  const char d = DecimalSymbol();
  if (d != '.')
    for (char& c : s)
      if (c == d) c = '.';
  return s;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  static constexpr double kScales[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Powers up to 1e15 come from the table; larger decimals use pow.
  const double scale = decimals < 16 ? kScales[decimals] : std::pow(10.0, decimals);
  const char d = DecimalSymbol();
  // Halves round away from zero, as number formats do, not to even as printf does.
  if (std::isfinite(value) && std::fabs(value * scale) < 1e15) {
    // The rounded value in whole units of the last decimal, written digit by digit: the same
    // text as printing the rounded double, several times faster.
    const long long units = std::llround(value * scale);
    // The fast path runs only while the scaled value is below 1e15, where llround fits a long
    // long: 1.25 at one decimal scales to 12.5, rounds to 13 and prints "1.3", where printf prints
    // "1.2".
    unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                             : static_cast<unsigned long long>(units);
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* p = end;
    // Digits are written from the right: the decimals first, then the symbol, then at least one
    // integer digit, so 13 with one decimal gives "3", ".", "1".
    for (int i = 0; i < decimals; ++i) {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    }
    if (decimals > 0) *--p = d;
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    // For example, -0.04 at one decimal rounds to 0 and prints "0.0".
    if (units < 0) *--p = '-';  // a value that rounds to zero shows no sign
    out.append(p, static_cast<size_t>(end - p));
    return;
  }
  char buffer[512];
  // Large or non-finite values go through printf, cut to the buffer when longer.
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const char* begin = buffer;
  const char* end = buffer + (n < 0 ? 0 : std::min(n, static_cast<int>(sizeof buffer) - 1));
  // A minus before only zeros and the point is dropped, so -0.001 at two decimals gives "0.00", as
  // the fast path does.
  if (*begin == '-' &&
      std::string_view(begin + 1, end).find_first_not_of("0.") == std::string_view::npos)
    ++begin;
  const size_t at = out.size();
  out.append(begin, static_cast<size_t>(end - begin));
  // Only the appended part is scanned, so text already in out keeps its points.
  if (d != '.')
    for (size_t i = at; i < out.size(); ++i)
      if (out[i] == '.') out[i] = d;
}

std::string FormatFixed(double value, int decimals) {
  std::string s;
  AppendFixed(s, value, decimals);
  return s;
}

std::string MFormat(double value, int decimals) {
  DebugLog("MFormat: Format used: 0." + std::string(decimals > 0 ? decimals : 0, '0'), 9);
  std::string s = FormatFixed(value, decimals);
  // Zero decimals still end with the symbol: MFormat(5, 0) gives "5.".
  if (decimals == 0) s += DecimalSymbol();
  return s;
}

std::string ListNumber(long long value) {
  // A blank stands where a minus would, so 7 gives " 7" and -7 gives "-7".
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::optional<double> ToDouble(std::string_view text) {
  std::string s = Canonical(text);
  if (s.empty()) return std::nullopt;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // from_chars rejects a leading "+", so it is skipped; the whole trimmed text must parse or the
  // result is nullopt.
  if (*b == '+') ++b;
  double v = 0;
  auto [ptr, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || ptr != e) return std::nullopt;
  return v;
}

std::optional<long long> ToLong(std::string_view text) {
  std::string s = Trim(text);
  if (s.empty()) return std::nullopt;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (*b == '+') ++b;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(b, e, v);
  // On an integer parse failure the text is read as a double and rounded half away from zero:
  // "10.0" gives 10 and "2.5" gives 3; the 9e18 bound keeps llround within long long.
  if (ec != std::errc() || ptr != e) {
    // "10.0" in a settings file still means ten.
    if (auto d = ToDouble(text); d && std::isfinite(*d) && std::fabs(*d) < 9e18)
      return static_cast<long long>(std::llround(*d));
    return std::nullopt;
  }
  return v;
}

namespace {

std::optional<long long> InRange(double whole, long long low, long long high) {
  // 2^63 itself does not fit, so the bound is strictly below it.
  constexpr double kLimit = 9223372036854775808.0;
  // kLimit is 2^63; the cast is undefined outside the long long range, so that range is checked
  // first; low and high are inclusive.
  if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) return std::nullopt;
  const auto number = static_cast<long long>(whole);
  if (number < low || number > high) return std::nullopt;
  return number;
}

}  // namespace

std::optional<long long> ToWholeNumber(double value, long long low, long long high) {
  // std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
  return InRange(std::round(value), low, high);
}

std::optional<long long> ToTruncatedWholeNumber(std::string_view text, long long low,
                                                long long high) {
  const std::string s = Trim(text);
  long long whole = 0;
  const char* b = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
  const char* e = s.data() + s.size();
  // Whole numbers beyond a double's exact range stay exact.
  if (auto [ptr, ec] = std::from_chars(b, e, whole); ec == std::errc() && ptr == e && b != e)
    return whole < low || whole > high ? std::nullopt : std::optional<long long>(whole);
  // Otherwise the text is read as a double and truncated toward zero: "7.9" gives 7 and "-7.9"
  // gives -7.
  const std::optional<double> value = ToDouble(s);
  if (!value) return std::nullopt;
  return InRange(std::trunc(*value), low, high);
}

std::optional<long long> ToWholeNumber(std::string_view text, long long low, long long high) {
  // The text goes through ToLong, so "2.5" becomes 3 before the inclusive range test.
  const std::optional<long long> number = ToLong(text);
  if (!number || *number < low || *number > high) return std::nullopt;
  return number;
}

long long NumberOr(std::string_view text, long long fallback) {
  // Any text ToLong rejects, blank text included, gives fallback.
  auto v = ToLong(text);
  return v ? *v : fallback;
}

double Val(std::string_view text) {
  std::string s = Canonical(text);
  size_t i = 0;
  // Reads the longest run of digits and points after an optional sign and ignores the rest:
  // "12.5kg" gives 12.5, "1.2.3" gives 1.2 since from_chars stops at the second point, and text
  // with no number gives 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = i;
  while (digits < s.size() &&
         (std::isdigit(static_cast<unsigned char>(s[digits])) || s[digits] == '.'))
    ++digits;
  double v = 0;
  const char* b = s.data() + (s.size() && s[0] == '+' ? 1 : 0);
  std::from_chars(b, s.data() + digits, v);
  return v;
}

std::string FormatTime(std::chrono::system_clock::time_point when, std::string_view pattern) {
  // Uses local time through localtime_r; two() prints v % 100 with two digits, so yy takes the
  // last two digits of tm_year.
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return std::string(b);
  };
  std::string out;
  bool afterHour = false;
  size_t i = 0;
  // Patterns are matched left to right, "yyyy" before "yy"; unknown characters are copied.
  while (i < pattern.size()) {
    std::string_view rest = pattern.substr(i);
    if (rest.substr(0, 4) == "yyyy") {
      out += std::to_string(tm.tm_year + 1900);
      i += 4;
    } else if (rest.substr(0, 2) == "yy") {
      out += two(tm.tm_year);
      i += 2;
    } else if (rest.substr(0, 2) == "mm") {
      // mm is minutes when an hh came before it with no mm in between, else the month, so in
      // "dd.mm.yyyy hh:mm" the first mm gives the month and the second the minutes; nn is always
      // minutes.
      out += afterHour ? two(tm.tm_min) : two(tm.tm_mon + 1);
      afterHour = false;
      i += 2;
    } else if (rest.substr(0, 2) == "nn") {
      out += two(tm.tm_min);
      i += 2;
    } else if (rest.substr(0, 2) == "dd") {
      out += two(tm.tm_mday);
      i += 2;
    } else if (rest.substr(0, 2) == "hh") {
      out += two(tm.tm_hour);
      afterHour = true;
      i += 2;
    } else if (rest.substr(0, 2) == "ss") {
      out += two(tm.tm_sec);
      i += 2;
    } else {
      out += pattern[i];
      ++i;
    }
  }
  return out;
}

}  // namespace zantrel
