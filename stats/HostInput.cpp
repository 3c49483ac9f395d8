#include "stats/HostInput.h"

#include "devtab/ReportLine.h"
#include "foundation/StringM.h"

namespace zantrel::stats {

std::vector<Value> HostValues(host::CommandList& commands,
                              const std::vector<std::string>& requested,
                              std::vector<std::string>& missing) {
  std::vector<std::string> pending;
  for (const std::string& name : requested) {
    bool twice = false;
    for (const std::string& p : pending) twice = twice || EqualsNoCase(p, name);
    if (!twice) pending.push_back(name);
  }
  std::vector<Value> values;
  std::string current;
  const long count = commands.Count();
  for (long i = 1; i <= count && !pending.empty(); ++i) {
    auto command = commands.Item(i);
    if (!command->IsDimension()) continue;
    // Axis lines carry no name: they answer for the dimension named above them.
    const std::string id = Trim(command->ID());
    if (!id.empty()) current = id;
    if (IsSkippedType(static_cast<int>(command->Type()))) continue;
    for (auto entry = pending.begin(); entry != pending.end(); ++entry) {
      if (!EqualsNoCase(*entry, current)) continue;
      auto dimension = command->DimensionCommand();
      Value v;
      v.calc = current;
      v.actual = dimension->Measured();
      v.nominal = dimension->NOMINAL();
      v.deviation = dimension->Deviation();
      v.plusTol = dimension->Plus();
      // The host gives the lower tolerance as a size; stored as the signed limit.
      v.minusTol = -dimension->Minus();
      // A deviation on the limit is in tolerance, whatever the last bit of its difference.
      constexpr double kSlack = 1e-9;
      v.oot = *v.deviation > *v.plusTol + kSlack || *v.deviation < *v.minusTol - kSlack;
      values.push_back(std::move(v));
      pending.erase(entry);
      break;
    }
  }
  missing = pending;
  return values;
}

}  // namespace zantrel::stats
