/*
 * Writes blade.txt, the input file of the generic routine, in the program folder. WriteBladeTxt
 * writes the header (part, zone number, platform check, count of selected sections) and then runs
 * the reader for the zone's .ua or .nom nominal file. writeBtxt writes one section's probe lines.
 * Those lines are collected in a SectionLines buffer and written only after every point index has
 * been checked, so an index out of range leaves blade.txt without that section. Which points are
 * written depends on the nose and tail types and on whether the part's definition file lists the
 * section.
 */
#include "bladefiles/BladeTxt.h"

#include <stdexcept>
#include <vector>

#include "bladefiles/ListInput.h"
#include "bladefiles/NominalFile.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "geometry/blMath.h"
#include "platform/Shell.h"

namespace zantrel {

namespace {

// Decimal text of a whole number, used in log lines and range messages.
std::string N(long long value) {
  return std::to_string(value);
}

// Collects one section's output lines. Offset lines appear only when offsets is true, and it holds
// a reference to the section, so the buffer must not outlive it.
class SectionLines {
 public:
  SectionLines(const ijk& section, bool offsets) : section_(section), offsets_(offsets) {}

  void Offset(const char* name, double change) {
    if (offsets_) lines.push_back(std::string(name) + "   " + FormatFixed(change, 5));
  }
  void Point(long number, const std::string& endText) {
    // Point numbers run from 1 to Count(). An out_of_range thrown here is caught in writeBtxt,
    // which logs it and returns false.
    if (number < 1 || number > section_.Count()) {
      throw std::out_of_range("point " + N(number) + " of " + N(section_.Count()));
    }
    Point(section_.Item(number), endText);
  }
  void Point(const points& p, const std::string& endText) {
    double factor = 1;
    lines.push_back(PointLineText(p, endText, false, factor));
  }
  // The middle of a square edge: every value the mean of the two range points.
  void Mean(long from, long to, const std::string& endText) {
    if (from < 1 || from > section_.Count() || to < 1 || to > section_.Count()) {
      throw std::out_of_range("range " + N(from) + " " + N(to) + " of " + N(section_.Count()));
    }
    const points& a = section_.Item(from);
    const points& b = section_.Item(to);
    // Every coordinate and direction component is the mean of the two points; for example, x
    // values of 1.0 and 3.0 give 2.0. The last two fields are set to zero.
    Point(points{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, (a.i + b.i) / 2,
                 (a.j + b.j) / 2, (a.k + b.k) / 2, 0, 0},
          endText);
  }

  std::vector<std::string> lines;

 private:
  const ijk& section_;
  bool offsets_;
};

// The definition file's line for the section: its words, nullopt when it has none.
std::optional<Words> DefinitionLine(const std::string& path, const std::string& label,
                                    std::string& record) {
  // The first non-comment record whose trimmed first word equals the label wins, and record keeps
  // its raw text for error messages. nullopt comes back both when the file cannot be opened and
  // when no record matches.
  DebugLog("Before opening " + path, 10);
  auto input = ListInput::Open(path);
  if (!input) return std::nullopt;
  DebugLog("writeBtxt: Opened " + path, 1);
  std::optional<Words> found;
  while (auto next = input->Record()) {
    if (IsCommentLine(*next)) continue;
    Words words = Tokenize(std::string_view(*next));
    if (!words.empty() && Trim(words[0]) == label) {
      found = words;
      record = *next;
      break;
    }
  }
  DebugLog("writeBtxt: Closed " + path, 1);
  return found;
}

}  // namespace

std::string BladeTxtPath() {
  return JoinPath(Ctx().programFolder.string(), "blade.txt");
}

bool writeBtxt(BladeContext& blade, const ijk& section, const std::string& label, long nose,
               long nose1, long nose2, long tail, long tail1, long tail2, std::string noseType,
               std::string tailType, double leChange, double teChange) {
  DebugLog("writeBtxt: Start: Section " + label + " NoseKey: " + N(nose) + " TailKey: " + N(tail),
           7);
  // Empty types become FULL, so only PARTIAL and SQUARE select the special branches below.
  if (noseType.empty()) noseType = "FULL";
  if (tailType.empty()) tailType = "FULL";
  // Offset lines are written only when SendScanOffsets reads as exactly 1.
  const bool offsets =
      NumberOr(ReadIniKey(NativePath(Ctx().SettingsFile()), "SendScanOffsets")) == 1;
  // An unsafe part number makes PartFile return nullopt, which ends the call before anything is
  // written.
  auto definition = blade.PartFile(Trim(blade.Zone().PartNo) + ".def");
  if (!definition) return false;
  const bool hasDefinition = FileExists(*definition, true);
  // PARTIAL is tested before the definition file and before SQUARE. So a nose of PARTIAL with a
  // tail of SQUARE takes the partial branch, where the square tail is written as the single tail
  // point.
  const bool partial = noseType == "PARTIAL" || tailType == "PARTIAL";
  const bool square = noseType == "SQUARE" || tailType == "SQUARE";

  SectionLines out(section, offsets);
  try {
    if (hasDefinition && !partial) {
      std::string record;
      auto words = DefinitionLine(*definition, label, record);
      // A matching line that holds only the label is treated as malformed: the current zone is
      // disabled and false is returned.
      if (words && words->size() < 2) {
        DebugLog(Translate("Error reading") + " " + *definition + " " + Translate("Line:") + " " +
                     record,
                 0, true);
        blade.zones.DisZone(blade.zones.gzone);
        return false;
      }
      out.Offset("LE_CHANGE", leChange);
      out.Offset("TE_CHANGE", teChange);
      if (words) {
        std::string percentages;
        // The words after the label are the percentages. GetArcPt turns them, together with nose
        // and tail, into point indices, and each index is written with empty end text.
        for (size_t w = 1; w < words->size(); ++w) percentages += " " + (*words)[w];
        DebugLog("writeBtxt: Found " + N(static_cast<long long>(words->size() - 1)) +
                     " percentages for section " + label,
                 1);
        DebugLog("writeBtxt: Percentage for section " + label + " is" + percentages, 5);
        std::vector<long> arc;
        GetArcPt(section, *words, nose, tail, arc);
        DebugLog("Airfoil number of positions as reported by GetArcPt: " +
                     N(static_cast<long long>(arc.size())),
                 0);
        for (long point : arc) out.Point(point, "");
      } else {
        // When the section is missing from the definition file, the nose and tail points are
        // written, as if there were no definition file.
        DebugLog("writeBtxt: Section " + label + " not found in definition file", 3);
        out.Point(nose, noseType);
        out.Point(tail, tailType);
      }
    } else if (partial) {
      DebugLog("Partial section: " + label + ", output nose and tail points: " +
                   (noseType == "PARTIAL" ? N(nose1) + " " + N(nose2) : N(nose)) + " " +
                   (tailType == "PARTIAL" ? N(tail1) + " " + N(tail2) : N(tail)),
               3);
      out.Offset("LE_CHANGE", leChange);
      if (noseType == "PARTIAL") {
        out.Point(nose1, noseType);
        out.Point(nose2, noseType);
      } else {
        out.Point(nose, noseType);
      }
      out.Offset("TE_CHANGE", teChange);
      if (tailType == "PARTIAL") {
        out.Point(tail1, tailType);
        out.Point(tail2, tailType);
      } else {
        out.Point(tail, tailType);
      }
    } else if (square) {
      DebugLog("Square section: " + label + ", output nose and tail points: " +
                   (noseType == "SQUARE" ? N(nose1) + " " + N(nose2) : N(nose)) + " " +
                   (tailType == "SQUARE" ? N(tail1) + " " + N(tail2) : N(tail)),
               3);
      out.Offset("LE_CHANGE", leChange);
      if (noseType == "SQUARE") {
        out.Mean(nose1, nose2, noseType);
      } else {
        out.Point(nose, noseType);
      }
      out.Offset("TE_CHANGE", teChange);
      if (tailType == "SQUARE") {
        out.Mean(tail1, tail2, tailType);
      } else {
        out.Point(tail, tailType);
      }
    } else {
      DebugLog("No definition file and not partial or square section: " + label +
                   ", output nose and tail points: " + N(nose) + " " + N(tail),
               3);
      out.Point(nose, noseType);
      out.Point(tail, tailType);
    }
  } catch (const std::out_of_range& error) {
    DebugLog(Translate("Section") + " " + label + ": " +
                 Translate("nose or tail point is not in the section") + " (" + error.what() + ").",
             0, true);
    return false;
  }

  try {
    // This is reached only after every point index has passed its range check. The true argument
    // makes the section's lines go after what blade.txt already holds.
    WriteLines(NativePath(BladeTxtPath()), out.lines, true);
  } catch (const FileError& error) {
    DebugLog(Translate("Unable to write") + " " + BladeTxtPath() + "." + ErrorText(error), 0, true);
    return false;
  }
  DebugLog("writeBtxt: End: Section " + label, 7);
  return true;
}

bool WriteBladeTxt(BladeContext& blade, bool platformCheck) {
  Zones& zones = blade.zones;
  const int zone = zones.gzone;
  ZoneState& state = zones.Current();
  // The nominal file is NomName plus NomExt inside the part folder. An unsafe name stops the call
  // before the header is written.
  auto nominal = blade.PartFile(state.NomName + state.NomExt);
  DebugLog("WriteBladeTxt: Zone is: " + N(zone) + " and nominal file is: " + nominal.value_or(""),
           4);
  if (!nominal) return false;

  try {
    WriteLines(NativePath(BladeTxtPath()),
               {"PART " + state.PartNo, "FIXTURE_LOCATION " + N(zone),
                std::string("PLATFORM_CHECK ") + (platformCheck ? "1" : "0"),
                "NUMBER_OF_SECTIONS " + N(state.SelectedCount())});
  } catch (const FileError& error) {
    DebugLog(Translate("Unable to write") + " " + BladeTxtPath() + "." + ErrorText(error), 0, true);
    return false;
  }

  bool read = false;
  // A failed .ua read disables the zone, but a failed .nom read does not. Any other extension
  // leaves read false.
  if (state.NomExt == ".ua") {
    read = ReadUAfile(blade, *nominal).has_value();
    if (!read) zones.DisZone(zone);
  } else if (state.NomExt == ".nom") {
    read = ReadNOMfile3(blade, *nominal, true);
  } else {
    DebugLog(Translate("Nominal files not found in") + " " + *nominal + ".", 0, true);
  }

  // In TEST mode with a debug level of 10 or more, a failed read opens blade.txt through the shell
  // so it can be inspected.
  if (!read && blade.interfaceMode == "TEST" && Ctx().debugLevel >= 10 &&
      Ctx().platform.shell != nullptr) {
    Ctx().platform.shell->Open("Open", BladeTxtPath(), "", Ctx().programFolder.string(), 1);
  }
  return read;
}

}  // namespace zantrel
