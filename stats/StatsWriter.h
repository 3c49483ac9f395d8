#pragma once
// Storing one measurement through an open connection: one transaction that replaces the
// measurement of the same report and way in, with its fields and values. Every statement has
// bound parameters.
#include <string>

#include "stats/Measurement.h"
#include "stats/StatsConfig.h"
#include "stats/StatsRun.h"

namespace zantrel::stats {

// False with the database's reason; nothing of the measurement is then stored.
bool StoreMeasurement(const std::string& connection, const Measurement& m,
                      const std::string& storedAt, std::string& error);

// The store the statistics program writes its spool to: the database the settings name,
// opened on first use and closed with the store.
class SqlStore : public MeasurementStore {
 public:
  explicit SqlStore(StatsConfig config) : config_(std::move(config)) {}
  ~SqlStore() override;
  SqlStore(const SqlStore&) = delete;
  SqlStore& operator=(const SqlStore&) = delete;

  bool Open(std::string& error) override;
  bool Store(const Measurement& m, std::string& error) override;

 private:
  StatsConfig config_;
  std::string connection_;
};

}  // namespace zantrel::stats
