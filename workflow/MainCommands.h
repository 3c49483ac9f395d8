#pragma once
// The commands behind the main window's button cmdGo and its menu items that other modules
// build. The window forwards each click to its entry here; main fills them. An entry not yet
// filled logs that the command is not available and does nothing.
#include <functional>
#include <string>

namespace zantrel {

struct MainCommands {
  using Command = std::function<void()>;

  Command cmdGo_Click;  // Measure
  Command mnuCamberixStart_Click;
  Command mnuBlade_Click;
  Command mnuReprint_Click;
  Command mnuPlot_Click;
  Command mnuReprintPlot_Click;
  // The statistics window on the active zone's part.
  Command mnuStatistics_Click;
  Command mnuUpdate_Click;  // Check Network
  Command mnuSettings_Click;
  Command mnuMakePart_Click;
  Command mnuConvertPTS_Click;
  Command mnuAssoc_Click;
  Command mnuReset_Click;
  Command mnuProgHelp_Click;
  Command mnuRunKormetProg_Click;
  Command mnuHelp_Click;
  Command pBkgnd_Click;  // the probe picture and its label: probe qualification
  Command mnuProbeCal_Click;
  Command Image1_Click;  // the logo: the about window

  // Runs the command, or logs "<name>: not available in this version." when it is not set.
  static void Run(const Command& command, const std::string& name);
};

}  // namespace zantrel
