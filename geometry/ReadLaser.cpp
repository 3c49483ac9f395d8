/*
 * Reads laser measurements from the files Section1.xyz, Section2.xyz and onward in the program
 * folder, one file per measured section. Each file becomes two point collections in the
 * SectionSet: its first point line alone, then all the others. The file count comes from halving
 * the expected collection count, and it is written back to the caller. Progress runs to 50 while
 * files are read and ends at 100. A missing file or a word that is not a number closes the
 * progress window, logs an error and returns no result.
 */
#include "geometry/ReadLaser.h"

#include <cmath>
#include <vector>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"
#include "geometry/Support.h"
#include "geometry/blMath.h"
#include "platform/Clock.h"

namespace zantrel {

namespace {

void Bar(Progress& progress, double value) {
  // Values above 100 are cut to 100 before they are rounded to a whole percent.
  progress.SetValue(static_cast<int>(std::lround(Minimum(value, 100))));
  progress.Refresh();
  progress.Refresh();
}

// Half of the count, halves to the even neighbour.
long HalfToEven(long count) {
  // An odd count halves to x.5, which goes to the even neighbour: 7 gives 4 and 5 gives 2. An even
  // count halves exactly, so 6 gives 3.
  const long half = count / 2;
  if (count % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

}  // namespace

std::optional<SectionSet> readDataLaser(RichText& /*richText*/, const std::string& /*reportPath*/,
                                        long& expectedCount, Progress& progress) {
  DebugLog("Start of readDataLaser...", 7);
  const std::string caption = Translate("Processing Laser measured data...");
  progress.SetCaption(caption);
  DebugLog(caption, 0);
  progress.SetLabel(caption);
  progress.SetValue(0);
  progress.Refresh();
  progress.Show();
  DebugLog("readDataLaser: After show of frmProgress...", 9);
  progress.Refresh();

  // Every failure leaves through here, so the progress window is closed on each error path.
  auto fail = [&](const std::string& message) {
    progress.Close();
    DebugLog(message, 0, true, kErrr);
    DebugLog("End of readDataLaser...", 7);
    return std::optional<SectionSet>();
  };

  // Fewer than two expected collections cannot fill even one file's pair, so nothing is read.
  if (expectedCount < 2) {
    return fail(
        Translate("No laser section data read: the number of point collections expected is") + " " +
        std::to_string(expectedCount) + ", " + Translate("at least 2 (one section) are needed") +
        ".");
  }
  // The caller's count becomes the file count: 9 expected collections give 4 files, because 4.5
  // rounds to the even 4.
  const long files = HalfToEven(expectedCount);
  expectedCount = files;

  SectionSet result;
  Clock* clock = Ctx().platform.clock;
  const char decimal = Ctx().decimalSymbol;
  const bool commaSeparates = Ctx().DecimalPoint();
  // Declared once and passed to SplitWords for every line of every file.
  std::vector<std::string_view> words;
  for (long n = 1; n <= files; ++n) {
    const std::string path =
        JoinPath(Ctx().programFolder.string(), "Section" + std::to_string(n) + ".xyz");
    const auto missing = [&] {
      return fail(Translate("Error: File not found") + " " + path + " " +
                  Translate("laser section data file") + ".");
    };
    if (!FileExists(path, true)) return missing();
    const std::optional<std::string> content = ReadAll(NativePath(path));
    if (!content) return missing();
    // File n of files sets the bar to n/files*50, so the bar stands at 50 after the last file.
    Bar(progress, static_cast<double>(n) / static_cast<double>(files) * 50.0);
    if (Logs(10)) DebugLog("Progress Bar Value: " + std::to_string(progress.Value()), 10);
    if (Logs(5)) DebugLog("readDataLaser Section count: " + std::to_string(n), 5);
    if (clock) clock->ProcessEvents();

    ijk first;
    ijk rest;
    long pointLines = 0;
    long lineNumber = 0;
    std::string badLine;
    ForEachLine(*content, [&](std::string_view line) {
      ++lineNumber;
      // After a bad line, the rest of the file is passed over but its lines are still counted.
      if (!badLine.empty()) return;
      SplitWords(line, commaSeparates, words);
      // Only lines of exactly 3 or 6 words are point lines. All other lines are skipped, and only
      // the first three words of a 6-word line are read.
      if (words.size() != 3 && words.size() != 6) return;
      double v[3];
      for (size_t c = 0; c < 3; ++c) {
        const std::optional<double> value = WordNumber(words[c], decimal);
        if (!value) {
          badLine = "line " + std::to_string(lineNumber) + ": " + std::string(line);
          return;
        }
        // The value is rounded through float, so each coordinate keeps only single precision.
        v[c] = static_cast<double>(static_cast<float>(*value));
      }
      // The file's first point line fills one collection on its own, and every later point line
      // goes to the second.
      ++pointLines;
      (pointLines == 1 ? first : rest).Add(v[0], v[1], v[2]);
    });
    if (!badLine.empty()) {
      return fail(Translate("Point line with a word that is not a number in:") + " " + path + ", " +
                  badLine);
    }
    // An empty file is only logged; its two collections are still added, both empty.
    if (pointLines == 0) DebugLog("readDataLaser: No point line in " + path, 0);
    result.Add(std::move(first));
    result.Add(std::move(rest));
  }
  DebugLog("readDataLaser: After reading all section laser xyz files...", 9);
  // With two collections per file this is 2*files/files*50 = 100, so a successful read ends with
  // the bar full.
  Bar(progress, static_cast<double>(result.Count()) / static_cast<double>(files) * 50.0);
  DebugLog("End of readDataLaser...", 7);
  return result;
}

}  // namespace zantrel
