#pragma once
// One measurement as stored: its traceability and its values.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zantrel::stats {

struct Value {
  std::string section;  // '' for a host dimension
  std::string calc;     // calculation code or dimension name
  std::optional<double> actual, nominal, plusTol, minusTol, deviation;
  bool oot = false;
};

struct Measurement {
  std::string report;  // with source: one measurement; storing it again replaces it
  std::string source;  // "analysis" or "host"
  std::string part, operation, serial, op, cmm, partCount, blade, lot;
  std::string measuredAt;                                   // "YYYY-MM-DD HH:MM:SS"
  std::vector<std::pair<std::string, std::string>> fields;  // every statistics field
  std::vector<Value> values;
};

}  // namespace zantrel::stats
