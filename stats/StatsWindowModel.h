#pragma once
// The statistics window's state and commands, without widgets: the part and its filters, the
// capability summary (the first page), the run chart of one calculation with its figures, and
// the export of the filtered values. The window shows it and forwards the operator's choices.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "stats/Capability.h"
#include "stats/RunChart.h"
#include "stats/StatsQuery.h"

namespace zantrel::stats {

// The list entry that does not filter, and the section entry of the host's dimensions.
inline const std::string kAllEntries = "(all)";
inline const std::string kHostSection = "(host)";

enum class StatsPage { Summary, Chart };
enum class FilterField { Operation, Cmm, Serial, Operator, Blade };

class StatsWindowModel {
 public:
  explicit StatsWindowModel(const StatsQuery& query) : query_(query) {}

  // Called after every change the window has to show.
  std::function<void()> changed;

  // Opens on the part (the console's active zone's) and operation; an empty or unknown part
  // opens on the first part stored.
  void Open(const std::string& part, const std::string& operation = "");
  void ChoosePart(const std::string& part);
  void ChooseFilter(FilterField field, const std::string& entry);
  // Dates as YYYY-MM-DD (empty: no bound). A date that is no date keeps the filter as it was
  // and returns false; the status says why.
  bool SetFrom(const std::string& text);
  bool SetTo(const std::string& text);
  void ChooseSection(const std::string& entry);
  void ChooseCalculation(const std::string& entry);
  // The run chart of a line of the summary.
  void OpenSummaryRow(size_t row);
  void ShowPage(StatsPage page);
  void SetMovingMeanWindow(size_t window);

  // Writes the filtered values (the chosen section and calculation, else all) as CSV into the
  // folder and returns the file's path. Throws FileError or StatsQueryError.
  std::string ExportCsv(const std::string& folder, std::chrono::system_clock::time_point now) const;
  // The name of a print job of the window: part, section and calculation shown.
  std::string JobName() const;
  // The filters in force, one line for the printout.
  std::string FilterText() const;

  // What the window shows.
  std::vector<std::string> parts;
  std::string part;
  std::vector<std::string> operations, cmms, serials, operators, blades;  // kAllEntries first
  std::string operation = kAllEntries, cmm = kAllEntries, serial = kAllEntries,
              operatorName = kAllEntries, blade = kAllEntries;
  std::string from, to;
  std::vector<std::string> sections, calculations;  // kAllEntries first
  std::string section = kAllEntries, calculation = kAllEntries;
  StatsPage page = StatsPage::Summary;
  std::vector<SummaryRow> summary;
  // The chosen calculation (section and calculation both chosen), else empty.
  std::vector<StatsValue> values;
  RunChart chart;
  Capability capability;
  Limits limits;  // of the latest value
  size_t movingMeanWindow = 5;
  std::string status;  // the last problem, else empty

  // The filter of the current choices (section and calculation as chosen).
  StatsFilter Filter() const;
  bool HasCalculation() const { return section != kAllEntries && calculation != kAllEntries; }

 private:
  bool SetDate(std::string& bound, const char* label, const std::string& text);
  void LoadPart();
  void Reload();
  void LoadCalculation();
  void Notify();
  template <typename F>
  void Guarded(F read);

  const StatsQuery& query_;
};

// A section as the lists show it ("" is the host's dimensions) and back.
std::string SectionEntry(const std::string& section);
std::string SectionOf(const std::string& entry);

// True for a calendar date written YYYY-MM-DD.
bool IsDate(const std::string& text);

// The CSV file of values: a heading line and one line per value, fields quoted where needed.
std::string ValuesCsv(const std::vector<StatsValue>& values);

}  // namespace zantrel::stats
