// The status line and the settings the console reads back with its key/value reader.
#include "sim/camberix/StatusFiles.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/FileOps.h"
#include "tests/camberix/Fixture.h"

namespace zantrel::camberix {
namespace {

using namespace testing;

// The status, settings and log file names are built from the program's own path. The extension is
// replaced whatever its case, it is appended when missing, and the stem keeps its case.
TEST(CamberixStatusFiles, NamesBesideTheProgram) {
  const ProgramFiles files = FilesOf("/opt/cmm/Camberix.exe");
  EXPECT_EQ(files.status, "/opt/cmm/Camberix.log");
  EXPECT_EQ(files.settings, "/opt/cmm/Camberix.ini");
  EXPECT_EQ(files.log, "/opt/cmm/CamberixDebug.txt");
  EXPECT_EQ(FilesOf("/opt/exe/camberix.EXE").status, "/opt/exe/camberix.log");
  EXPECT_EQ(FilesOf("/opt/build/camberix").status, "/opt/build/camberix.log");
}

// The key match ignores case. A replaced line is removed and written again at the end under the
// new spelling, which is why b.rpt comes first. An empty value is stored and read back as "". The
// .lock file is gone after each call.
TEST(CamberixStatusFiles, StatusLineReplacesTheEarlierOne) {
  TempFolder folder;
  const std::string status = folder / "Camberix.log";
  RecordStatus(status, "/r/a.rpt", "0");
  RecordStatus(status, "/r/b.rpt", "1");
  EXPECT_EQ(ReadIniKey(status, "/r/a.rpt"), "0");
  RecordStatus(status, "/R/A.RPT", "1");  // the key is compared as the console does
  EXPECT_EQ(ReadIniKey(status, "/r/a.rpt"), "1");
  EXPECT_EQ(Slurp(status), "/r/b.rpt = 1\r\n/R/A.RPT = 1\r\n");
  RecordStatus(status, "/r/a.rpt", "");  // analysed again: not finished
  EXPECT_EQ(ReadIniKey(status, "/r/a.rpt"), "");
  EXPECT_EQ(ReadIniKey(status, "/r/b.rpt"), "1");
  EXPECT_FALSE(std::filesystem::exists(status + ".lock"));
}

// RecordSetting rewrites only the key's line, in place, keeping comments and other keys. A missing
// file is created holding just that line.
TEST(CamberixStatusFiles, SettingKeepsCommentsAndPlace) {
  TempFolder folder;
  const std::string ini = folder / "Camberix.ini";
  std::ofstream(ini, std::ios::binary)
      << "! Camberix settings\r\nAnalysisFile = old.rpt\r\nCSV = ON\r\n";
  RecordSetting(ini, "AnalysisFile", "/r/new.rpt");
  EXPECT_EQ(Slurp(ini), "! Camberix settings\r\nAnalysisFile = /r/new.rpt\r\nCSV = ON\r\n");
  EXPECT_EQ(ReadIniKey(ini, "AnalysisFile"), "/r/new.rpt");
  RecordSetting(folder / "fresh.ini", "AnalysisFile", "/r/x.rpt");
  EXPECT_EQ(Slurp(folder / "fresh.ini"), "AnalysisFile = /r/x.rpt\r\n");
}

// Four threads each write ten lines at once. All 40 keys must survive, so the lock around each
// read-and-rewrite must let no writer overwrite another's result.
TEST(CamberixStatusFiles, AnalysesFinishingAtOnceLoseNoLine) {
  TempFolder folder;
  const std::string status = folder / "Camberix.log";
  std::vector<std::thread> analyses;
  for (int zone = 1; zone <= 4; ++zone)
    analyses.emplace_back([&, zone] {
      for (int k = 0; k < 10; ++k)
        RecordStatus(status, "/r/zone" + std::to_string(zone) + "_" + std::to_string(k) + ".rpt",
                     "1");
    });
  for (auto& t : analyses) t.join();
  for (int zone = 1; zone <= 4; ++zone)
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(
          ReadIniKey(status, "/r/zone" + std::to_string(zone) + "_" + std::to_string(k) + ".rpt"),
          "1");
}

// The .lock file left five minutes old must not stop RecordStatus from writing.
TEST(CamberixStatusFiles, AStaleLockDoesNotHoldTheStatusBack) {
  TempFolder folder;
  const std::string status = folder / "Camberix.log";
  std::ofstream(status + ".lock") << "";
  std::filesystem::last_write_time(
      status + ".lock", std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  RecordStatus(status, "/r/a.rpt", "1");
  EXPECT_EQ(ReadIniKey(status, "/r/a.rpt"), "1");
}

}  // namespace
}  // namespace zantrel::camberix
