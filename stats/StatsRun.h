#pragma once
// Writing the spool to the database: every waiting measurement in order, each removed from the
// spool once stored. When the database cannot be reached or refuses a write, the rest wait for
// the next run, and the operator hears of it once per episode, not once per blade.
#include <optional>
#include <string>
#include <vector>

#include "stats/Measurement.h"
#include "stats/Spool.h"

namespace zantrel::stats {

class MeasurementStore {
 public:
  virtual ~MeasurementStore() = default;
  // Connects (once); false with a reason fit for the operator.
  virtual bool Open(std::string& error) = 0;
  // Stores one measurement in one transaction; false with a reason fit for the operator.
  virtual bool Store(const Measurement& m, std::string& error) = 0;
};

struct Delivery {
  int stored = 0;
  int waiting = 0;                     // left in the spool
  std::string error;                   // why the rest wait
  std::optional<std::string> message;  // for the operator, once per episode
  std::vector<std::string> log;
};

// Writes what waits in the spool. Run by one program at a time (the caller holds the spool's
// lock).
Delivery WriteSpool(const Spool& spool, MeasurementStore& store);

}  // namespace zantrel::stats
