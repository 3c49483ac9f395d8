#pragma once
// The analysis monitor: one tick of the options window's timer BAnTimer notices the finished
// analyses of the queued reports and hands each result on.
#include "reports/Reporting.h"

namespace zantrel {

inline constexpr int kAnalysisMonitorMs = 3000;

// Walks the queue from the newest report to the oldest; the first one still being analysed
// ends the tick. A tick that arrives while another one waits does nothing.
void BAnTimer_Timer(Reporting& reporting);

// The analysis program's status file: its path with "exe" replaced by "log".
std::string AnalysisStatusFile();
// The status of the report in the status file; empty when it has none.
std::string AnalysisStatus(const std::string& statusFile, const std::string& report);

}  // namespace zantrel
