/*
 * Reads a text point file into a section, adding one point per usable line. Blank lines, lines
 * starting with '!' or "$$", lines of fewer than three words and, when parseFile finds "HITS",
 * lines of exactly seven words are skipped. The numbers on a line are read with the context's
 * decimal symbol. A leading number written without that symbol is taken as a point number and
 * dropped. How many numbers remain picks which Add overload receives them. An unreadable file
 * gives an empty section.
 */
#include "geometry/nReadPts.h"

#include <vector>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "geometry/Support.h"

namespace zantrel {

ijk ReadTXTBlade(const std::string& path) {
  ijk result;
  const bool generic = parseFile(path, "HITS", false);
  if (generic) DebugLog("Detected Kormet generic export file.", 9);
  const std::optional<std::string> content = ReadAll(NativePath(path));
  if (!content) {
    DebugLog("ReadTXTBlade: File not readable: " + path, 0);
    return result;
  }
  const char decimal = Ctx().decimalSymbol;
  const bool commaSeparates = Ctx().DecimalPoint();
  std::vector<std::string_view> words;
  std::vector<double> numbers;
  ForEachLine(*content, [&](std::string_view line) {
    if (Logs(10)) DebugLog("ReadTXTBlade: Line read: " + std::string(line), 10);
    const size_t begin = line.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos || line[begin] == '!' || line.substr(begin, 2) == "$$")
      return;
    SplitWords(line, commaSeparates, words);
    if (words.size() < 3 || (generic && words.size() == 7)) return;
    numbers.clear();
    bool firstHasDecimal = false;
    for (std::string_view word : words) {
      const std::optional<double> value = WordNumber(word, decimal);
      // Words that are not numbers are skipped, so text between the values does not stop the line
      // from being read.
      if (!value) continue;
      // A leading whole number is the point's number, not a coordinate.
      if (numbers.empty()) firstHasDecimal = word.find(decimal) != std::string_view::npos;
      numbers.push_back(*value);
    }
    bool added = false;
    if (numbers.size() >= 3) {
      // "12 1.5 2.0 3.0" starts with a whole number, so at is 1 and 1.5, 2.0, 3.0 become the
      // point. "1.5 2.0 3.0" gives at 0. "12 1.5 2.0" leaves only two values and is not added.
      size_t at = firstHasDecimal ? 0 : 1;
      const size_t count = numbers.size() - at;
      auto v = [&](size_t n) { return numbers[at + n]; };
      // Counts 4, 7 and 9 drop their last value. Any count outside 3 to 9 adds nothing.
      if (count == 3 || count == 4) {
        result.Add(v(0), v(1), v(2));
        added = true;
      } else if (count == 5) {
        result.Add(v(0), v(1), v(2), v(3), v(4));
        added = true;
      } else if (count == 6 || count == 7) {
        result.Add(v(0), v(1), v(2), v(3), v(4), v(5));
        added = true;
      } else if (count == 8 || count == 9) {
        result.Add(v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7));
        added = true;
      }
    }
    if (Logs(10)) {
      DebugLog(std::string(added ? "ReadTXTBlade: Data added: Line: "
                                 : "ReadTXTBlade: Data NOT added: Line: ") +
                   std::string(line),
               10);
    }
  });
  return result;
}

}  // namespace zantrel
