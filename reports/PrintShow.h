#pragma once
// Showing and printing the files a measurement produces for people (module PrintMod): the
// per-type mode decides between showing in the viewer, printing, both or neither.
//
// Printing goes to the default printer and, when the settings name a PDF printer folder
// (PDFFolder), also as a PDF there; with PDFOnly = ON only the PDF is written.
#include <functional>
#include <optional>
#include <string>

#include "reports/ReportViewer.h"

namespace zantrel {

struct PrintJob;

// Print margins, a quarter of an inch on every side.
inline constexpr int kPrintMarginTwips = 360;

// Where a print job goes: the default printer and/or a PDF in the PDF printer folder.
struct PrintTarget {
  bool toPrinter = false;
  std::string pdfPath;  // empty: no PDF
};
// The PDF printer (PDFFolder): the PDF of a job named after the printed file and the time, or
// empty; pdfOnly tells whether paper is off (PDFOnly).
std::string PdfPrinterPath(const std::string& printedFile, bool& pdfOnly);
// Where a job goes under the printer settings; nullopt when nowhere (no printer and no PDF
// printer: the operator has been told).
std::optional<PrintTarget> PrintTargetFor(const std::string& printedFile);

class PrintMod : public ViewerCommands {
 public:
  explicit PrintMod(ReportViewer& viewer) : viewer_(viewer) {}

  // Told where each print went (the printer, the PDF file), for the status line.
  std::function<void(const std::string& text)> printed;
  // Whether the zone's print option is "Auto printing off" (only "Results" asks); unset: on.
  std::function<bool(int zone)> autoPrintOff;

  // type: "TXT", "RTF", "CMM", "CMB", "Results"; defaultMode applies when <type>_Mode is empty.
  void PrintShow(const std::string& type, const std::string& file, const std::string& defaultMode,
                 int zone);
  // action "SHOW" or "PRINT". Waits while the viewer is up elsewhere.
  void ShowFile(std::string file, const std::string& action);
  // Prints the viewer's contents page by page inside the margins (twips).
  void PrintRTF(int left, int top, int right, int bottom);
  // Old-style print: the file of the viewer's caption goes to the system's print operation.
  void PrintText();

  void cmdClose_Click() override;
  void cmdPrint_Click() override;

  const ViewerContents& Contents() const { return contents_; }

 private:
  void Load();
  void Print();
  // Says where the viewer's file was printed: in the viewer's status line and to `printed`.
  void Printed(const std::string& printer, const std::string& pdf);
  // The viewer's contents in the printing font (the settings', else the viewer's).
  void FillJob(PrintJob& job) const;

  ReportViewer& viewer_;
  ViewerContents contents_;
  bool loaded_ = false;
};

}  // namespace zantrel
