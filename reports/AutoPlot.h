#pragma once
// When section plots are made: once a report's analysis is in, for a zone whose "Auto Plot"
// was ticked at Measure. The plot file always holds every section; what is printed follows the
// print option taken at Measure: ON every section, OOT the sections with values out of
// tolerance, OFF none.
#include <string>
#include <vector>

#include "reports/AnalysisQueue.h"
#include "reports/PlotOutput.h"

namespace zantrel {

struct InspZoneOptions;

// The zone's choices as they stand at Measure; no print option selected prints as ON, as the
// report's AUTOPRINT line says.
PlotChoice PlotChoiceOf(const InspZoneOptions& zone);

// The pages the print option prints.
std::vector<PlotPage> PagesToPrint(const std::vector<PlotPage>& pages, PlotPrint print);

// Writes the plot file of the report beside it; false (with a log line) when nothing could be
// plotted.
bool MakePlotFile(const std::string& report, const std::vector<PlotPage>& pages,
                  PlotOutput& output);

// Prints the pages as every print goes: the default printer, and a PDF copy in the PDF printer
// folder (only the copy with PDFOnly). printed: the file the job is named after.
void PrintPlots(const std::vector<PlotPage>& pages, const std::string& printed, PlotOutput& output);

// The whole step for a report whose analysis is in.
void AutoPlot(const QueuedReport& entry, PlotOutput& output);

}  // namespace zantrel
