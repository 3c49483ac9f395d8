#pragma once
// What the main window's status line tells the operator while the analyses run: which reports
// wait for their analysis, whose results are being shown or printed, when the last one was
// done, and where the last print went.
#include <chrono>
#include <string>

#include "reports/Reporting.h"

namespace zantrel {

class AnalysisProgress {
 public:
  explicit AnalysisProgress(const Reporting& reporting) : reporting_(reporting) {}

  // Reads the analysis queue again; true when the text changed.
  bool Update(std::chrono::system_clock::time_point now);
  // A report waits for its analysis or its results are being handed on.
  bool Busy() const { return busy_; }
  // One or two lines: the analyses, then the last print.
  std::string Text() const;
  // Where the last print went, as the printing module says it.
  void Printed(const std::string& text) { printed_ = text; }

 private:
  std::string Analyses() const;

  const Reporting& reporting_;
  bool busy_ = false;
  std::string analyses_;  // the line as last updated
  std::string done_;      // "All analyses done" and its time, once the last one is done
  std::string printed_;
  std::string shown_;  // Text() at the last update
};

}  // namespace zantrel
