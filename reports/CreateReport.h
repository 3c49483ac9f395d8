#pragma once
// The second half of measuring one zone: its routines in the host, the host's reports, the
// report file, the analysis program started on it and queued for the monitor.
#include "reports/Reporting.h"

namespace zantrel {

// True when the zone was measured and handed on (also when no analysis was started), false
// when the zone failed.
bool CreateReport(Reporting& reporting);

}  // namespace zantrel
