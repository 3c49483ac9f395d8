// The real console with the real mirror.exe on an installation whose blades folder lies on a
// remote drive of the drive map: the mirror at start-up, the network gone and back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;

namespace {

namespace fs = std::filesystem;

// The mirror runs on after the console has ended: wait for its end line.
bool WaitForMirror(const Installation& inst, int runs) {
  for (int i = 0; i < 200; ++i) {
    int ends = 0;
    for (const auto& line : ReadLines(inst.File("mirror.log")).value_or(std::vector<std::string>{}))
      if (line.find("mirror: End:") != std::string::npos) ++ends;
    if (ends >= runs) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(ConsoleNetwork, MirrorAtStartThenTheNetworkGoneAndBack) {
  Installation inst;
  fs::copy_file(fs::path(ZANTREL_BINARY_DIR) / "tools" / "mirror" / "mirror",
                inst.File("mirror.exe"));
  const fs::path share = inst.File("share");
  for (const char* name : {"blades/A123", "fixtures", "programs"})
    fs::create_directories(share / name);
  inst.Write("share/blades/A123/A123.op", "operation Final Inspection\r\n");
  inst.Write("zantrel.ini", "Interface = TEST\r\ndebuglevel = 10\r\n");
  inst.Write("user-store.ini",
             "[Software]\n"
             "Zantrel\\directories\\blades=W:\\\\blades\n"
             "Zantrel\\directories\\fixtures=W:\\\\fixtures\n"
             "Zantrel\\directories\\programs=W:\\\\programs\n");
  inst.environment = {"ZANTREL_DRIVES=C=" + inst.File("c").string() + ";W=" + share.string() +
                      ":remote"};

  Result first = inst.RunConsole({"OK"});
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  ASSERT_TRUE(WaitForMirror(inst, 3));
  EXPECT_EQ(inst.Read("blades/A123/A123.op"), "operation Final Inspection\r\n");
  EXPECT_TRUE(Has(*ReadLines(inst.File("debug.txt")),
                  "CheckDirectories: Global Blades   :" + (share / "blades").string()));

  // Gone: the local copies, one box.
  fs::rename(share, inst.File("share-away"));
  Result gone = inst.RunConsole({"OK"});
  EXPECT_EQ(gone.exitCode, 0) << gone.err;
  EXPECT_TRUE(Has(inst.Transcript(), "Network unavailable.  Continuing with local files"));
  EXPECT_TRUE(
      Has(*ReadLines(inst.File("debug.txt")), "Populate blades found operation file for   : A123"));

  // Back: the network folders again.
  fs::rename(inst.File("share-away"), share);
  Result back = inst.RunConsole({"OK"});
  EXPECT_EQ(back.exitCode, 0) << back.err;
  EXPECT_TRUE(Has(inst.Transcript(), "Network restored.  Continuing with remote files"));
  EXPECT_TRUE(Has(*ReadLines(inst.File("debug.txt")),
                  "CheckDirectories: Global Blades   :" + (share / "blades").string()));
}

}  // namespace
