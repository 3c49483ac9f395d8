// The real console on a small installation: its main window comes up with the zones filled,
// a second console of the same user ends before touching anything, and Exit ends the first.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "foundation/TextFile.h"
#include "platform/qt/InstanceLock.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;

namespace {

void Lay(Installation& inst) {
  inst.Write("zantrel.ini",
             "Interface = TEST\r\ndebuglevel = 10\r\nSingleZone = 0\r\nFixtureIsVisible = 1\r\n"
             "4ZoneQueueing = 1\r\n");
  std::filesystem::create_directories(inst.File("blades/Demo"));
  std::filesystem::create_directories(inst.File("fixtures"));
  inst.Write("blades/Demo/Demo.op", "operation Final Inspection\r\noperation Rework\r\n");
  inst.Write("fixtures/Nest A.prg", "COMMENT align\r\n");
  // Its own runtime folder: the console's instance lock lives there.
  std::filesystem::create_directories(inst.File("runtime"));
  std::filesystem::permissions(inst.File("runtime"), std::filesystem::perms::owner_all);
  inst.environment.push_back("XDG_RUNTIME_DIR=" + inst.File("runtime").string());
}

TEST(ConsoleMainWindow, ComesUpWithTheZonesFilledAndExits) {
  Installation inst;
  Lay(inst);
  const std::string shot = inst.File("main.png").string();
  inst.environment.push_back("ZANTREL_SCREENSHOT=" + shot);
  Result run = inst.RunConsole({"OK"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const QImage image(QString::fromStdString(shot));
  EXPECT_EQ(image.width(), 1280);
  const auto log = *ReadLines(inst.File("debug.txt"));
  EXPECT_TRUE(Has(log, "Loaded into fixture list was: Nest A"));
  EXPECT_TRUE(Has(log, "Populate blades found operation file for   : Demo"));
  EXPECT_TRUE(Has(log, "cmdExit_Click: Start:"));
  EXPECT_TRUE(Has(log, "ExitVB: Unloading: frmMain"));
}

// Decided before start-up: the first console's log, its host's report files and the host
// stay as they are, and no window of the second comes up.
TEST(ConsoleMainWindow, SecondConsoleOfTheUserEndsBeforeTouchingAnything) {
  Installation inst;
  Lay(inst);
  inst.Write("zantrel.ini",
             "Interface = CMM1\r\ndebuglevel = 10\r\nSingleZone = 0\r\nFixtureIsVisible = 1\r\n");
  inst.Write("debug.txt", "the first console's log\r\n");
  for (const char* name : {"Header.txt", "KORMET.TXT", "KORMET.RTF", "fixture.txt"})
    inst.Write(name, std::string(name) + " of the first console\r\n");
  const char* previous = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = previous ? previous : "";
  setenv("XDG_RUNTIME_DIR", inst.File("runtime").c_str(), 1);
  InstanceLock first("zantrel-console");
  ASSERT_TRUE(first.TryLock());
  setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);

  Result run = inst.RunConsole({"OK"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const auto transcript = inst.Transcript();
  EXPECT_TRUE(Has(transcript,
                  "Error: Another instance of the Zantrel application is already running. Use "
                  "the console that is open, or log out and log in again to start a clean "
                  "session."));
  EXPECT_FALSE(Has(transcript, "CTRL-ALT-DEL"));
  EXPECT_EQ(inst.Read("debug.txt"), "the first console's log\r\n");
  for (const char* name : {"Header.txt", "KORMET.TXT", "KORMET.RTF", "fixture.txt"})
    EXPECT_EQ(inst.Read(name), std::string(name) + " of the first console\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(inst.File("")))
    EXPECT_EQ(entry.path().filename().string().find("OLD."), std::string::npos) << entry.path();
}

}  // namespace
