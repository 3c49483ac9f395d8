#pragma once
// The plot window as logic: the report's sections, the one shown, the magnification, printing;
// and the report menu's commands that plot a stored report and reprint a plot.
#include <functional>
#include <string>
#include <vector>

#include "reports/PlotModel.h"
#include "reports/PlotOutput.h"

namespace zantrel {

class PlotWindowModel {
 public:
  explicit PlotWindowModel(const std::string& report);

  const std::string& Report() const { return report_; }
  // Why nothing can be shown (the report cannot be read or holds no section); else empty.
  std::string Problem() const;
  std::vector<std::string> Sections() const;
  // Whether the section's values are out of tolerance in the analysis result.
  bool SectionOut(size_t section) const;

  size_t Current() const { return current_; }
  void Select(size_t section);
  // 0: chosen from the tolerance band.
  void SetMagnification(double magnification);
  // The current section's page (none when there is no section).
  const PlotPage* Page();
  // The whole section's magnification on the current page.
  double Magnification();
  // Every section at the magnification chosen, to the printer as every print goes.
  void Print(PlotOutput& output) const;

 private:
  std::string report_;
  PlotSet set_;
  std::vector<PlotPage> automatic_;  // every page at the chosen magnification
  size_t current_ = 0;
  double magnification_ = 0;
  PlotPage page_;
  bool built_ = false;
};

// The plot of the shown file ("<report>.cmb" and its family), when there is one; else empty.
std::string PlotOfShown(const std::string& shown);

// "<name>.plt.pdf" -> "<name>.rpt"; empty for another name.
std::string ReportOfPlot(const std::string& plot);
// Opens a plot: the plot window on its report, or the file as it stands when the report is gone.
void OpenPlot(const std::string& plot,
              const std::function<void(const std::string& report)>& showPlot);

// "Plot a report": the operator chooses a stored report, the plot window shows it.
void mnuPlot_Click(const std::string& bladesFolder,
                   const std::function<void(const std::string& report)>& showPlot);
// "Reprint a plot": the operator chooses a plot file; it is printed again from its report, or
// as it stands when the report is gone.
void mnuReprintPlot_Click(const std::string& bladesFolder, PlotOutput& output);

}  // namespace zantrel
