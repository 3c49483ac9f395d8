#pragma once
// The name and folder shared by every result file of one zone's report.
#include <chrono>
#include <string>

#include "reports/ReportJob.h"

namespace zantrel {

// The full path of the report file, ending in ".rpt"; creates its folder. when is the moment
// the zone's report creation started. Keeps the name without folder and extension in
// job.outputName.
std::string GetOutName(ReportJob& job, std::chrono::system_clock::time_point when);

}  // namespace zantrel
