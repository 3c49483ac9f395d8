#pragma once
// Small helpers the geometry routines share.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrel {

// A number as the log and the output files show it: up to 15 significant digits, no trailing
// zeros, the locale's decimal symbol ("45", "0.2", "12.3456789").
std::string NumText(double value);

// Whether DebugLog would write a line of this level; lets hot loops skip building the text.
bool Logs(int level);

// Whether the text contains the needle, ignoring case; the needle is given in upper case.
bool ContainsUpper(std::string_view text, std::string_view upperNeedle);

// Whether the text contains any of the words a host report's point line must not hold: "DIM",
// "AX ", "M   ", "PART", "R   ", "A   ", "BUILT", ignoring case. One pass over the text.
bool ContainsIgnoreWord(std::string_view text);

// One look at every character of a host report line: whether it holds the marker word (given in
// upper case, compared ignoring case, as ContainsUpper does), and if not, whether it holds an
// ignore word (as ContainsIgnoreWord).
bool ScanReportLine(std::string_view text, std::string_view upperMarker, bool& ignoreWord);

// The words of a line as the shared word splitter Tokenize gives them, as views into the line:
// blanks, tabs and "=" separate words, commas too when commaSeparates, "!" ends the line, and
// line-end characters at a word's ends are dropped.
void SplitWords(std::string_view line, bool commaSeparates, std::vector<std::string_view>& words);
// The same into an array: keeps the first `capacity` words and returns how many there are, or
// `capacity` when there are at least that many.
size_t SplitWords(std::string_view line, bool commaSeparates, std::string_view* words,
                  size_t capacity);

// A word as SplitWords gives it (no blanks at its ends) as a number, exactly as ToDouble reads it
// (the decimal symbol given, a leading "+"), without copying the word.
std::optional<double> WordNumber(std::string_view word, char decimal);

// Lines of a text ended by LF or CR LF; the last line may lack its end.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line);
    start = next;
  }
}

// The settings file of the running installation.
std::string SettingsFile();

}  // namespace zantrel
