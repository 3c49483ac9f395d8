/*
 * Reads a ".ua" nominal file through ListInput, taking fixed header lines one at a time and point
 * data as records. The header's section count controls how many sections follow. Each section's
 * points end at the first record that does not have seven words. Nose and tail are left at 0 for
 * ReadNominal to find.
 */
#include "sim/kormet/UaNominal.h"

#include "bladefiles/ListInput.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"

namespace zantrel::kormetsim {

namespace {

// Returns the trimmed text after the first colon, or an empty string when there is none.
std::string AfterColon(const std::string& line) {
  const size_t colon = line.find(':');
  return Trim(colon == std::string::npos ? std::string_view{}
                                         : std::string_view(line).substr(colon + 1));
}

}  // namespace

std::vector<NominalSection> ReadUaNominal(const std::filesystem::path& file, std::string& error) {
  auto bad = [&](const std::string& what) {
    error = what + " in " + file.string();
    return std::vector<NominalSection>{};
  };
  auto input = ListInput::Open(file.string());
  if (!input) {
    error = "nominal file not found: " + file.string();
    return {};
  }
  // Sized 14 so that indices 1 to 13 match header line numbers; index 0 is unused.
  std::string header[14];
  for (int n = 1; n <= 13; ++n) {
    auto line = input->Line();
    if (!line) return bad("header shorter than 13 lines");
    header[n] = *line;
  }
  // A value that does not parse becomes 0 and is reported below. The second count is only checked
  // for being nonzero.
  const long long count = ToWholeNumber(AfterColon(header[10]), 1, 500).value_or(0);
  const long long second = ToWholeNumber(AfterColon(header[11])).value_or(0);
  if (count == 0) return bad("no number of sections in header line 10");
  if (second == 0) return bad("no count in header line 11");
  input->Line();  // the line before the first section

  std::vector<NominalSection> sections;
  for (long long s = 1; s <= count; ++s) {
    auto labelLine = input->Line();
    if (!labelLine) return bad("section " + std::to_string(s) + " missing");
    NominalSection section{AfterColon(*labelLine), {}, 0, 0};
    if (section.label.empty()) return bad("section " + std::to_string(s) + " without label");
    for (int skip = 0; skip < 5; ++skip) input->Line();
    // The first record that is not a point ends the section's points (and is used up).
    while (auto record = input->Record()) {
      // Tabs become spaces so that tab-separated fields split into words. Of the seven fields only
      // x, y and z are kept.
      const Words words = Tokenize(std::string_view(ReplaceAll(*record, "\t", " ")));
      if (words.size() != 7) break;
      auto x = ToDouble(words[0]), y = ToDouble(words[1]), z = ToDouble(words[2]);
      // A seven-word record with a non-numeric coordinate aborts the whole read instead of ending
      // the section. A section may still end with no points; ReadNominal rejects it.
      if (!x || !y || !z) return bad("bad point line in section " + section.label);
      section.points.push_back({*x, *y, *z});
    }
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace zantrel::kormetsim
