#pragma once
// The host's way in: the values of the requested dimensions of the host's active routine,
// found the way the dimension report tool finds them (the same host objects).
#include <string>
#include <vector>

#include "host/api/Commands.h"
#include "host/api/PartProgram.h"
#include "stats/Measurement.h"

namespace zantrel::stats {

// One value per requested name (compared without regard to case), from the first dimension
// command answering for it: a named dimension, or the first axis line after it; dimension
// head types carry no value. Names not found go to missing. Throws host::HostError when the
// host stops answering.
std::vector<Value> HostValues(host::CommandList& commands,
                              const std::vector<std::string>& requested,
                              std::vector<std::string>& missing);

}  // namespace zantrel::stats
