// "kormetsim --run": a routine opened and executed straight from the command line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "geometry/ReadPts.h"
#include "platform/rtf/RtfRichText.h"
#include "platform/testing/TestPlatform.h"
#include "tests/hostipc/SimHost.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// Runs the simulator headless on one routine and returns its exit code. After 20 s it kills the
// process, waits for it to exit and returns -1, which no routine outcome uses.
int RunSim(testing::SimHost& sim, const std::string& routine) {
  QProcess process;
  process.setProgram(QString::fromStdString(testing::SimHost::Executable()));
  process.setArguments({"--headless", "--home", QString::fromStdString(sim.Home().string()),
                        "--run", QString::fromStdString(routine)});
  process.start();
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  return process.exitCode();
}

TEST(RunCommand, AScanRoutineWritesTheMeasuredDataTheConsoleReads) {
  TestPlatform tp(0);
  testing::SimHost sim("[Scan]\nPointsPerHalf = 20\n");
  const fs::path fixtures = fs::path(ZANTREL_FIXTURES) / "sim";
  const fs::path out = tp.File("blade.rtf");
  // The paths are quoted because the fixture and output folders may contain spaces.
  sim.Write("scan.prg", "SCAN \"" + (fixtures / "blade.txt").string() + "\" \"" +
                            fixtures.string() + "\" \"" + out.string() +
                            "\"\nREPORT ${HOST_DIR}/KORMET.RTF\nREPORT ${HOST_DIR}/KORMET.TXT\n");
  ASSERT_EQ(RunSim(sim, (sim.Home() / "scan.prg").string()), 0) << sim.Log();

  RtfRichText rtf;
  MemoryProgress progress;
  // The scan output is read back with the console's reader. Two sections give four blocks, and
  // each must hold more than 10 of the 20 points per half.
  auto sections = readData(rtf, out.string(), 2, progress);
  ASSERT_TRUE(sections.has_value());
  ASSERT_EQ(sections->Count(), 4);  // two blocks for each of the two sections
  for (const auto& block : *sections) EXPECT_GT(block.Count(), 10);
  EXPECT_TRUE(fs::exists(sim.Home() / "KORMET.RTF"));
  EXPECT_TRUE(fs::exists(sim.Home() / "KORMET.TXT"));
}

// A cancelled routine, a SCAN with missing inputs and a routine file that does not exist each give
// exit code 1. The log's end lines carry 2 for the cancel and 3 for the failure.
TEST(RunCommand, AFailingOrCancelledRoutineEndsWithExitCodeOne) {
  testing::SimHost sim;
  sim.Write("cancel.prg", "COMMENT start\nCANCEL\n");
  sim.Write("fail.prg", "SCAN nothing.txt nowhere out.rtf\n");
  EXPECT_EQ(RunSim(sim, (sim.Home() / "cancel.prg").string()), 1);
  EXPECT_EQ(sim.LogCount("End cancel.prg 2"), 1);
  EXPECT_EQ(RunSim(sim, (sim.Home() / "fail.prg").string()), 1);
  EXPECT_EQ(sim.LogCount("End fail.prg 3"), 1);
  EXPECT_EQ(RunSim(sim, (sim.Home() / "missing.prg").string()), 1);
  // A blades folder without the part's nominal, in either format.
  const fs::path fixtures = fs::path(ZANTREL_FIXTURES) / "sim";
  sim.Write("nonom.prg", "SCAN \"" + (fixtures / "blade-ua.txt").string() + "\" \"" +
                             (fixtures / "TB100").string() + "\" out.rtf\n");
  EXPECT_EQ(RunSim(sim, (sim.Home() / "nonom.prg").string()), 1);
  // The part TU200 is looked for under the given blades folder. The error names the ".nom" path it
  // tried and the ".ua" name it also accepted.
  EXPECT_EQ(sim.LogCount("Error: scan: nominal file not found: " +
                         (fixtures / "TB100" / "TU200" / "TU200").string() + ".nom (nor TU200.ua)"),
            1)
      << sim.Log();
  EXPECT_EQ(sim.LogCount("End nonom.prg 3"), 1);
}

}  // namespace
}  // namespace zantrel
