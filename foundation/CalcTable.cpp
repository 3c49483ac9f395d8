/*
 * Holds the catalogue of calculation rows, numbered 1 to 56, in the fixed order of kDefaults. The
 * constructor fills codes and untranslated labels, and Fill() later replaces the labels with
 * translated ones. Code and Label check the row range, and Row searches the codes for an exact
 * match. Offer uses Row to turn a flavor's code list into an array of labels indexed by row. Entry
 * 0 of rows_ is never written, so it stays empty.
 */
#include "foundation/CalcTable.h"

#include "foundation/Lang.h"

namespace zantrel {

namespace {

// One code and its untranslated label; kDefaults is indexed from 0, while the table rows start at
// 1.
struct Default {
  const char* code;
  const char* label;
};

// Order matters: it is the order of the feature columns.
constexpr Default kDefaults[kCalcRows] = {
    {"LETHCK", "LE Thickness"},
    {"LETHCK2", "LE Thickness 2"},
    {"LETHCK3", "LE Thickness 3"},
    {"LETHCK4", "LE Thickness 4"},
    {"LETHCK5", "LE Thickness 5"},
    {"LETHCK6", "LE Thickness 6"},
    {"LETHCK7", "LE Thickness 7"},
    {"LETHCK8", "LE Thickness 8"},
    {"LETHCK9", "LE Thickness 9"},
    {"LETHCK10", "LE Thickness 10"},
    {"TETHCK", "TE Thickness"},
    {"TETHCK2", "TE Thickness 2"},
    {"TETHCK3", "TE Thickness 3"},
    {"TETHCK4", "TE Thickness 4"},
    {"TETHCK5", "TE Thickness 5"},
    {"TETHCK6", "TE Thickness 6"},
    {"TETHCK7", "TE Thickness 7"},
    {"TETHCK8", "TE Thickness 8"},
    {"TETHCK9", "TE Thickness 9"},
    {"TETHCK10", "TE Thickness 10"},
    {"MAXTHK", "Max Thickness"},
    {"CHORD", "Chord Width"},
    {"CHDANG", "Chord Angle"},
    {"RELCHDANG", "Chord Angle REL"},
    {"TWIST", "Twist ABS"},
    {"RELTWIST", "Twist REL"},
    {"STACKX", "Displacement X ABS"},
    {"STACKY", "Displacement Y ABS"},
    {"STACKT", "Displacement True Position"},
    {"RELSTACKX", "Displacement X REL"},
    {"RELSTACKY", "Displacement Y REL"},
    {"RELSTACKT", "Displacement True Position REL"},
    {"BOWX", "Bow X (L&&D)"},
    {"BOWY", "Bow Y (L&&D)"},
    {"BOWT", "Bow True Position"},
    {"CCMIN", "CC&&CV Contour F&&L"},
    {"MINFORM", "CC&&CV Contour Form M/M"},
    {"CCCONT", "CC&&CV Contour Form"},
    {"LEMIN", "LE Contour F&&L"},
    {"TEMIN", "TE Contour F&&L"},
    {"LECONT", "LE Contour Form"},
    {"TECONT", "TE Contour Form"},
    {"LEPOS", "LE Position"},
    {"TEPOS", "TE Position"},
    {"LEPOS2", "LE Position 2"},
    {"TEPOS2", "TE Position 2"},
    {"LEANGLE", "LE Entry Angle"},
    {"TEANGLE", "TE Exit Angle"},
    {"LERAD", "LE Radius"},
    {"TERAD", "TE Radius"},
    {"NUMOUTTOL", "Number Points OOT"},
    {"PERCOUTTOL", "Percentage Points OOT"},
    {"EXTREME", "Extreme"},
    {"EXTREME2", "Extreme 2"},
    {"PTREPORT", "Point Exception Report"},
    {"PLATFORM", "Platform"},
};

// Code and Label return a reference, so an out-of-range row needs this shared empty string, which
// outlives every caller.
const std::string kEmpty;

}  // namespace

CalcTable::CalcTable() {
  for (int r = 1; r <= kCalcRows; ++r) {
    // Row r takes kDefaults[r - 1], so row 1 is LETHCK, row 22 is CHORD and row 56 is PLATFORM,
    // the row PlatformCode reads.
    rows_[r] = {kDefaults[r - 1].code, kDefaults[r - 1].label};
  }
}

void CalcTable::Fill() {
  for (int r = 1; r <= kCalcRows; ++r) {
    rows_[r].code = kDefaults[r - 1].code;
    // The codes are written again along with the labels, so each Fill leaves every row exactly as
    // kDefaults gives it.
    rows_[r].label = Translate(kDefaults[r - 1].label);
  }
}

const std::string& CalcTable::Code(int row) const {
  if (row < 1 || row > kCalcRows) return kEmpty;
  return rows_[row].code;
}

const std::string& CalcTable::Label(int row) const {
  if (row < 1 || row > kCalcRows) return kEmpty;
  return rows_[row].label;
}

// A linear search where case matters, so "chord" gives 0; 0 is also the unused entry, so callers
// can test r > 0.
int CalcTable::Row(std::string_view code) const {
  for (int r = 1; r <= kCalcRows; ++r) {
    if (rows_[r].code == code) return r;
  }
  return 0;
}

CalcLabels CalcTable::Offer(const std::vector<std::string>& codes) const {
  CalcLabels offer;
  for (const auto& code : codes) {
    int r = Row(code);
    // Codes that are not in the table are skipped, and a repeated code writes the same label
    // twice. For example, {"CHORD", "XYZ"} gives label 22 "Chord Width", and every other entry
    // stays empty.
    if (r > 0) offer[r] = rows_[r].label;
  }
  return offer;
}

}  // namespace zantrel
