/*
 * Connects the plot window and the report menu to the page model. The window model reads the set
 * and builds every automatic page once, at construction. A manual magnification rebuilds only the
 * shown page, lazily, while printing builds every page at that magnification. Plots and reports
 * are paired by swapping the ".plt.pdf" suffix for ".rpt". The menu commands pick a file in a
 * dialog, then show it through the callback or print it.
 */
#include "reports/PlotWindowModel.h"

#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "platform/Shell.h"
#include "reports/AutoPlot.h"
#include "reports/PrintShow.h"

namespace zantrel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlotSuffix = ".plt.pdf";

bool IsFile(const std::string& path) {
  std::error_code ec;
  // A blank path is never a file, and the error_code turns filesystem errors into false instead of
  // an exception.
  return !Trim(path).empty() && fs::is_regular_file(NativePath(Trim(path)), ec);
}

}  // namespace

std::string ReportOfPlot(const std::string& plot) {
  // The suffix check ignores case: "A.PLT.PDF" gives "A.rpt".
  if (!EndsWithNoCase(plot, kPlotSuffix)) return "";
  return plot.substr(0, plot.size() - std::string(kPlotSuffix).size()) + ".rpt";
}

void OpenPlot(const std::string& plot,
              const std::function<void(const std::string& report)>& showPlot) {
  const std::string report = ReportOfPlot(plot);
  DebugLog("frmShow: cmdPlot was clicked: " + plot, 0);
  // Without the report or a callback the plot is handed to the shell as it stands.
  if (IsFile(report) && showPlot) {
    showPlot(report);
    return;
  }
  Ctx().platform.shell->Open("Open", plot, "", "", 10);
}

PlotWindowModel::PlotWindowModel(const std::string& report)
    : report_(report), set_(ReadPlotSet(report)), automatic_(set_.Pages()) {}

std::string PlotWindowModel::Problem() const {
  if (!set_.readReport) return set_.reportNote;
  if (set_.report.sections.empty()) return set_.reportNote;
  return "";
}

std::vector<std::string> PlotWindowModel::Sections() const {
  std::vector<std::string> labels;
  for (const PlotPage& p : automatic_) labels.push_back(p.section);
  return labels;
}

bool PlotWindowModel::SectionOut(size_t section) const {
  return section < automatic_.size() && automatic_[section].outOfTolerance;
}

void PlotWindowModel::Select(size_t section) {
  // A selection out of range or unchanged keeps the cached page.
  if (section >= automatic_.size() || section == current_) return;
  current_ = section;
  built_ = false;
}

void PlotWindowModel::SetMagnification(double magnification) {
  // Zero, negatives and NaN all select the automatic magnification.
  magnification_ = magnification > 0 ? magnification : 0;
  built_ = false;
}

const PlotPage* PlotWindowModel::Page() {
  if (current_ >= automatic_.size()) return nullptr;
  // Automatic pages are returned as built. A manual magnification builds page_ once per change of
  // section or magnification.
  if (magnification_ == 0) return &automatic_[current_];
  if (!built_) {
    page_ = SectionPage(set_.Inputs(), current_, PlotOptions{magnification_});
    built_ = true;
  }
  return &page_;
}

double PlotWindowModel::Magnification() {
  const PlotPage* page = Page();
  // Without a page the magnification reads 1.
  return page && !page->views.empty() ? page->views.front().magnification : 1;
}

void PlotWindowModel::Print(PlotOutput& output) const {
  DebugLog("frmPlot: cmdPrint was clicked.", 0);
  // Being const, Print builds manual pages afresh each time and leaves page_ alone.
  PrintPlots(magnification_ == 0 ? automatic_ : set_.Pages(PlotOptions{magnification_}),
             PlotFile(report_), output);
}

std::string PlotOfShown(const std::string& shown) {
  const std::string file = Trim(shown);
  const size_t dot = file.find_last_of('.');
  const size_t slash = file.find_last_of("/\\");
  // The dot must follow the last separator; "C:\r\x.cmb" gives "C:\r\x.plt.pdf" only if that file
  // exists.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  const std::string plot = file.substr(0, dot) + kPlotSuffix;
  return IsFile(plot) ? plot : "";
}

void mnuPlot_Click(const std::string& bladesFolder,
                   const std::function<void(const std::string& report)>& showPlot) {
  const std::string report =
      OpenFileDlg("Select Report File", "Report Files (*.rpt)|*.rpt", bladesFolder);
  // A cancelled dialog gives no file, so nothing is shown.
  if (!IsFile(report)) {
    DebugLog("mnuPlot_Click: No report was chosen, nothing is plotted.", 0);
    return;
  }
  DebugLog("mnuPlot_Click: Plotting " + Trim(report), 0);
  if (showPlot) showPlot(Trim(report));
}

void mnuReprintPlot_Click(const std::string& bladesFolder, PlotOutput& output) {
  const std::string plot = Trim(OpenFileDlg(
      "Select Plot to Print", Translate("Plots") + " (*.plt.pdf)|*.plt.pdf", bladesFolder));
  if (!IsFile(plot)) {
    DebugLog("mnuReprintPlot_Click: No plot was chosen, nothing is printed.", 0);
    return;
  }
  const std::string report = ReportOfPlot(plot);
  if (IsFile(report)) {
    DebugLog("mnuReprintPlot_Click: Printing " + plot + " from " + report, 0);
    // The plot is rebuilt from its report at the automatic magnification and written to the same
    // plot path.
    PrintPlots(ReadPlotSet(report).Pages(), plot, output);
    return;
  }
  // The report was cleared away: the plot is printed as it stands.
  DebugLog("mnuReprintPlot_Click: Printing " + plot + " as it stands", 0);
  bool pdfOnly = false;
  // When PdfPrinterPath gives a path, the plot is copied there; pdfOnly, set by the same call,
  // stops the shell print.
  const std::string copy = PdfPrinterPath(plot, pdfOnly);
  if (!copy.empty()) FCopy(plot, copy);
  if (!pdfOnly) Ctx().platform.shell->Open("Print", plot, "", "", 10);
}

}  // namespace zantrel
