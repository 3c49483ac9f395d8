#pragma once
// The main window's periodic check: every CheckTimerTime minutes the command line of
// CheckTimerCMD runs. The window's 60-second timer calls Tick.
#include <filesystem>

namespace zantrel {

class CheckTimer {
 public:
  static constexpr int kIntervalMs = 60000;

  explicit CheckTimer(const std::filesystem::path& settingsFile) : settingsFile_(settingsFile) {}

  // Start-up switches it on (CheckTimerON) with a cleared counter.
  void Enable();
  bool Enabled() const { return enabled_; }
  int Counter() const { return counterMs_; }

  // One tick: runs the command when the counter has reached the period, then counts the tick.
  // True when the command was started.
  bool Tick();

 private:
  const std::filesystem::path& settingsFile_;
  bool enabled_ = false;
  int counterMs_ = 0;
};

}  // namespace zantrel
