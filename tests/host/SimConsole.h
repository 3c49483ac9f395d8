#pragma once
// The console's host side over a real kormetsim process. The waits run on a virtual clock that
// gives the host a small slice of real time per poll, so delays of seconds cost milliseconds
// while the host still gets the time it needs to answer and to end.
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "host/Kormet.h"
#include "platform/qt/FileWindowRegistry.h"
#include "platform/testing/TestPlatform.h"
#include "tests/hostipc/SimHost.h"

namespace zantrel::testing {

class SimClock : public TestClock {
 public:
  using Ms = Clock::Ms;

  void ProcessEvents() override {
    QCoreApplication::processEvents();
    TestClock::ProcessEvents();
  }
  void Wait(Ms duration) override {
    Advance(duration);
    Slice(duration);
    ProcessEvents();
  }
  bool WaitWhile(const std::function<bool()>& condition, Ms timeout, Ms poll) override {
    if (poll <= Ms(0)) poll = Ms(1);
    Ms waited{0};
    while (condition()) {
      if (timeout >= Ms(0) && waited >= timeout) return false;
      if (timeout < Ms(0) && waited >= Ms(3600 * 1000)) return false;
      Advance(poll);
      waited += poll;
      Slice(poll);
      ProcessEvents();
    }
    return true;
  }

 private:
  static void Slice(Ms duration) {
    std::this_thread::sleep_for(std::clamp(duration / 20, Ms(1), Ms(50)));
  }
};

inline bool SimBuilt() {
  return std::filesystem::exists(SimHost::Executable());
}

#define REQUIRE_SIM() \
  if (!::zantrel::testing::SimBuilt()) GTEST_SKIP() << "kormetsim is not built"

struct SimConsole {
  explicit SimConsole(const std::string& config = "", int debugLevel = 10,
                      std::string mode = "CMM1")
      : sim(config), tp(debugLevel), interfaceMode(std::move(mode)) {
    windows = std::make_unique<FileWindowRegistry>();  // the host's folder, set by SimHost
    tp.context.platform.windows = windows.get();
    tp.context.platform.clock = &clock;
    settingsFile = tp.Write("zantrel.ini", "RestartTime = 5");
    kormet = std::make_unique<Kormet>([this] { return sim.Bind(); }, interfaceMode, settingsFile);
    clock.OnEvents([this] { kormet->events.DeliverPending(); });
  }
  ~SimConsole() {
    // Every host this console started ends with it, restarted ones included.
    if (kormet->HostWindowExists()) kormet->KillKormet(false, nullptr);
    kormet.reset();
  }
  std::string Routine(const std::string& name, const std::string& lines) {
    return tp.Write("kormet programs/" + name, lines).string();
  }
  int Messages(const std::string& text) const {
    const auto all = tp.op.Messages();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
  }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : tp.LogLines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string Home() const { return sim.Home().string() + "/"; }

  SimHost sim;
  TestPlatform tp;
  SimClock clock;
  std::unique_ptr<FileWindowRegistry> windows;
  std::string interfaceMode;
  std::filesystem::path settingsFile;
  std::unique_ptr<Kormet> kormet;
};

}  // namespace zantrel::testing
