/*
 * Reads a measurement report into point blocks. The report is read, turned into plain text by the
 * rich text control and saved as tmpwrk.txt, then scanned line by line for a marker word chosen by
 * the language setting. Each marker line starts a new block, and ParseWords reads the point lines
 * after it, taking seven numbers from lines of 8 to 11 words. Lines that do not fit are skipped,
 * but a fitting line with a non-number among its seven words stops the whole read. Parseline
 * applies the same parsing to a single line, using the current locale format.
 */
#include "geometry/ReadPts.h"

#include <cmath>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"
#include "geometry/Support.h"
#include "geometry/blMath.h"
#include "platform/Clock.h"
#include "platform/RichText.h"

namespace zantrel {

namespace {

// Two blocks out of 4 expected give 25. The value is cut at 100 when more blocks arrive than were
// expected.
void Bar(Progress& progress, long blocks, long expected) {
  const double value =
      Minimum(static_cast<double>(blocks) / static_cast<double>(expected) * 50.0, 100);
  progress.SetValue(static_cast<int>(std::lround(value)));
  progress.Refresh();
  progress.Refresh();
}

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether the text is already what the line-by-line copy writes: every line ended by CR LF.
bool CrLfLines(std::string_view text) {
  // Empty text already counts as written in form. Other text must end with LF and have CR before
  // every LF, so "a\r\nb\n" fails at its second LF.
  if (text.empty()) return true;
  if (text.back() != '\n') return false;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return true;
}

// The plain text as tmpwrk.txt holds it, written in one piece.
void WriteWorkFile(const std::string& plain) {
  const std::string workFile = JoinPath(Ctx().programFolder.string(), "tmpwrk.txt");
  try {
    // Text already in the written form goes out unchanged, without building a copy.
    if (CrLfLines(plain)) {
      WriteAll(NativePath(workFile), plain);
      return;
    }
    std::string work;
    // Adds room of one sixteenth of the size for the CRs that will be inserted.
    work.reserve(plain.size() + plain.size() / 16);
    ForEachLine(plain, [&](std::string_view line) {
      work += line;
      work += "\r\n";
    });
    WriteAll(NativePath(workFile), work);
  } catch (const FileError& error) {
    DebugLog("readData: " + workFile + " not written: " + error.what(), 0);
  }
}

// How the locale writes numbers and separates words.
struct LineFormat {
  char decimal = '.';
  bool commaSeparates = true;
};

LineFormat CurrentFormat() {
  // Without a context, the defaults are '.' as the decimal symbol and comma separation.
  if (!HasContext()) return LineFormat{};
  return LineFormat{Ctx().decimalSymbol, Ctx().DecimalPoint()};
}

bool Ignored(std::string_view line) {
  if (Logs(10)) DebugLog("Parseline ignored line: " + std::string(line), 10);
  // Always returns false, so the caller treats an ignored line as no point line.
  return false;
}

// Parseline for a line known to hold no ignore word and not to be blank.
bool ParseWords(std::string_view line, PointValues& values, const LineFormat& format) {
  // At most 11 words make a point line: more need not be kept.
  std::string_view words[12];
  // With room for 12 words, a line of 12 or more words reaches the default case below and is
  // rejected.
  const size_t w = SplitWords(line, format.commaSeparates, words, 12);
  const char decimal = format.decimal;
  // Every word is converted at most once.
  std::optional<double> number[11];
  bool converted[11] = {};
  // Each word's conversion is cached, because the shape checks and the copy loop can ask for the
  // same word; n never exceeds 11.
  auto value = [&](size_t n) -> const std::optional<double>& {  // 1-based word number
    if (!converted[n - 1]) {
      number[n - 1] = WordNumber(words[n - 1], decimal);
      converted[n - 1] = true;
    }
    return number[n - 1];
  };
  size_t first = 0;  // 1-based number of the first word taken
  // The word count decides which seven consecutive words are taken. A text word at the checked
  // position means the line is no point line. With 9 words "P 1 2 3 4 5 6 7 X", word 3 is a number
  // but word 9 is text, so words 2 to 8 are taken.
  switch (w) {
    case 8:
      if (!value(2)) return false;
      first = 2;
      break;
    case 9:
      if (!value(3)) return false;
      first = value(9) ? 3 : 2;
      break;
    case 10:
      if (!value(4)) return false;
      first = value(10) ? 4 : 3;
      break;
    case 11:
      // The last seven words when the last is a number, as for 9 and 10 words.
      if (!value(4)) return false;
      first = value(11) ? 5 : 4;
      break;
    default:
      if (Logs(9)) {
        DebugLog("Reading Kormet output line not understood, line: " + std::string(line), 9);
      }
      return false;
  }
  double v[7];
  for (size_t n = 0; n < 7; ++n) {
    const std::optional<double>& x = value(first + n);
    // A line that passed the shape test but has a text word among its seven throws instead of
    // being skipped, and readData then stops.
    if (!x) {
      throw PointConversionError("\"" + std::string(words[first - 1 + n]) +
                                 "\" is not a number in: " + std::string(line));
    }
    // Single precision, as the host's numbers are meant.
    v[n] = static_cast<double>(static_cast<float>(*x));
  }
  values = PointValues{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
  return true;
}

}  // namespace

bool Parseline(std::string_view line, PointValues& values) {
  // Lines with an ignore word and blank lines are dropped before any splitting.
  if (ContainsIgnoreWord(line) || Blank(line)) return Ignored(line);
  return ParseWords(line, values, CurrentFormat());
}

std::optional<SectionSet> readData(RichText& richText, const std::string& reportPath,
                                   long expectedCount, Progress& progress) {
  DebugLog("Start of readData...", 7);
  // Kept at least 1 so that the progress ratio never divides by zero.
  if (expectedCount < 1) expectedCount = 1;
  const std::string caption = Translate("Processing measured data...");
  progress.SetCaption(caption);
  DebugLog(caption, 0);
  progress.SetLabel(caption);
  progress.SetValue(0);
  progress.Show();
  progress.Refresh();
  DebugLog("readData: After show of frmProgress...", 9);

  auto fail = [&](const std::string& message) {
    progress.Close();
    DebugLog(message, 0, true, kErrr);
    DebugLog("End of readData...", 7);
    return std::optional<SectionSet>();
  };
  const std::string notFound = Translate("Data not understood or not found in:") + " " + reportPath;

  std::string plain;
  {
    std::optional<std::string> report = ReadAll(NativePath(reportPath));
    if (!report) return fail(notFound);
    plain = richText.ToPlainText(*report);
  }  // the report's bytes go before the points come
  // Written before scanning, so the work file exists even when no points are found.
  WriteWorkFile(plain);
  DebugLog("readData: After creation of tmpwrk...", 9);

  // A Language value of 4 selects the German marker; the default passed for the key is 1.
  const bool german = NumberOr(ReadIniKey(SettingsFile(), "Language"), 1) == 4;
  const std::string_view marker = german ? "PUNKTINFO" : "POINTDATA";

  bool inData = false;
  bool enough = false;
  long lineNumber = 0;
  std::string badLine;
  std::string badReason;
  SectionSet result;
  ijk block;
  Clock* clock = Ctx().platform.clock;
  const LineFormat format = CurrentFormat();
  ForEachLine(plain, [&](std::string_view line) {
    ++lineNumber;
    if (!badLine.empty()) return;
    bool ignoreWord = false;
    // Marker detection comes first. It also reports whether the line holds an ignore word, and
    // that answer is used below instead of checking again.
    if (ScanReportLine(line, marker, ignoreWord)) {
      // Read before the move, because block is moved out in the next lines.
      const long previous = block.Count();
      // The first marker has no block before it to add.
      if (inData) {
        DebugLog("readData: Kormet output section.count (POINTDATA FOUND) is: " +
                     std::to_string(block.Count()),
                 0);
        result.Add(std::move(block));
      }
      block = ijk();
      block.Reserve(previous);  // blocks run alike: no spare room left over in each
      inData = true;
      Bar(progress, result.Count(), expectedCount);
      if (Logs(10)) DebugLog("Progress Bar Value: " + std::to_string(progress.Value()), 10);
      if (Logs(5)) DebugLog("readData Section count: " + std::to_string(result.Count()), 5);
      if (clock) clock->ProcessEvents();
      return;
    }
    // Lines before the first marker are never read as points.
    if (!inData) return;
    PointValues v;
    try {
      if (ignoreWord || Blank(line)) {
        Ignored(line);
        return;
      }
      // A false return means the line is no point line and is skipped; only PointConversionError
      // ends the read.
      if (!ParseWords(line, v, format)) return;
    } catch (const PointConversionError& error) {
      badLine = "line " + std::to_string(lineNumber) + ": " + std::string(line);
      badReason = error.what();
      return;
    }
    // The seventh number goes into the lower tolerance slot, and the upper slot stays 0.
    block.Add(v.x, v.y, v.z, v.i, v.j, v.k, v.v7, 0);
    // Set once any block reaches 11 points, whichever block that is. Later small blocks do not
    // clear it.
    if (block.Count() > 10) enough = true;
  });

  if (!badLine.empty()) {
    DebugLog("readData: " + badReason, 0);
    return fail(Translate("Point line with a word that is not a number in:") + " " + reportPath +
                ", " + badLine);
  }
  // No marker at all, or no block ever holding more than 10 points, means the report was not
  // understood.
  if (!enough || !inData) return fail(notFound);
  // No marker follows the last block, so it is added here.
  result.Add(std::move(block));
  Bar(progress, result.Count(), expectedCount);
  DebugLog("End of readData...", 7);
  return result;
}

}  // namespace zantrel
