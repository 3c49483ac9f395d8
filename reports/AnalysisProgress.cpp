/*
 * Builds the status-line text from the shared Reporting's queue and the report currently being
 * handed on. Update rebuilds the analyses line, stamps a finish time when the state turns from
 * busy to idle, and tells the caller whether the combined text differs from the previous call.
 * Text joins that line with the last print note.
 */
#include "reports/AnalysisProgress.h"

#include <filesystem>

#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace {

// Four zones' reports fit on the line; a rotor's many blades are counted.
constexpr std::size_t kNamed = 4;

std::string Named(const QueuedReport& entry) {
  return NativePath(entry.report).stem().string() + " (" + Translate("Zone") + " " +
         std::to_string(entry.zone) + ")";
}

}  // namespace

std::string AnalysisProgress::Analyses() const {
  std::string waiting;
  std::size_t count = 0;
  const AnalysisQueue& queue = reporting_.queue;
  for (std::size_t i = 0; i < queue.Count(); ++i) {
    const QueuedReport& entry = queue.At(i);
    if (entry.report == reporting_.handingOn) continue;
    // Only the first four waiting entries are named, joined by ", "; the rest are only counted.
    // For example, six waiting entries give four names followed by " and 2 more", with both words
    // translated.
    if (++count <= kNamed) waiting += (waiting.empty() ? "" : ", ") + Named(entry);
  }
  if (count > kNamed)
    waiting +=
        " " + Translate("and") + " " + std::to_string(count - kNamed) + " " + Translate("more");
  std::string line;
  if (!reporting_.handingOn.empty()) {
    for (std::size_t i = 0; i < queue.Count(); ++i)
      if (queue.At(i).report == reporting_.handingOn)
        line = Translate("Showing the results of") + " " + Named(queue.At(i));
  }
  if (count > 0)
    line +=
        (line.empty() ? "" : "  -  ") + Translate("Waiting for the analysis of") + " " + waiting;
  return line;
}

bool AnalysisProgress::Update(std::chrono::system_clock::time_point now) {
  const bool wasBusy = busy_;
  analyses_ = Analyses();
  busy_ = !analyses_.empty();
  // The finish time is stamped only on the call where busy turns false. Later idle calls keep it,
  // and any busy call clears it again.
  if (wasBusy && !busy_) done_ = Translate("All analyses done") + " " + FormatTime(now, "hh:mm:ss");
  if (busy_) done_.clear();
  const std::string text = Text();
  const bool changed = text != shown_;
  shown_ = text;
  return changed;
}

std::string AnalysisProgress::Text() const {
  std::string text = busy_ ? analyses_ : done_;
  if (!printed_.empty()) text += (text.empty() ? "" : "\n") + printed_;
  return text;
}

}  // namespace zantrel
