// The real console on the demo parts, unattended: a part and an operation chosen in zone 1, the
// settings copied to all zones from the frame's pop-up menu, a new part made from a points file
// (converted to a nominal file on the way), and the console ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

TEST(ConsoleMakePart, CopySettingsThenMakeANewPartFromAPointsFile) {
  Installation inst;
  inst.Write("zantrel.ini",
             "Interface = TEST\r\ndebuglevel = 10\r\nSingleZone = 0\r\n4ZoneQueueing = ON\r\n");
  fs::copy(fs::path(ZANTREL_SOURCE_DIR) / "demo" / "blades", inst.File("blades"),
           fs::copy_options::recursive);
  fs::create_directories(inst.File("fixtures"));
  fs::create_directories(inst.File("in"));
  fs::copy_file(fs::path(ZANTREL_SOURCE_DIR) / "tests" / "fixtures" / "geometry" / "blade.pts",
                inst.File("in/blade.pts"));
  inst.Write("in/blade.te", "TOL\r\n");
  inst.Write("in/ops.op", "operation Final Inspection\r\n");
  fs::create_directories(inst.File("runtime"));
  fs::permissions(inst.File("runtime"), fs::perms::owner_all);
  inst.environment.push_back("XDG_RUNTIME_DIR=" + inst.File("runtime").string());
  inst.environment.push_back("-ZANTREL_EXIT_AFTER_START");

  Result run = inst.RunConsole(
      {"select comboBlade(1) Demo", "select cmbOp(1) Final Inspection", "rclick Frame1(1)",
       "click mnuCopy",
       // zone 4's operations exist only once the copy gave it the part
       "select cmbOp(4) Rework", "rclick Frame1(1)", "click mnuMakePart", "input: PTS-7",
       "file: " + inst.File("in/blade.pts").string(),
       // the conversion's questions on the points file
       "OK", "Yes", "No", "input: 1", "Yes", "Yes", "OK", "OK", "Yes", "No",
       // no program opens the converted file on this machine: the operator cancels the choice
       "Cancel", "file: " + inst.File("in/blade.te").string(),
       "file: " + inst.File("in/ops.op").string(), "click frmMain.cmdExit"},
      {}, 60000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.err << inst.Read("answers.txt.transcript");

  const auto transcript = inst.Transcript();
  EXPECT_EQ(Count(transcript, "action click mnuCopy"), 1u);
  EXPECT_EQ(Count(transcript, "action select cmbOp(4) Rework"), 1u);
  EXPECT_EQ(Count(transcript, "action click mnuMakePart"), 1u);
  EXPECT_EQ(Count(transcript, "ERROR"), 0u) << inst.Read("answers.txt.transcript");
  EXPECT_EQ(Count(transcript, "(script used up)"), 0u);

  const auto log = *ReadLines(inst.File("debug.txt"));
  EXPECT_EQ(Count(log, "mnuMakePart_Click: Start"), 1u) << inst.Read("debug.txt");
  EXPECT_EQ(Count(log, "mnuMakePart_Click: End"), 1u);
  // The part lists are filled again, with the new part, before the command ends.
  const auto at = [&](const std::string& part) {
    return std::find_if(log.begin(), log.end(),
                        [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  const auto start = at("mnuMakePart_Click: Start");
  const auto refill = std::find_if(start, log.end(), [](const std::string& l) {
    return l.find("PopulateBlades: End") != std::string::npos;
  });
  EXPECT_LT(refill, at("mnuMakePart_Click: End"));
  EXPECT_EQ(Count(log, "ExitVB: Unloading: frmMain"), 1u);

  for (const char* file : {"PTS-7.nom", "PTS-7.te", "PTS-7.op"})
    EXPECT_TRUE(fs::exists(inst.File("blades/PTS-7") / file)) << file;
  EXPECT_TRUE(fs::exists(inst.File("in/blade.nom")));
  EXPECT_EQ(inst.Read("blades/PTS-7/PTS-7.nom"), inst.Read("in/blade.nom"));
}

}  // namespace
