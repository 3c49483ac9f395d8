#pragma once
// Where section plots go: a PDF file and the printer, painted by the windows' side.
#include <string>
#include <vector>

#include "platform/Printing.h"
#include "reports/PlotModel.h"

namespace zantrel {

struct PlotPrintJob {
  std::string name;        // the job's name: the plotted report
  bool toPrinter = false;  // onto the default printer
  std::string pdfPath;     // also (or only) written as this PDF; empty: none
};

class PlotOutput {
 public:
  virtual ~PlotOutput() = default;
  // One page per plot page, vector graphics.
  virtual PrintResult Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) = 0;
};

}  // namespace zantrel
