/*
 * Runs the real console in OFFLINE mode against the simulated kormetsim host, each test in its own
 * installation. OfflineInstallation copies the host binary into a "host" folder, writes the host's
 * and the console's ini files, and points the console at that binary and at a private socket
 * through the environment. The tests read debug.txt and the transcript to check that the host is
 * started, attached and shut down. They also check that the socket is removed and that no
 * kormetsim process is left, and that a missing host binary sends the console into TEST mode.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// An OFFLINE installation with the simulated host in its own folder and on its own socket.
struct OfflineInstallation {
  OfflineInstallation() {
    fs::create_directories(inst.File("host"));
    fs::copy_file(fs::path(ZANTREL_BINARY_DIR) / "sim" / "kormet" / "kormetsim",
                  inst.File("host/kormetsim"));
    inst.Write("host/kormetsim.ini",
               "[Host]\nVersionString = 2024.2\n[Registry]\nOption/WarnMeasAllTips = 0\n"
               "Option/LoadProbeUserSearchDirectory = " +
                   inst.File("host").string() + "\n");
    inst.Write("zantrel.ini", "Interface = OFFLINE\ndebuglevel = 10\nSingleZone = ON\n");
    // The host executable must stay at index 0, because AHostThatCannotStartFallsBackToTestMode
    // overwrites that element to point at a missing file.
    inst.environment = {"ZANTREL_KORMET_EXE=" + inst.File("host/kormetsim").string(),
                        "ZANTREL_KORMET_SERVER=" + inst.File("kormet.sock").string(),
                        "KORMETSIM_HEADLESS=1"};
  }
  Installation inst;
};

TEST(ConsoleWithHost, StartsTheHostAndShutsItDownAtTheEnd) {
  OfflineInstallation offline;
  Installation& inst = offline.inst;
  Result run = inst.RunConsole({});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err;

  auto log = *ReadLines(inst.File("debug.txt"));
  EXPECT_TRUE(Has(log, "Kormet started and attached...")) << inst.Read("debug.txt");
  EXPECT_TRUE(Has(log, "Kormet Version: 2024.2"));
  EXPECT_TRUE(Has(log, "Kormet probes directory: " + inst.File("host").string()));
  EXPECT_TRUE(Has(log, "KillKormet: End:"));
  EXPECT_FALSE(Has(inst.Transcript(), "Interface is in TEST mode"));
  EXPECT_FALSE(Has(inst.Transcript(), "Incompatible setting"));
  // The socket is gone with the host.
  EXPECT_FALSE(fs::exists(inst.File("kormet.sock")));
}

// The process that runs the given program file, or 0.
pid_t Running(const fs::path& program) {
  std::error_code ec;
  // The error_code overloads keep an unreadable /proc or a process that has just ended from
  // throwing. Entries whose "exe" link cannot be read, such as non-process entries or processes of
  // other users, are skipped, and the first matching entry's name is parsed as the pid.
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::error_code linkError;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
    if (!linkError && exe == program)
      return static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
  }
  return 0;
}

TEST(ConsoleWithHost, AnUnansweredQuestionStillShutsTheHostDown) {
  OfflineInstallation offline;
  Installation& inst = offline.inst;
  inst.environment.push_back("-ZANTREL_EXIT_AFTER_START");
  // Make New Part first asks for the part name, which the script does not answer.
  Result run = inst.RunConsole({"click mnuMakePart"}, {}, 60000);
  ASSERT_TRUE(run.finished);
  // The script leaves the part-name question unanswered, and the console ends with exit code 3
  // instead of 0.
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(Has(inst.Transcript(), "ERROR: ")) << inst.Read("answers.txt.transcript");

  auto log = *ReadLines(inst.File("debug.txt"));
  EXPECT_TRUE(Has(log, "Kormet started and attached...")) << inst.Read("debug.txt");
  EXPECT_TRUE(Has(log, "KillKormet: App Quit...")) << inst.Read("debug.txt");
  EXPECT_TRUE(Has(log, "KillKormet: End:"));
  // The host's process is given a moment to leave after its window closed.
  const fs::path host = inst.File("host/kormetsim");
  // Polls at most 50 times at 100 ms, so the host gets up to about five seconds to exit.
  for (int i = 0; i < 50 && Running(host); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const pid_t left = Running(host);
  EXPECT_EQ(left, 0) << "kormetsim left running";
  // A host that is still running is killed so that it does not outlive the test.
  if (left) kill(left, SIGKILL);
  EXPECT_FALSE(fs::exists(inst.File("kormet.sock")));
}

TEST(ConsoleWithHost, AHostThatCannotStartFallsBackToTestMode) {
  OfflineInstallation offline;
  Installation& inst = offline.inst;
  inst.environment[0] = "ZANTREL_KORMET_EXE=" + inst.File("host/missing").string();
  Result run = inst.RunConsole({});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(inst.Transcript(), "Unable to attach Kormet.  Interface will run in TEST mode."))
      << inst.Read("answers.txt.transcript");
}

}  // namespace
