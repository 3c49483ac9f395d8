#pragma once
// Printers as a test sets them up; every job is recorded instead of printed.
#include <string>
#include <vector>

#include "platform/Printing.h"

namespace zantrel {

class RecordingPrinting : public Printing {
 public:
  std::vector<std::string> Printers() override { return printers; }
  std::string DefaultPrinter() override { return printers.empty() ? "" : printers.front(); }
  PrintResult Print(const PrintJob& job) override {
    jobs.push_back(job);
    if (!failWith.empty()) return {false, 0, failWith};
    return {true, 1, ""};
  }

  std::vector<std::string> printers = {"Shop Printer"};
  std::string failWith;  // not empty: every job fails with this error
  std::vector<PrintJob> jobs;
};

}  // namespace zantrel
