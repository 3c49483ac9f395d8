/*
 * Turns an AnalysisResult into two output texts. CmmText builds a fixed-width report as a list of
 * lines and joins them with CR LF. CsvText writes one delimited record per section row. Both take
 * the serial from the first statistics text line and format values through Number, so both round
 * alike for each unit. In the report, RowLine lays out each section row in the columns that
 * Heading names, and Bar draws the deviation within the plus/minus band. The header's report mode
 * decides whether only out-of-tolerance rows are listed and whether a section-by-calculation
 * matrix follows.
 */
#include "sim/camberix/ResultWriter.h"

#include <algorithm>
#include <cmath>

#include "foundation/Context.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"

namespace zantrel::camberix {

namespace {

// Cells between the bar's brackets; Heading and Bar both use it, so the '-' and '+' marks in the
// heading sit over the bracket ends.
constexpr int kBarWidth = 15;
// Width of the calculation label column; RowLine cuts labels to one less, so at least one space
// stands before the Actual column.
constexpr size_t kLabelWidth = 24;
const std::string kRule(100, '=');
const std::string kThinRule(100, '-');

// Pads on the left to right-align; text already as wide or wider is returned whole and pushes the
// later columns right.
std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Pads on the right; like Right it never cuts, so callers cut first where the columns must hold.
std::string Left(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// When Decimals gives 0 the value is rounded half away from zero to an integer, e.g. 2.5 prints as
// 3; otherwise it is fixed to that many decimals.
std::string Number(double value, Unit unit) {
  const int decimals = Decimals(unit);
  if (decimals == 0) return std::to_string(std::llround(value));
  return FormatFixed(value, decimals);
}

// The TEXT line of the statistics field, "NAME=value" -> value.
std::string StatValue(const ReportHeader& header, const std::string& name) {
  // The first line whose part before '=' matches name, ignoring case, wins; nothing is trimmed, so
  // "OPERATION =x" does not match OPERATION, and a missing name gives an empty string.
  for (const std::string& text : header.texts) {
    const size_t eq = text.find('=');
    if (eq != std::string::npos && EqualsNoCase(text.substr(0, eq), name))
      return text.substr(eq + 1);
  }
  return "";
}

std::string Serial(const ReportHeader& header) {
  // The first statistics line is always the serial number's field.
  if (header.texts.empty()) return "";
  // A first line without '=' is taken whole as the serial; with one, only the part after the first
  // '=' is kept.
  const std::string& text = header.texts.front();
  const size_t eq = text.find('=');
  return eq == std::string::npos ? text : text.substr(eq + 1);
}

std::string RowLine(const ResultRow& row) {
  // A long heading is cut so the columns stay in line; the code stays in the csv.
  std::string line = " " + Left(row.label.substr(0, kLabelWidth - 1), kLabelWidth);
  // The row stops at the first missing piece: no actual gives only the note, no nominal leaves out
  // the deviation, and no plus or minus leaves out the limits and the bar, each ending with the
  // note.
  if (!row.actual) return line + "  not computed: " + row.note;
  line += Right(Number(*row.actual, row.unit), 10);
  line += Right(row.nominal ? Number(*row.nominal, row.unit) : "", 10);
  if (!row.nominal) return line + "  " + row.note;
  line += Right(Number(row.deviation, row.unit), 10);
  if (!row.plus || !row.minus) return line + "  " + row.note;
  line += Right(Number(*row.plus, row.unit), 9);
  line += Right(Number(*row.minus, row.unit), 9);
  // The bar is drawn only when both limits exist; Bar gives an empty string when plus is not above
  // minus.
  line += " " + Bar(row.deviation, *row.plus, *row.minus);
  if (row.out) line += " OUT";
  return line;
}

std::string Heading() {
  // RowLine puts one space before the bar, and the bar has two more characters before '['; three
  // spaces here therefore put '-' over '[', and after kBarWidth spaces '+' lands over ']'.
  return " " + Left("Calculation", kLabelWidth) + Right("Actual", 10) + Right("Nominal", 10) +
         Right("Deviation", 10) + Right("Plus", 9) + Right("Minus", 9) + "   -" +
         std::string(kBarWidth, ' ') + "+";
}

// Returns how many sections have any out-of-tolerance value and sets outValues, reset first, to
// the sum of their outCount; counts 0, 2 and 1 give 2 sections and 3 values.
int OutSections(const AnalysisResult& result, int& outValues) {
  int sections = 0;
  outValues = 0;
  for (const SectionResult& s : result.sections) {
    outValues += s.outCount;
    if (s.outCount > 0) ++sections;
  }
  return sections;
}

// The sections against the calculations, one value each: "ACT", "DEV" or "NOM".
void Matrix(const AnalysisResult& result, const std::string& mode, std::vector<std::string>& out) {
  if (result.sections.empty()) return;
  // Column headings come from the first section's row codes, but each section's cells follow its
  // own row order, so the columns line up only when every section lists its rows in the same
  // order.
  const auto& first = result.sections.front().rows;
  // Any mode other than ACT or NOM is titled as deviations; CmmText calls this only with ACT, DEV
  // or NOM.
  const char* what = mode == "ACT"   ? "actual values"
                     : mode == "NOM" ? "nominal values"
                                     : "deviations";
  out.push_back("");
  out.push_back(" MATRIX OF " + UCase(what) + " (* out of tolerance)");
  std::string head = " " + Left("Section", 12);
  for (const ResultRow& r : first) head += Right(r.code, 12);
  out.push_back(head);
  for (const SectionResult& s : result.sections) {
    std::string line = " " + Left(s.label, 12);
    for (const ResultRow& r : s.rows) {
      std::string cell;
      // A cell shows '-' when the value its mode needs is missing; a deviation needs both actual
      // and nominal.
      if (mode == "ACT" && r.actual)
        cell = Number(*r.actual, r.unit);
      else if (mode == "NOM" && r.nominal)
        cell = Number(*r.nominal, r.unit);
      else if (mode == "DEV" && r.actual && r.nominal)
        cell = Number(r.deviation, r.unit);
      else
        cell = "-";
      // Each cell carries a trailing '*' or space, so values line up whether or not they are out,
      // e.g. "0.0042*" right-aligned in 12.
      line += Right(cell + (r.out ? "*" : " "), 12);
    }
    out.push_back(line);
  }
}

}  // namespace

std::string Bar(double deviation, double plus, double minus) {
  // Also rejects NaN limits, since any comparison with NaN is false.
  if (!(plus > minus)) return "";
  auto position = [&](double v) {
    // Maps a value linearly from minus..plus onto cells 0..kBarWidth-1, then clamps. With minus
    // -0.003 and plus 0.003, 0 maps to 7 and 0.0015 maps to 10.5, which lround makes 11. Values
    // beyond the band land on the end cell.
    const double t = (v - minus) / (plus - minus) * (kBarWidth - 1);
    return static_cast<int>(std::clamp(std::lround(t), 0L, static_cast<long>(kBarWidth - 1)));
  };
  std::string cells(kBarWidth, ' ');
  const int zero = position(0);
  const int at = position(deviation);
  // Cells from the nominal to the deviation are filled, in either direction; '|' then overwrites
  // the nominal's cell, so it shows even at zero deviation. When 0 lies outside the band, its mark
  // is clamped to the nearer end.
  for (int k = std::min(zero, at); k <= std::max(zero, at); ++k) cells[k] = '#';
  cells[zero] = '|';
  // A deviation beyond the band shows "<<" or ">>" outside the brackets; otherwise two spaces keep
  // the width fixed.
  const bool low = deviation<minus, high = deviation> plus;
  return std::string(low ? "<<" : "  ") + "[" + cells + "]" + (high ? ">>" : "  ");
}

std::string CmmText(const AnalysisResult& result) {
  const ReportHeader& h = result.header;
  std::vector<std::string> out;
  out.push_back(kRule);
  out.push_back(" CAMBERIX BLADE ANALYSIS");
  out.push_back(kRule);
  out.push_back(" Part        : " + Left(h.part, 40) + "Date      : " + h.date);
  out.push_back(" Serial      : " + Left(Serial(h), 40) +
                "Operation : " + StatValue(h, "OPERATION"));
  out.push_back(" Report      : " + result.reportPath);
  out.push_back(" Nominal     : " + h.nominal);
  out.push_back(" Tolerance   : " + h.tolerance);
  out.push_back(" Flavor      : " + h.flavor);
  out.push_back(" Units       : " +
                (result.units.empty() ? std::string("as the nominal file") : result.units) +
                " (angles in degrees)");
  out.push_back(" Probe radius: " + result.radiusNote);
  out.push_back(" Analysed    : " + result.analysedAt);
  // The first statistics line carries the label; later lines are indented by as many spaces so
  // they align under it.
  for (size_t k = 0; k < h.texts.size(); ++k)
    out.push_back(std::string(k == 0 ? " Statistics  : " : "               ") + h.texts[k]);
  if (!result.notComputed.empty())
    out.push_back(" Not computed by this analysis: " + JoinList(result.notComputed));
  // In OUT mode the listing below skips in-tolerance rows and sections, so the header says so.
  if (h.reportMode == "OUT") out.push_back(" Listing     : out-of-tolerance values only");
  for (const std::string& w : result.warnings) out.push_back(" WARNING     : " + w);

  // Filled by OutSections and used again in the closing line.
  int outValues = 0;
  const int outSections = OutSections(result, outValues);
  out.push_back(kThinRule);
  if (outValues == 0) {
    out.push_back(" RESULT: ALL VALUES IN TOLERANCE (" + std::to_string(result.sections.size()) +
                  " sections)");
  } else {
    out.push_back(" RESULT: " + std::to_string(outValues) +
                  (outValues == 1 ? " VALUE" : " VALUES") + " OUT OF TOLERANCE IN " +
                  std::to_string(outSections) + " OF " + std::to_string(result.sections.size()) +
                  " SECTIONS");
  }
  out.push_back(kThinRule);

  for (const SectionResult& s : result.sections) {
    out.push_back("");
    std::string title = " SECTION " + Left(s.label, 12) + "Z " + FormatFixed(s.z, 5) + "   " +
                        std::to_string(s.points) + " points";
    const std::string verdict =
        s.outCount == 0 ? "IN TOLERANCE" : std::to_string(s.outCount) + " OUT OF TOLERANCE";
    // Pads the title so the verdict ends at the rule's width of 100 characters; a longer title
    // simply runs into the verdict.
    out.push_back(Left(title, kThinRule.size() - verdict.size()) + verdict);
    for (const std::string& w : s.warnings) out.push_back(" WARNING: " + w);
    const bool outOnly = h.reportMode == "OUT";
    // In OUT mode a section with nothing out keeps its title and warnings but gets no table; in
    // other modes every row is listed.
    if (outOnly && s.outCount == 0) continue;
    out.push_back(Heading());
    for (const ResultRow& row : s.rows)
      if (!outOnly || row.out) out.push_back(RowLine(row));
  }
  // Only these three modes add the matrix; OUT and any other mode get none.
  if (h.reportMode == "ACT" || h.reportMode == "DEV" || h.reportMode == "NOM")
    Matrix(result, h.reportMode, out);
  out.push_back("");
  out.push_back(kRule);
  out.push_back(" End of analysis: " + std::to_string(result.sections.size()) + " sections, " +
                std::to_string(outValues) + " out of tolerance");
  out.push_back(kRule);

  std::string text;
  for (const std::string& line : out) {
    // Drops trailing spaces from each line. For an empty or all-space line, find_last_not_of gives
    // npos, and npos + 1 wraps to 0, so only the CR LF is written.
    text.append(line, 0, line.find_last_not_of(' ') + 1);
    text += "\r\n";
  }
  return text;
}

std::string CsvText(const AnalysisResult& result) {
  // Where the decimal symbol is a comma, the fields are parted by semicolons.
  const char sep = HasContext() && Ctx().decimalSymbol == ',' ? ';' : ',';
  auto field = [&](const std::string& text) {
    // A field is quoted only when it holds the separator, a quote, CR or LF; inner quotes are
    // doubled, so a"b becomes "a""b".
    if (text.find_first_of(std::string(1, sep) + "\"\r\n") == std::string::npos) return text;
    return "\"" + ReplaceAll(text, "\"", "\"\"") + "\"";
  };
  std::string text;
  auto line = [&](const std::vector<std::string>& fields) {
    for (size_t k = 0; k < fields.size(); ++k)
      text += (k ? std::string(1, sep) : "") + field(fields[k]);
    text += "\r\n";
  };
  line({"Part", "Serial", "Date", "Section", "Z", "Code", "Calculation", "Actual", "Nominal",
        "Deviation", "Plus", "Minus", "Status"});
  // Every record repeats the part, serial and date, so each line stands on its own.
  const std::string serial = Serial(result.header);
  for (const SectionResult& s : result.sections)
    for (const ResultRow& r : s.rows) {
      auto number = [&](const std::optional<double>& v) {
        return v ? Number(*v, r.unit) : std::string();
      };
      // NOT COMPUTED means no actual. NOT JUDGED means an actual that lacks its nominal or either
      // limit. Only fully judged rows get OUT or OK. The deviation field stays empty unless actual
      // and nominal both exist.
      const bool judged = r.actual && r.nominal && r.plus && r.minus;
      line({result.header.part, serial, result.header.date, s.label, FormatFixed(s.z, 5), r.code,
            r.label, number(r.actual), number(r.nominal),
            r.actual && r.nominal ? Number(r.deviation, r.unit) : "", number(r.plus),
            number(r.minus),
            !r.actual ? "NOT COMPUTED"
            : !judged ? "NOT JUDGED"
            : r.out   ? "OUT"
                      : "OK"});
    }
  return text;
}

}  // namespace zantrel::camberix
