#pragma once
// Filtered reads of the statistics database: the parts, their operations, sections and
// calculations, the values of one calculation in time order, and the sums of a part's
// capability summary. Every statement binds its parameters.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/Capability.h"

namespace zantrel::stats {

// A read the database refused; the text says what failed (never the credentials).
class StatsQueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the operator narrowed the values to. Empty fields do not filter.
struct StatsFilter {
  std::string part;
  std::string operation;
  std::optional<std::string> section;  // set: that section ("" the host's dimensions)
  std::string calc;
  std::string from;  // 'YYYY-MM-DD' (or with a time): measured at or after
  std::string to;    // 'YYYY-MM-DD' (the whole day) or with a time: measured at or before
  std::string cmm;
  std::string serial;
  std::string operatorName;
  std::string blade;
};

// One stored value with its measurement's traceability.
struct StatsValue {
  std::string measuredAt;
  std::string part, operation, serial, operatorName, cmm, blade, lot, report;
  std::string section, calc;
  std::optional<double> actual, nominal, plusTol, minusTol, deviation;
  bool oot = false;
};

// The filter lists of a part: the values its measurements carry.
struct FilterChoices {
  std::vector<std::string> operations, cmms, serials, operators, blades;
};

class StatsQuery {
 public:
  // connection: the name of an open Qt SQL connection (QSQLITE or QPSQL).
  explicit StatsQuery(std::string connection) : connection_(std::move(connection)) {}

  // Whether the connection still answers (a server restarted since drops it).
  bool Reachable() const;
  std::vector<std::string> Parts() const;
  FilterChoices Choices(const std::string& part) const;
  // The sections with values under the filter (its section and calculation ignored).
  std::vector<std::string> Sections(const StatsFilter& filter) const;
  // The calculations under the filter (its calculation ignored).
  std::vector<std::string> Calculations(const StatsFilter& filter) const;
  // The filtered values in time order (the order of measurement, then of storing).
  std::vector<StatsValue> Values(const StatsFilter& filter) const;
  // The database's sums of the filtered values, one group per operation, section,
  // calculation and limits; Summarise makes the summary lines of them.
  std::vector<SummaryGroup> SummaryGroups(const StatsFilter& filter) const;

 private:
  std::string connection_;
};

// The end of the day for a 'YYYY-MM-DD' upper bound; a bound with a time stays as it is.
std::string UpperBound(const std::string& to);

}  // namespace zantrel::stats
