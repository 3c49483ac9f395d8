#pragma once
// What report creation and the analysis monitor share: the report job, the analysis queue and
// the seams to the directory check, the report viewer and the showing of results.
#include <functional>
#include <string>

#include "reports/AnalysisQueue.h"
#include "reports/ReportJob.h"

namespace zantrel {

struct ReportServices {
  // The configured blades folder is on a network drive that no longer answers.
  std::function<bool()> networkFailed;
  std::function<void()> checkDirectories;
  // The folder is on a network drive that answers.
  std::function<bool(const std::string& folder)> reachableNetworkFolder;
  // The report viewer window is visible.
  std::function<bool()> viewerVisible;
  // Shows or prints a result file as the mode settings of its type say.
  std::function<void(const std::string& file, const std::string& type, int zone)> printShow;
  // The analysis monitor's timer.
  std::function<bool()> monitorRunning;
  std::function<void()> startMonitor;
  // Makes (and prints) the section plots of a report whose analysis is in.
  std::function<void(const QueuedReport& entry)> autoPlot;
};

struct Reporting {
  Reporting(ReportJob& j, AnalysisQueue& q) : job(j), queue(q) {}

  ReportJob& job;
  AnalysisQueue& queue;
  ReportServices services;
  std::string analysisOption;  // "PWF" for an old analysis program, else empty
  // The old analysis program's settings file; the analysis monitor takes the one beside the
  // program when it appears later.
  std::string analysisSettingsFile;
  bool singleZone = false;
  int debugLevel = 0;
  bool ticking = false;   // the analysis monitor's tick is running
  std::string handingOn;  // the report whose finished analysis the tick is handing on

  // The host's version text: "TEST" without a host.
  std::string HostVersion() const;
  // The analysis program's path.
  static std::string AnalysisProgram();
};

class PrintMod;
class ReportViewer;

// Results are shown and printed by the printing module, whose viewer the analysis waits for.
void UsePrinting(ReportServices& services, PrintMod& print, ReportViewer& viewer);

// The routine file as the host finds it: <name>.<ext> in the local programs folder, the local
// fixtures folder, then the part's folder; the last folder holding it wins. Empty when none.
std::string FindRoutine(const ReportFolders& folders, const std::string& part,
                        const std::string& routine, const std::string& extension);

// Waits while a window titled like the dimension report tool or a statistics database update
// is open; logged under the caller's name.
void WaitForHostHelpers(const std::string& caller);

// The report name with ".rpt" (any case) replaced by the extension.
std::string ResultFile(const std::string& report, const std::string& extension);

}  // namespace zantrel
