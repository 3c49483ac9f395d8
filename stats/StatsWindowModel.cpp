/*
 * Holds the statistics window's choices and the data read for them, and reloads in a fixed
 * cascade. A part loads its filter lists (LoadPart). A filter change re-reads the summary and the
 * section and calculation lists (Reload). The chosen calculation then loads its values, run chart,
 * limits and capability (LoadCalculation). Each query runs through Guarded, which turns a
 * StatsQueryError into the status text instead of letting it propagate. Choices are list strings,
 * where kAllEntries means no filter, and Kept falls back to it whenever a fresh list no longer
 * holds the choice. The state-changing commands end in Notify, except OpenSummaryRow with a row
 * out of range.
 */
#include "stats/StatsWindowModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "foundation/Debug.h"
#include "foundation/Format.h"
#include "foundation/TextFile.h"

namespace zantrel::stats {

namespace {

// Every choice list starts with the no-filter entry, followed by the query's entries in the order
// given.
std::vector<std::string> WithAll(const std::vector<std::string>& entries) {
  std::vector<std::string> out{kAllEntries};
  out.insert(out.end(), entries.begin(), entries.end());
  return out;
}

// The entry when the list has it, else the one that does not filter.
std::string Kept(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end() ? entry : kAllEntries;
}

// kAllEntries becomes the empty string in the StatsFilter fields; any other entry passes through
// unchanged.
std::string Chosen(const std::string& entry) {
  return entry == kAllEntries ? std::string() : entry;
}

std::string CsvField(const std::string& text) {
  // Quotes only when the text holds a comma, quote, CR or LF. Inside the quotes each quote is
  // doubled, so a"b is written as "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvNumber(const std::optional<double>& value) {
  if (!value) return "";
  char buffer[32];
  // to_chars without a format gives the shortest text that reads back to the same double,
  // independent of the locale's decimal sign; an absent value becomes an empty field.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
  return std::string(buffer, result.ptr);
}

// A name part of a file: letters, digits, '-' and '.' kept, everything else '_'.
std::string FileNamePart(const std::string& text) {
  std::string out;
  // Casting to unsigned char keeps isalnum defined for bytes above 127; for example "Blade 7/A"
  // becomes "Blade_7_A".
  for (unsigned char c : text)
    out += (std::isalnum(c) || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  return out;
}

}  // namespace

std::string SectionEntry(const std::string& section) {
  return section.empty() ? kHostSection : section;
}

std::string SectionOf(const std::string& entry) {
  return entry == kHostSection ? std::string() : entry;
}

bool IsDate(const std::string& text) {
  // The shape is checked first: ten characters, dashes at 4 and 7 and digits elsewhere. The stoi
  // calls below then always see digits.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024-02-29 passes, 1900-02-29 fails (divisible by 100 but not by 400), and
  // 2000-02-29 passes.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string ValuesCsv(const std::vector<StatsValue>& values) {
  std::string out =
      "measured_at,part,operation,serial,operator,cmm,blade,lot,report,section,calculation,"
      "actual,nominal,plus_tol,minus_tol,deviation,oot\r\n";
  for (const StatsValue& v : values) {
    for (const std::string* field :
         {&v.measuredAt, &v.part, &v.operation, &v.serial, &v.operatorName, &v.cmm, &v.blade,
          &v.lot, &v.report, &v.section, &v.calc})
      out += CsvField(*field) + ",";
    for (const auto* number : {&v.actual, &v.nominal, &v.plusTol, &v.minusTol, &v.deviation})
      out += CsvNumber(*number) + ",";
    // oot is written as 1 or 0. Every line, the heading included, ends in CR LF.
    out += v.oot ? "1\r\n" : "0\r\n";
  }
  return out;
}

// Section is left unset while it is kAllEntries, and kHostSection turns into the empty section.
// from and to are already empty or a checked date.
StatsFilter StatsWindowModel::Filter() const {
  StatsFilter f;
  f.part = part;
  f.operation = Chosen(operation);
  f.cmm = Chosen(cmm);
  f.serial = Chosen(serial);
  f.operatorName = Chosen(operatorName);
  f.blade = Chosen(blade);
  f.from = from;
  f.to = to;
  if (section != kAllEntries) f.section = SectionOf(section);
  f.calc = Chosen(calculation);
  return f;
}

template <typename F>
void StatsWindowModel::Guarded(F read) {
  try {
    read();
  } catch (const StatsQueryError& e) {
    status = e.what();
    DebugLog("frmStatistics: " + status, 0);
  }
}

void StatsWindowModel::Notify() {
  if (changed) changed();
}

void StatsWindowModel::Open(const std::string& wantedPart, const std::string& wantedOperation) {
  status.clear();
  // The wanted part is kept if it is stored; otherwise the first stored part is used, or the empty
  // string when there is none or the query failed.
  Guarded([&] { parts = query_.Parts(); });
  part = std::find(parts.begin(), parts.end(), wantedPart) != parts.end() ? wantedPart
         : parts.empty()                                                  ? std::string()
                                                                          : parts.front();
  // A failed query has already set the status, so the empty-database note is only written into an
  // empty status.
  if (parts.empty() && status.empty()) status = "The statistics database holds no values yet.";
  LoadPart();
  // The operation is set after LoadPart, which resets it to kAllEntries. It only sticks when the
  // part's operation list holds it.
  operation = Kept(operations, wantedOperation);
  Reload();
}

void StatsWindowModel::ChoosePart(const std::string& entry) {
  // Choosing the shown part again keeps every filter. Choosing another part resets them all in
  // LoadPart.
  if (entry == part) return;
  part = entry;
  status.clear();
  LoadPart();
  Reload();
}

void StatsWindowModel::LoadPart() {
  FilterChoices choices;
  // Without a part no query runs, and every list holds only kAllEntries.
  if (!part.empty()) Guarded([&] { choices = query_.Choices(part); });
  operations = WithAll(choices.operations);
  cmms = WithAll(choices.cmms);
  serials = WithAll(choices.serials);
  operators = WithAll(choices.operators);
  blades = WithAll(choices.blades);
  operation = cmm = serial = operatorName = blade = kAllEntries;
  section = calculation = kAllEntries;
}

void StatsWindowModel::ChooseFilter(FilterField field, const std::string& entry) {
  switch (field) {
    case FilterField::Operation:
      operation = Kept(operations, entry);
      break;
    case FilterField::Cmm:
      cmm = Kept(cmms, entry);
      break;
    case FilterField::Serial:
      serial = Kept(serials, entry);
      break;
    case FilterField::Operator:
      operatorName = Kept(operators, entry);
      break;
    case FilterField::Blade:
      blade = Kept(blades, entry);
      break;
  }
  Reload();
}

bool StatsWindowModel::SetFrom(const std::string& text) {
  return SetDate(from, "From", text);
}

bool StatsWindowModel::SetTo(const std::string& text) {
  return SetDate(to, "To", text);
}

bool StatsWindowModel::SetDate(std::string& bound, const char* label, const std::string& text) {
  // An empty text clears the bound. A malformed one only sets the status and notifies without
  // reloading, so the shown data still follows the old bound.
  if (!text.empty() && !IsDate(text)) {
    status = std::string(label) + ": \"" + text + "\" is no date; write it as YYYY-MM-DD.";
    Notify();
    return false;
  }
  bound = text;
  status.clear();
  Reload();
  return true;
}

void StatsWindowModel::ChooseSection(const std::string& entry) {
  section = Kept(sections, entry);
  Reload();
}

void StatsWindowModel::ChooseCalculation(const std::string& entry) {
  calculation = Kept(calculations, entry);
  // Choosing a calculation while a section is chosen switches to the chart page.
  if (HasCalculation()) page = StatsPage::Chart;
  Reload();
}

void StatsWindowModel::OpenSummaryRow(size_t row) {
  if (row >= summary.size()) return;
  const SummaryRow& r = summary[row];
  // The row's operation replaces the filter only when an operation is already chosen. With
  // kAllEntries the chart spans all operations. Section and calculation are taken unchecked here;
  // Reload then Keeps them against its fresh lists.
  if (operation != kAllEntries) operation = Kept(operations, r.operation);
  section = SectionEntry(r.section);
  calculation = r.calc;
  page = StatsPage::Chart;
  Reload();
}

void StatsWindowModel::ShowPage(StatsPage wanted) {
  page = wanted;
  Notify();
}

void StatsWindowModel::SetMovingMeanWindow(size_t window) {
  // A window of 0 becomes 1. Only the chart data is rebuilt; the lists and the summary stay as
  // they are.
  movingMeanWindow = std::max<size_t>(window, 1);
  LoadCalculation();
  Notify();
}

void StatsWindowModel::Reload() {
  summary.clear();
  std::vector<std::string> found;
  if (!part.empty()) {
    // The summary and the section list are read with section and calculation unset, so they cover
    // everything the other filters pass.
    StatsFilter all = Filter();
    all.section.reset();
    all.calc.clear();
    Guarded([&] { summary = Summarise(query_.SummaryGroups(all)); });
    Guarded([&] { found = query_.Sections(all); });
  }
  sections = {kAllEntries};
  for (const std::string& s : found) sections.push_back(SectionEntry(s));
  // The section is Kept against the fresh list before the calculation filter below is built from
  // it. If the section vanished, it becomes kAllEntries, and HasCalculation turns false.
  section = Kept(sections, section);
  found.clear();
  if (!part.empty()) {
    StatsFilter bySection = Filter();
    bySection.calc.clear();
    Guarded([&] { found = query_.Calculations(bySection); });
  }
  calculations = WithAll(found);
  calculation = Kept(calculations, calculation);
  LoadCalculation();
  Notify();
}

void StatsWindowModel::LoadCalculation() {
  // values is cleared first, so with no calculation chosen, or after a query error, the chart is
  // built from nothing.
  values.clear();
  if (HasCalculation()) Guarded([&] { values = query_.Values(Filter()); });
  chart = MakeRunChart(values, movingMeanWindow);
  std::vector<bool> oot(chart.y.size(), false);
  // oot marks each chart point listed as out of tolerance, by its index into chart.y, for
  // CapabilityOf.
  for (size_t at : chart.outOfTolerance) oot[at] = true;
  limits = {};
  // The limits come from the last value that holds an actual, scanning from the end. With no such
  // value, they stay default.
  for (auto v = values.rbegin(); v != values.rend(); ++v)
    if (v->actual) {
      limits = ToleranceLimits(v->nominal, v->plusTol, v->minusTol);
      break;
    }
  capability = CapabilityOf(chart.y, oot, limits);
}

std::string StatsWindowModel::ExportCsv(const std::string& folder,
                                        std::chrono::system_clock::time_point now) const {
  // The values are read again, so with section or calculation at kAllEntries the file holds every
  // value the other filters pass.
  const std::vector<StatsValue> rows = query_.Values(Filter());
  std::string name = FileNamePart(part);
  if (section != kAllEntries) name += "_" + FileNamePart(section);
  if (calculation != kAllEntries) name += "_" + FileNamePart(calculation);
  // The stem is the sanitised part, section and calculation where chosen, then the time as
  // yymmddhhmmss.
  const std::string stem = name + "_" + FormatTime(now, "yymmddhhmmss");
  namespace fs = std::filesystem;
  fs::path file = NativePath(folder) / (stem + ".csv");
  std::error_code ec;
  // While the name exists, _2, _3 and so on are tried. An error from exists ends the search, and
  // the current name is used.
  for (int n = 2; fs::exists(file, ec); ++n)
    file = NativePath(folder) / (stem + "_" + std::to_string(n) + ".csv");
  WriteAll(file, ValuesCsv(rows));
  return file.string();
}

std::string StatsWindowModel::JobName() const {
  std::string name = "Statistics_" + FileNamePart(part);
  // Section and calculation are added only when both are chosen; kHostSection is sanitised to
  // _host_.
  if (HasCalculation()) name += "_" + FileNamePart(section) + "_" + FileNamePart(calculation);
  return name;
}

std::string StatsWindowModel::FilterText() const {
  // The operation always appears, even as kAllEntries. The other fields appear only when filtered,
  // and an open date end is shown as "...".
  std::string text = "Operation: " + operation;
  if (!from.empty() || !to.empty())
    text += "   Dates: " + (from.empty() ? std::string("...") : from) + " to " +
            (to.empty() ? std::string("...") : to);
  for (const auto& [label, value] : {std::pair<const char*, const std::string*>{"CMM", &cmm},
                                     {"Serial", &serial},
                                     {"Operator", &operatorName},
                                     {"Blade", &blade}})
    if (*value != kAllEntries) text += std::string("   ") + label + ": " + *value;
  return text;
}

}  // namespace zantrel::stats
