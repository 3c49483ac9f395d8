#pragma once
// Printing through Qt's print support: the system's printers (CUPS on Linux) and PDF files.
#include "platform/Printing.h"

namespace zantrel {

class QtPrinting : public Printing {
 public:
  std::vector<std::string> Printers() override;
  std::string DefaultPrinter() override;
  PrintResult Print(const PrintJob& job) override;
};

}  // namespace zantrel
