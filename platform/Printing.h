#pragma once
// Printers and print jobs. Besides paper, a job can be written as a PDF file (the installation's
// "PDF printer" folder); the caller names the file.
#include <string>
#include <vector>

namespace zantrel {

struct PrintJob {
  std::string file;      // the printed file: the job's name
  std::string content;   // its bytes as read
  bool rich = false;     // content is RTF, printed formatted
  std::string fontName;  // a fixed-pitch family; empty or another: the viewer's fixed font
  int fontSize = 0;      // points; 0: 10 points
  // Margins in twips (1/1440 inch) from the paper's edges.
  int left = 360, top = 360, right = 360, bottom = 360;
  bool toPrinter = true;  // onto the default printer
  std::string pdfPath;    // also (or only) written as this PDF; empty: no PDF
};

struct PrintResult {
  bool ok = false;
  int pages = 0;
  std::string error;  // why the job failed
  // Points the base font was printed at: smaller than asked when the widest line needed it.
  double fontSize = 0;
};

class Printing {
 public:
  virtual ~Printing() = default;
  // Names of the installed printers.
  virtual std::vector<std::string> Printers() = 0;
  // The default printer's name; empty when none.
  virtual std::string DefaultPrinter() = 0;
  // Renders the job page by page onto the default printer and/or into the PDF.
  virtual PrintResult Print(const PrintJob& job) = 0;
};

}  // namespace zantrel
