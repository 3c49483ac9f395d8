/*
 * Turns a queued report's plot choice into plot output. AutoPlot reads the report's plot set,
 * writes the full plot file through MakePlotFile, and narrows the pages with PagesToPrint by the
 * print option captured at Measure. It then hands those pages to PrintPlots, which looks up the
 * print target from the plot file's name. Each failure ends the step with a log line.
 */
#include "reports/AutoPlot.h"

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Lang.h"
#include "platform/Printing.h"
#include "reports/PrintShow.h"
#include "workflow/InspOptionsModel.h"

namespace zantrel {

PlotChoice PlotChoiceOf(const InspZoneOptions& zone) {
  PlotChoice choice;
  choice.autoPlot = zone.chkPlot.checked;
  // Every print value other than optPrintOff and optPrintOOT maps to On, including no option
  // selected.
  choice.print = zone.print == PrintChoice::optPrintOff   ? PlotPrint::Off
                 : zone.print == PrintChoice::optPrintOOT ? PlotPrint::OutOfTolerance
                                                          : PlotPrint::On;
  return choice;
}

std::vector<PlotPage> PagesToPrint(const std::vector<PlotPage>& pages, PlotPrint print) {
  std::vector<PlotPage> chosen;
  for (const PlotPage& page : pages)
    if (print == PlotPrint::On || (print == PlotPrint::OutOfTolerance && page.outOfTolerance))
      chosen.push_back(page);
  return chosen;
}

bool MakePlotFile(const std::string& report, const std::vector<PlotPage>& pages,
                  PlotOutput& output) {
  if (pages.empty()) {
    DebugLog("AutoPlot: No section of " + report + " to plot.", 0);
    return false;
  }
  const std::string file = PlotFile(report);
  const PrintResult result = output.Print(pages, {report, false, file});
  if (!result.ok) {
    DebugLog("AutoPlot: " + result.error, 0);
    return false;
  }
  DebugLog("AutoPlot: Plotted " + std::to_string(result.pages) + " section(s) into " + file, 3);
  return true;
}

void PrintPlots(const std::vector<PlotPage>& pages, const std::string& printed,
                PlotOutput& output) {
  if (pages.empty()) return;
  const std::optional<PrintTarget> target = PrintTargetFor(printed);
  // When no print target is found for the file, nothing is printed and nothing is logged.
  if (!target) return;
  PlotPrintJob job{printed, target->toPrinter, target->pdfPath};
  const PrintResult result = output.Print(pages, job);
  if (!result.ok) {
    DebugLog("PrintPlots: " + result.error, 0);
    DebugLog("An error occurred while trying to print.  Please contact System Administrator.", 0,
             true);
    return;
  }
  DebugLog(
      "PrintPlots: Printed " + std::to_string(result.pages) + " plot page(s) of " + printed + ".",
      5);
  if (!job.pdfPath.empty()) DebugLog("PrintPlots: PDF copy " + job.pdfPath, 3);
}

void AutoPlot(const QueuedReport& entry, PlotOutput& output) {
  DebugLog("AutoPlot: Plotting " + entry.report, 3);
  const PlotSet set = ReadPlotSet(entry.report);
  if (!set.readReport) {
    DebugLog("AutoPlot: " + set.reportNote, 0);
    return;
  }
  const std::vector<PlotPage> pages = set.Pages();
  // When the plot file could not be made, printing is skipped too, so nothing is printed that the
  // plot file lacks.
  if (!MakePlotFile(entry.report, pages, output)) return;
  const std::vector<PlotPage> printed = PagesToPrint(pages, entry.plot.print);
  if (printed.empty()) {
    DebugLog(
        "AutoPlot: No plot printed for " + entry.report +
            (entry.plot.print == PlotPrint::Off ? " (Print OFF)."
                                                : " (Print OOT, no section out of tolerance)."),
        3);
    return;
  }
  // The print job is named after the plot file, not the .rpt.
  PrintPlots(printed, PlotFile(entry.report), output);
}

}  // namespace zantrel
