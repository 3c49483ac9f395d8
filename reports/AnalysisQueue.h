#pragma once
// Reports handed to the analysis program and not yet handled: report creation appends, the
// analysis monitor removes, Exit asks whether any are pending.
#include <cstddef>
#include <string>
#include <vector>

namespace zantrel {

// The zone's plot choices at Measure ("Auto Plot" and the print option): they travel with the
// report, so a later change in the options window leaves an earlier blade's plots alone.
enum class PlotPrint { On, OutOfTolerance, Off };
struct PlotChoice {
  bool autoPlot = false;
  PlotPrint print = PlotPrint::On;
};

struct QueuedReport {
  std::string report;  // full path of the .rpt
  int zone = 1;
  PlotChoice plot;
};

class AnalysisQueue {
 public:
  void Add(std::string report, int zone, PlotChoice plot = {}) {
    entries_.push_back({std::move(report), zone, plot});
  }
  // Entries are numbered from 0, oldest first; an index past the end is ignored.
  void Remove(std::size_t index) {
    if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<long>(index));
  }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const QueuedReport& At(std::size_t index) const { return entries_.at(index); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<QueuedReport> entries_;
};

}  // namespace zantrel
