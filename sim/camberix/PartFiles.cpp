/*
 * Reads a flavor file. Lines before the CALCS line may give a calculation's heading as "CODE
 * LABEL1 text" or "CODE LABEL2 text". The line "CALCS n" is followed by n lines of one code each,
 * and reading stops after that block.
 */
#include "sim/camberix/PartFiles.h"

#include <algorithm>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "sim/camberix/Report.h"

namespace zantrel::camberix {

std::optional<double> TrailingNumber(const std::string& text) {
  Words words = Tokenize(std::string_view(text));
  if (words.empty()) return std::nullopt;
  return ToDouble(words.back());
}

std::optional<Flavor> ReadFlavor(const std::string& path, std::string& error) {
  auto lines = ReadLines(NativePath(path));
  if (!lines) {
    error = "Flavor file " + path + " cannot be read.";
    return std::nullopt;
  }
  Flavor flavor;
  std::map<std::string, std::string> label2;
  bool block = false;
  for (size_t k = 0; k < lines->size(); ++k) {
    const std::string line = Trim((*lines)[k]);
    if (IsCommentLine(line)) continue;
    Words words = Tokenize(std::string_view(line));
    if (words.empty()) continue;
    if (StartsWithNoCase(line, "CALCS")) {
      // A missing or unreadable count gives 0: the block is found but holds no code.
      const long long n = words.size() >= 2 ? ToLong(words[1]).value_or(0) : 0;
      // Every line after CALCS counts toward n, comments and blanks included, so "CALCS 3"
      // followed by a comment line yields at most two codes.
      for (long long i = 0; i < n && k + 1 < lines->size(); ++i) {
        const std::string code = Trim((*lines)[++k]);
        Words codeWords = Tokenize(std::string_view(code));
        if (IsCommentLine(code) || codeWords.empty()) continue;
        if (codeWords.size() > 1) {
          error = "Flavor file " + path + ": a calculation line holds more than one code: " + code;
          return std::nullopt;
        }
        flavor.codes.push_back(codeWords[0]);
      }
      block = true;
      // Lines after the block are not read, so a label must come before CALCS to be seen.
      break;
    }
    // "CODE LABEL1 text": the heading (and the distance) of that calculation.
    for (const char* key : {"LABEL1", "LABEL2"}) {
      if (words.size() >= 3 && words[1] == key) {
        std::string text;
        for (size_t w = 2; w < words.size(); ++w) text += (w > 2 ? " " : "") + words[w];
        (std::string(key) == "LABEL1" ? flavor.labels : label2)[words[0]] = text;
      }
    }
  }
  if (!block) {
    error = "Flavor file " + path + " has no CALCS block.";
    return std::nullopt;
  }
  // emplace leaves an existing entry alone: LABEL1 wins over LABEL2 for the same code, while a
  // later line of the same kind overwrites an earlier one.
  for (const auto& [code, text] : label2) flavor.labels.emplace(code, text);
  return flavor;
}

}  // namespace zantrel::camberix
