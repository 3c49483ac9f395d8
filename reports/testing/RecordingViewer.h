#pragma once
// A report viewer for tests: records what it was asked to show; the operator's buttons are
// scripted.
#include <functional>
#include <vector>

#include "reports/ReportViewer.h"

namespace zantrel {

class RecordingViewer : public ReportViewer {
 public:
  bool IsVisible() override {
    ++visibleChecks;
    if (busyChecks > 0) {
      --busyChecks;
      return true;
    }
    return false;
  }
  void ShowModal(const ViewerContents& contents, ViewerCommands& commands) override {
    shown.push_back(contents);
    if (whileShown) whileShown(commands);
    commands.cmdClose_Click();
  }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }

  std::vector<ViewerContents> shown;
  std::vector<std::string> statuses;
  // What the operator does while the viewer is up (e.g. press Print); then Close is pressed.
  std::function<void(ViewerCommands&)> whileShown;
  int busyChecks = 0;  // IsVisible answers true this many times: a viewer opened elsewhere
  int visibleChecks = 0;
};

}  // namespace zantrel
