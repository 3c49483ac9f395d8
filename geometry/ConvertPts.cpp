/*
 * Converts a plain points text file into a nominal or report file, with the operator choosing each
 * option through dialogs. ConvertPts2 reads every point with ReadTXTBlade and finds height levels
 * wherever z steps by more than the tolerance. It sorts those levels and merges any that lie close
 * together. It then gathers the points of each level into a section, which ShapeSection sorts and
 * renumbers. Each kept section is labelled from BuildSectionLabels, shifted by the starting
 * section, and its lines go to a working file, which is then copied to the output. ConvertTextFile
 * is the entry point with a file picker, and Bar and StepText drive the shared progress display.
 */
#include "geometry/ConvertPts.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "geometry/Points.h"
#include "geometry/SecSort.h"
#include "geometry/Support.h"
#include "geometry/blMath.h"
#include "geometry/nReadPts.h"
#include "platform/Clock.h"
#include "platform/Operator.h"

namespace zantrel {

namespace {

std::string N(long value) {
  return std::to_string(value);
}

// Every prompt in the conversion goes through the operator held in the shared context.
Operator& Op() {
  return *Ctx().platform.op;
}

// True only on a Yes answer; only the title is translated here, so callers translate the text
// themselves.
bool AskYesNo(const std::string& text, const std::string& title) {
  return Op().Box(text, Translate(title), Buttons::YesNo) == Answer::Yes;
}

void Show(const std::string& text) {
  DebugLog(text, 0, true);
}

// Moves the bar only when its shown value changes.
void Bar(Progress& progress, double value) {
  // Values are rounded and capped at 100, e.g. 99.6 shows as 100 and 150 also as 100.
  const int shown = static_cast<int>(std::lround(value > 100 ? 100 : value));
  if (shown != progress.Value()) {
    progress.SetValue(shown);
    progress.Refresh();
  }
}

void StepText(Progress& progress, const std::string& text) {
  progress.Step(text);
  progress.Refresh();
}

// With the separator, so a cancelled dialog gives no file rather than the folder.
std::string ProgramFolder() {
  return JoinPath(Ctx().programFolder.string(), "");
}

// The tolerance is kept in inches, either the default 0.04 or a positive PointsOnSectionTolerance
// setting, and is scaled for metric files, so 0.04 becomes 1.016 mm. A zero, negative or
// unreadable setting keeps the default.
double HeightTolerance(bool metric) {
  double tol = 0.04;
  const std::string text = ReadIniKey(SettingsFile(), "PointsOnSectionTolerance");
  if (const std::optional<double> value = ToDouble(text); value && *value > 0) tol = *value;
  return metric ? tol * 25.4 : tol;
}

// The starting section as a whole number of 1 or more; nothing abandons the conversion.
std::optional<long> AskStartingSection() {
  auto valid = [](const std::optional<std::string>& answer) -> std::optional<long> {
    // Bounded, so the label number of the last section cannot overflow.
    const std::optional<long long> n = ToWholeNumber(Trim(answer.value_or("")), 1, INT_MAX);
    if (n) return static_cast<long>(*n);
    return std::nullopt;
  };
  const std::string title = Translate("Starting Section");
  std::optional<std::string> answer = Op().Input(
      Translate("Enter the starting section as a number, (1=A-A, 2=B-B, etc)") + ".", title, "");
  // A blank first answer abandons at once; only a non-blank answer that cannot be read gets a
  // second prompt.
  if (Trim(answer.value_or("")).empty()) return std::nullopt;
  if (auto n = valid(answer)) return n;
  answer = Op().Input(
      Translate("Please RE-ENTER the starting section number as an INTEGER, (1=A-A, 2=B-B, etc)") +
          ".",
      title, "");
  // After the second prompt, any answer that is not a whole number from 1 to INT_MAX abandons as
  // well.
  if (auto n = valid(answer)) return n;
  DebugLog("ConvertPts2: starting section not understood: " + answer.value_or(""), 0);
  return std::nullopt;
}

// The fallback is offered as the prefilled answer; a cancelled or non-numeric reply also yields
// it, and that is logged.
double AskOffset(const std::string& prompt, const std::string& title, double fallback) {
  const std::optional<std::string> answer =
      Op().Input(Translate(prompt), Translate(title), NumText(fallback));
  if (const std::optional<double> value = ToDouble(Trim(answer.value_or("")))) return *value;
  DebugLog("ConvertPts2: " + title + " not a number, " + NumText(fallback) + " used.", 0);
  return fallback;
}

// These choices steer ShapeSection and the write loop; factor scales every written coordinate and
// offset, and stays 1 when the units are kept.
struct Choices {
  bool noseReset = false;
  bool pointOneNose = true;
  bool fullSort = false;
  bool simpleSort = false;
  double factor = 1;
};

// Nose at point 1, sorted as chosen; the nose and tail numbers stay beside the section. Returns
// how many points the full sort left out.
long ShapeSection(ijk& section, long k, const Choices& c, Progress& progress) {
  SortReport sorted;
  const long count = section.Count();
  // These are first guesses before any sort: with point 1 at the nose, the nose is point 1 and the
  // tail is the middle point, e.g. 1 and 25 for 50 points; otherwise the two roles swap.
  long nose = c.pointOneNose ? 1 : count / 2;
  long tail = c.pointOneNose ? count / 2 : 1;
  long nose1 = 0, nose2 = 0, tail1 = 0, tail2 = 0;
  // Sorting starts from the point nearest the midpoint of the current nose and tail; a 0 from
  // ClosestXY is replaced by point 1.
  auto startNearMiddle = [&] {
    const points& a = section.Item(nose);
    const points& b = section.Item(tail);
    const long start = ClosestXY(section, (a.x + b.x) / 2, (a.y + b.y) / 2);
    return start == 0 ? 1 : start;
  };
  // Both ends are zeroed before GetNoseTail is asked for them again after a sort.
  auto findNoseTail = [&] {
    nose = 0;
    tail = 0;
    GetNoseTail(section, nose, tail);
  };
  // Renumbering is skipped when the nose is already point 1; the nose1, nose2, tail1 and tail2
  // slots start at zero.
  auto renumber = [&] {
    if (nose != 1) sReorder(section, nose, nose1, nose2, tail, tail1, tail2);
  };
  const std::string number = " " + N(k);
  if (c.fullSort) {
    findNoseTail();
    StepText(progress, Translate("Partial Sorting Section") + number);
    // A partial SecSort runs first, and nose, tail and start point are recomputed from its order
    // before FullSecSort, the only call given the sort report.
    SecSort(section, startNearMiddle(), progress);
    findNoseTail();
    StepText(progress, Translate("Full Sorting Section") + number);
    FullSecSort(section, startNearMiddle(), progress, sorted);
    // The section is reversed when x rises from point 1 to point 2, so the sorted section leaves
    // point 1 towards lower x.
    if (section.Count() >= 2 && section.Item(1).x < section.Item(2).x) RevSec(section);
    if (c.noseReset) {
      findNoseTail();
      renumber();
    }
  } else if (c.simpleSort) {
    findNoseTail();
    StepText(progress, Translate("Simple Sorting Section") + number);
    SecSort(section, startNearMiddle(), progress);
    findNoseTail();
    renumber();
  }
  if (c.noseReset) {
    GetNoseTail(section, nose, tail);
    renumber();
  }
  // Only FullSecSort receives sorted, so the simple sort and the no-sort paths return whatever an
  // untouched report gives.
  return sorted.Dropped();
}

}  // namespace

// Replaces the extension after the last dot of the file name, or appends one when the name has
// none. For example, 'a/b.txt' with 'nom' gives 'a/b.nom', while 'c.d/pts' gives 'c.d/pts.nom'
// because that dot lies before the last separator.
std::string ConvertOutputPath(const std::string& input, const std::string& extension) {
  const size_t separator = input.find_last_of("/\\");
  const size_t dot = input.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
    return input + "." + extension;
  }
  return input.substr(0, dot + 1) + extension;
}

std::vector<std::string> BuildSectionLabels() {
  std::vector<std::string> labels;
  for (char c = 'A'; c <= 'Z'; ++c) labels.push_back(std::string{c, '-', c});
  for (char first : {'A', 'B'}) {
    for (char c = 'A'; c <= 'Z'; ++c) {
      const std::string two{first, c};
      labels.push_back(two + "-" + two);
    }
  }
  auto without = [&labels](char letter) {
    for (size_t n = labels.size(); n-- > 0;) {
      if (labels[n].find(letter) != std::string::npos) labels.erase(labels.begin() + n);
    }
  };
  without('I');
  without('O');
  if (!AskYesNo(Translate("Is the letter 'Q' used in the section naming scheme?"),
                "Section Naming")) {
    without('Q');
  }
  return labels;
}

// Nominal output gets only units and section count. A report header also asks for flavor, part,
// nominal, tolerance and probe radius, and a cancelled part or radius prompt leaves that value
// empty. The NUM_SECT written here counts height levels; ConvertPts2 overwrites it later.
void WriteConvertHeader(std::vector<std::string>& lines, long sectionCount, const std::string& kind,
                        bool metricOutput) {
  if (kind == "nom") {
    lines.push_back(metricOutput ? "UNITS MM" : "UNITS INCH");
    lines.push_back("NUM_SECT " + N(sectionCount));
    return;
  }
  const std::string folder = ProgramFolder();
  const std::string flavor =
      OpenFileDlg(Translate("Select Flavor File"), "Flavor Files (*.flv)|*.flv", folder);
  const std::string part = Trim(
      Op().Input(Translate("Enter the Part Name"), Translate("Part Name"), "NewPart").value_or(""));
  const std::string nominal = OpenFileDlg(Translate("Select Nominal File"),
                                          "Nominal Files (*.nom;*.ua)|*.nom;*.ua", folder);
  const std::string tolerance = OpenFileDlg(Translate("Select Tolerance File"),
                                            "Tolerance Files (*.tol;*.te)|*.tol;*.te", folder);
  const std::string radius = Trim(Op().Input(Translate("Enter the probe radius in proper units"),
                                             Translate("Probe Radius"), "0.03947")
                                      .value_or(""));
  lines.push_back("FLAVOR " + flavor);
  lines.push_back("PART " + part);
  lines.push_back("DATE " + FormatTime(Ctx().platform.clock->Now(), "mm/dd/yy hh:mm:ss"));
  lines.push_back("NOMINAL " + nominal);
  lines.push_back("TOLERANCE " + tolerance);
  lines.push_back("RADIUS " + radius);
  lines.push_back("NUM_SECT " + N(sectionCount));
}

// Returns true only after the converted file is written and opened. Every refusal, cancel or
// failure returns false, with a message shown except when the operator cancels.
bool ConvertPts2(const std::string& path, Progress& progress) {
  DebugLog("ConvertPts2 reading file: " + path, 0);
  if (!FileExists(path, true)) {
    Show(Translate("File not found:") + " " + path + ".");
    return false;
  }
  if (Op().Box(path + " " +
                   Translate("is about to be converted.  Please check file after conversion for "
                             "accuracy") +
                   ".",
               Translate("File Conversion"), Buttons::OkCancel) != Answer::Ok) {
    return false;
  }
  const std::string kind =
      AskYesNo(Translate("Convert file to nominal file (YES) or report file (NO)") + "?",
               "Nominal or Report file")
          ? "nom"
          : "rpt";

  // The METRIC keyword in the file sets the units first; a first point with z beyond 50 can also
  // make them metric if the operator agrees.
  bool metric = parseFile(path, "METRIC", false);
  if (metric) DebugLog("File is metric.", 0);
  const std::vector<std::string> labels = BuildSectionLabels();
  const ijk all = ReadTXTBlade(path);
  const long n = all.Count();
  // Fewer than 40 points in the whole file stop the conversion before any section is built.
  if (n < 40) {
    Show(Translate("Conversion acquired less than 40 points.  Conversion failed") + ".");
    return false;
  }

  const points& first = all.Item(1);
  if (std::fabs(first.z) > 50 && AskYesNo(Translate("Is this file METRIC?"), "METRIC/INCH?")) {
    metric = true;
  }
  DebugLog("ConvertPts2: Found " + N(n) + " points.", 0);
  const double tol = HeightTolerance(metric);
  DebugLog("ConvertPts2: First point checked: " + NumText(first.x) + " " + NumText(first.y) + " " +
               NumText(first.z),
           10);

  // Height levels: a new one wherever the height steps by more than the tolerance.
  std::vector<double> levels{first.z};
  DebugLog("ConvertPts2: Found z for section 1 at " + NumText(first.z), 9);
  StepText(progress, Translate("Calculating Section Heights..."));
  progress.SetValue(0);
  progress.Show();
  // Levels are found in file order, so a height reached twice appears twice until the merge below.
  for (long i = 2; i <= n; ++i) {
    Bar(progress, static_cast<double>(i) / static_cast<double>(n) * 100.0);
    const double z = all.Item(i).z;
    if (std::fabs(z - all.Item(i - 1).z) > tol) {
      levels.push_back(z);
      DebugLog("ConvertPts2: Found Z for section " + N(static_cast<long>(levels.size())) + " at " +
                   NumText(z),
               9);
    }
  }
  DebugLog("ConvertPts2: Found " + N(static_cast<long>(levels.size())) + " sections.", 9);
  // After sorting, neighbouring levels closer than the tolerance merge into the lower one, walking
  // down so each erase keeps the indices valid. With tolerance 0.04, levels 1.00, 1.03 and 2.00
  // become 1.00 and 2.00.
  levels = SortAscending(levels);
  for (size_t m = levels.size(); m-- > 1;) {
    if (std::fabs(levels[m] - levels[m - 1]) < tol) levels.erase(levels.begin() + m);
  }
  Show(Translate("Sections found in file:") + " " + N(static_cast<long>(levels.size())));

  const std::optional<long> start = AskStartingSection();
  if (!start) return false;

  Choices choices;
  const std::string noseTitle = "Point 1 Nose/Tail Determination";
  choices.noseReset = AskYesNo(Translate("Reset nose point to point 1") + "?", noseTitle);
  if (choices.noseReset) {
    choices.pointOneNose = AskYesNo(
        Translate("Is point 1 closest to the NOSE of the airfoil (YES), or TAIL (NO)") + "?",
        noseTitle);
    DebugLog(std::string("ConvertPts2: Answer was: ") + (choices.pointOneNose ? "Yes" : "No"), 5);
  }
  // The default offset is 0.2 inch, or 5.08 in a metric file.
  const double defaultOffset = metric ? 0.2 * 25.4 : 0.2;
  const double le =
      AskOffset("Enter LE Offset Value in current units (MM/INCH)", "LE Offset", defaultOffset);
  const double te =
      AskOffset("Enter TE Offset Value in current units (MM/INCH)", "TE Offset", defaultOffset);
  choices.fullSort = AskYesNo(Translate("Would you like to full sort sections"), "Section Sort");
  if (!choices.fullSort) {
    choices.simpleSort =
        AskYesNo(Translate("Would you like to simple sort sections") + "?", "Section Sort");
  }
  const bool convertUnits =
      AskYesNo(Translate(metric ? "Current units are MM.  Would you like to convert to INCHES?"
                                : "Current units are INCHES.  Would you like to convert to MM?"),
               "Units Conversion");
  if (convertUnits) choices.factor = metric ? 1 / 25.4 : 25.4;
  // Output units are metric exclusive-or convertUnits: a metric file that is converted gives inch
  // output with factor 1/25.4.
  const bool metricOutput = metric != convertUnits;

  std::vector<std::string> lines;
  bool headerWritten = false;
  long written = 0;
  // taken is indexed from 1 like the points, so a point placed in a lower level is never claimed
  // again.
  std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
  std::string droppedLines;
  for (size_t level = 0; level < levels.size(); ++level) {
    const long k = static_cast<long>(level) + 1;
    StepText(progress, Translate("Creating Section") + " " + N(k));
    // From the last point to the first; a point belongs to the lowest level it is near.
    ijk section;
    for (long p = n; p >= 1; --p) {
      Bar(progress, static_cast<double>(n - p + 1) / static_cast<double>(n) * 100.0);
      if (taken[static_cast<size_t>(p)]) continue;
      const points& q = all.Item(p);
      if (std::fabs(q.z - levels[level]) < tol) {
        section.Add(q.x, q.y, q.z, q.i, q.j, q.k);
        taken[static_cast<size_t>(p)] = true;
      }
    }
    const long count = section.Count();
    DebugLog("ConvertPts2: Number of points in section: " + N(count), 9);
    // Sections under 30 points are skipped and not counted; those with 30 to 39 points are kept
    // with a warning.
    if (count < 30) {
      Show(Translate("Points file converter found less than thirty points in section") + " " +
           N(k) + " " + Translate("(The section will be ignored)") + ".");
      continue;
    }
    if (count < 40) {
      Show(Translate("Points file converter found less than forty points in section") + " " + N(k) +
           " " +
           Translate("A well defined section contains at least forty or more points.  There is an "
                     "absolute minimum of thirty points.  Please reconsider the section "
                     "definition") +
           ".");
    } else {
      DebugLog("ConvertPts2: Number of points is ok", 5);
    }
    const long dropped = ShapeSection(section, k, choices, progress);
    if (dropped > 0) {
      // The full sort keeps only the points its walk could place; nobody may miss that.
      const std::string line = Translate("Section") + " " + N(k) + ": " +
                               Translate("the full sort left out") + " " + N(dropped) + " " +
                               Translate("of") + " " + N(count) + " " + Translate("points") + ".";
      DebugLog("ConvertPts2: " + line, 0, false, kWarn);
      droppedLines += std::string(kCrLf) + line;
    }

    // Labels count from the starting section: start 3 gives section 1 the third label, C-C. A
    // section past the end of the list is left out, but the loop goes on.
    const size_t labelNumber = static_cast<size_t>(k + *start - 1);
    if (labelNumber > labels.size()) {
      Show(Translate("No section label is left for section") + " " + N(k) + " " +
           Translate("(The section will be left out)") + ".");
      continue;
    }
    // The header is written only when the first section is about to be, so the report dialogs come
    // up only if something will be output.
    if (!headerWritten) {
      WriteConvertHeader(lines, static_cast<long>(levels.size()), kind, metricOutput);
      headerWritten = true;
    }
    const std::string& label = labels[labelNumber - 1];
    if (kind == "nom") {
      // Nominal sections carry their mean height, and both offsets are scaled by the same factor
      // as the points.
      lines.push_back("SECTION " + label + " " + N(section.Count()) + " " +
                      FormatCoord(section.AverageZ() * choices.factor));
      lines.push_back("NOSE 1");
      lines.push_back("OFFSETS " + NumText(le * choices.factor) + " " +
                      NumText(te * choices.factor));
    } else {
      lines.push_back("SECTION " + label + " " + N(section.Count()));
    }
    double factor = choices.factor;
    for (const points& p : section) {
      // The flag passed is whether the point's i, j, k vector is all zero.
      lines.push_back(PointLineText(p, "", p.i == 0 && p.j == 0 && p.k == 0, factor));
    }
    ++written;
  }

  if (written == 0) {
    Show(Translate("No section of thirty or more points was found.  Conversion failed") + ".");
    return false;
  }
  // Only the sections written are counted.
  for (std::string& line : lines) {
    // Only the first line starting with NUM_SECT is rewritten.
    if (line.rfind("NUM_SECT ", 0) == 0) {
      line = "NUM_SECT " + N(written);
      break;
    }
  }

  // The lines go first to a working file beside the input. The output's earlier version is set
  // aside with MakeOLD before the copy, and the working file is deleted whether or not the copy
  // worked. An input already ending in .tmp gets .tmp.tmp, so it is never overwritten.
  const std::string output = ConvertOutputPath(path, kind);
  std::string working = ConvertOutputPath(path, "tmp");
  if (working == path) working += ".tmp";
  try {
    WriteLines(NativePath(working), lines);
  } catch (const FileError& error) {
    Show(Translate("Conversion file could not be written:") + " " + working + ".");
    DebugLog(std::string("ConvertPts2: ") + error.what(), 0);
    return false;
  }
  if (FileExists(output, true)) MakeOLD(output);
  const bool copied = FCopy(working, output);
  DeleteFileIfExists(working);
  if (!copied) {
    Show(Translate("Conversion file could not be written:") + " " + output + ".");
    return false;
  }
  if (!droppedLines.empty()) {
    Show(Translate("Points that did not fit the contour were left out of the converted file:") +
         droppedLines);
  }
  Show(Translate("Finished file conversion") + "." + " " +
       Translate("Opening file to check conversion") + ".");
  ShellOpen("Open", output, "", NativePath(output).parent_path().string());
  return true;
}

// A blank choice in the picker returns false without converting.
bool ConvertTextFile(Progress& progress) {
  const std::string filter =
      "Text Files (*.txt;*.csv;*.rtf;*.dat;*.pts)|*.txt;*.csv;*.rtf;*.dat;*.pts|"
      "Actual Files(*.rpt;*.as;*.ma)|*.rpt;*.as;*.ma|"
      "Nominal Files(*.nom;*.xyz;*.ua;*.uaf;*.dat;*.pts)|*.nom;*.xyz;*.ua;*.uaf;*.dat;*.pts|"
      "All Files (*.*)|*.*";
  const std::string file = OpenFileDlg(Translate("Select File"), filter, ProgramFolder());
  if (Trim(file).empty()) return false;
  return ConvertPts2(file, progress);
}

}  // namespace zantrel
