#pragma once
// The ".ua" nominal format as the scan needs it: 13 header lines (line 10 the number of
// sections, line 11 a second count, both after a ":"), one more line, then per section a label
// line ("...: label"), five lines, and the point records "x y z i j k dev". The format names no
// nose or tail: the scan finds them from the points.
#include <filesystem>
#include <string>
#include <vector>

#include "sim/kormet/Scan.h"

namespace zantrel::kormetsim {

// The sections of a ".ua" file, nose and tail 0; empty with the reason in error when it cannot
// be read.
std::vector<NominalSection> ReadUaNominal(const std::filesystem::path& file, std::string& error);

}  // namespace zantrel::kormetsim
