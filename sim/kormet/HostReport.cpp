/*
 * Builds the host inspection report as text lines and writes it as plain text or, for a ".rtf"
 * file, as an RTF document. ReportLines writes a fixed header, then one line per dimension, axis,
 * assignment or trace command in routine order. Label and Values keep every value line in the same
 * columns as the heading.
 */
#include "sim/kormet/HostReport.h"

#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "sim/kormet/Rtf.h"

namespace zantrel::kormetsim {

namespace {

std::string Column(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The dimension (or axis) and its type take the first 20 characters, so the values stand under
// their headings.
std::string Label(const std::string& name, const std::string& type) {
  // Names under 15 characters are padded to 15, longer ones get one space; the type is padded to
  // 5, so most labels fill 20 columns.
  std::string text = name.size() < 15 ? name + std::string(15 - name.size(), ' ') : name + " ";
  return text + (type.size() < 5 ? type + std::string(5 - type.size(), ' ') : type);
}

std::string Values(const RoutineCommand& c) {
  return Column(FormatFixed(c.measured, 4), 11) + Column(FormatFixed(c.nominal, 4), 11) +
         Column(FormatFixed(c.plus, 4), 11) + Column(FormatFixed(-c.minus, 4), 11) +
         Column(FormatFixed(c.Deviation(), 4), 11);
}

}  // namespace

std::vector<std::string> ReportLines(const Routine& routine,
                                     std::chrono::system_clock::time_point when) {
  std::vector<std::string> lines{"KORMET INSPECTION REPORT",
                                 "Routine: " + routine.file.string(),
                                 "Part name: " + routine.partName,
                                 "Serial number: " + routine.serialNumber,
                                 "Date: " + FormatTime(when, "mm/dd/yy hh:mm:ss"),
                                 "",
                                 Label("Dimension", "Type") + Column("Meas", 11) +
                                     Column("Nom", 11) + Column("+Tol", 11) + Column("-Tol", 11) +
                                     Column("Dev", 11)};
  // Holds the last dimension's id, so its axis lines show indented under that name.
  std::string current;
  for (const RoutineCommand& c : routine.commands) {
    switch (c.kind) {
      case Kind::Dimension:
        current = c.id;
        // A dimension without values prints only its id, as a heading for the axis lines after it.
        lines.push_back(c.hasValues ? Label(c.id, std::to_string(c.type)) + Values(c) : c.id);
        break;
      case Kind::Axis:
        lines.push_back(Label("  " + current, std::to_string(c.type)) + Values(c));
        break;
      case Kind::Assign:
        lines.push_back("Assignment " + c.name + " = " + c.value);
        break;
      case Kind::Trace:
        lines.push_back("Trace field " + c.name + ": " + c.value);
        break;
      // Other command kinds add nothing to the report.
      default:
        break;
    }
  }
  lines.push_back("");
  lines.push_back("End of report");
  return lines;
}

void WriteReport(const std::filesystem::path& file, const Routine& routine,
                 std::chrono::system_clock::time_point when) {
  const auto lines = ReportLines(routine, when);
  // The extension test ignores case.
  if (EqualsNoCase(file.extension().string(), ".rtf")) {
    WriteAll(file, RtfDocument(lines));
  } else {
    WriteLines(file, lines);
  }
}

}  // namespace zantrel::kormetsim
