/*
 * Tests GetOutName(job, time), which builds the report path from the OutFileName keywords and the
 * job's zone and options, creates the folder and records outputName. The OutName fixture fills in
 * every value a keyword can pick, and Name writes the ini and calls GetOutName at a fixed time, so
 * date and time pieces are known. The tests check the joined and cleaned pieces, the Results
 * subfolder and root settings, and which folders exist afterwards.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "reports/GetOutName.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// 14:05:09 on 3 March 2024, local time.
std::chrono::system_clock::time_point March3() {
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 are 2024 and March. tm_isdst = -1
  // lets mktime decide on daylight saving.
  std::tm tm{};
  tm.tm_year = 124;
  tm.tm_mon = 2;
  tm.tm_mday = 3;
  tm.tm_hour = 14;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class OutName : public test::ReportTest {
 protected:
  // Each keyword's source: CompName is CMM2, KeyLabel is "SN 7", PartCount is "12", STAT3 is "Lot
  // 9" and MBRNo is blade 17.
  void SetUp() override {
    tp.drives.computerName = "CMM2";
    zones.Zone(1).PartNo = "A123";
    zones.Zone(1).Operation = "OP 20";
    options.cmbSN[1].text = "SN 7";
    options.Zone(1).txtPcnt.text = "12";
    options.cmbStat[3].text = "Lot 9";
    job.CurrentBladeNo = 17;
  }
  std::string Name(const std::string& settings) {
    tp.Write("zantrel.ini", settings);
    return GetOutName(job, March3());
  }
  fs::path Results() const { return fs::path(folders.blades) / "A123" / "Results"; }
};

TEST_F(OutName, DefaultNameInTheResultsFolderOfTheConfiguredBlades) {
  // An empty ini gives PartNo, CompName and a yyMMddHHmmss stamp, here 240303140509. The missing
  // directory settings are written back with their defaults.
  EXPECT_EQ(Name(""), (Results() / "A123_CMM2_240303140509.rpt").string());
  EXPECT_TRUE(fs::is_directory(Results()));
  EXPECT_EQ(job.outputName, "A123_CMM2_240303140509");
  EXPECT_EQ(*tp.store.Get("directories", "ResultsSubFolder"), "Results");
  EXPECT_EQ(*tp.store.Get("directories", "ResultsFolder"), "NONE");
}

// An unknown keyword such as Bogus, or an unset STAT1, adds an empty piece, and its separator
// stays: "A123__140509" and "_A123".
TEST_F(OutName, Parameters) {
  struct Case {
    const char* setting;
    const char* name;
  } cases[] = {
      {"OutFileName = PartNo KeyLabel Date", "A123_SN_7_240303"},
      {"OutFileName = PartNo CompName Date Time", "A123_CMM2_240303_140509"},
      {"OutFileName = Operation PartCount STAT3 MBRNo", "OP_20_12_Lot_9_17"},
      {"OutFileName = PartNo Bogus Time", "A123__140509"},
      {"OutFileName = STAT1 PartNo", "_A123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Name(c.setting), (Results() / (std::string(c.name) + ".rpt")).string()) << c.setting;
    EXPECT_TRUE(tp.LogHas("GetOutName: Parameter #: 1 is: "));
  }
}

// Every piece of operator text is made safe on its own; the pieces' separators stay.
TEST_F(OutName, OperatorTextCannotLeaveTheResultsFolder) {
  // Slashes, dots, backslashes and colons each become an underscore inside their own piece, and a
  // reserved name gets a trailing underscore ("PRN_").
  zones.Zone(1).Operation = "OP/20";
  options.Zone(1).txtPcnt.text = "../1";
  options.cmbStat[3].text = "a\\b:c";
  options.cmbSN[1].text = "PRN";
  EXPECT_EQ(Name("OutFileName = Operation PartCount STAT3 KeyLabel"),
            (Results() / "OP_20___1_a_b_c_PRN_.rpt").string());
  EXPECT_EQ(job.outputName, "OP_20___1_a_b_c_PRN_");
}

TEST_F(OutName, EmptySubFolderPutsTheReportIntoThePartFolder) {
  // An empty subfolder setting drops the Results level, so the report lies directly in the part
  // folder.
  tp.store.Set("directories", "ResultsSubFolder", "");
  EXPECT_EQ(Name("OutFileName = PartNo"),
            (fs::path(folders.blades) / "A123" / "A123.rpt").string());
}

// A missing results root gives one message and is then created. The second call, with the part
// folder removed, rebuilds it without a message.
TEST_F(OutName, ResultsRootIsCreatedAfterTheMessage) {
  const fs::path root = tp.Folder() / "results root";  // a blank in the folder stays
  tp.store.Set("directories", "ResultsFolder", root.string());
  const std::string name = Name("OutFileName = PartNo KeyLabel");
  EXPECT_EQ(name, (root / "A123" / "Results" / "A123_SN_7.rpt").string());
  EXPECT_TRUE(fs::is_directory(root / "A123" / "Results"));
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(tp.op.Messages()[0], "Error - Can not access file path " + root.string() + ".");

  tp.op.Clear();
  fs::remove_all(root / "A123");
  Name("OutFileName = PartNo");
  EXPECT_TRUE(tp.op.Messages().empty());  // the root exists now
  EXPECT_TRUE(fs::is_directory(root / "A123" / "Results"));
}

// The blank in "net blades" stays in the path, and the parent folder is created.
TEST_F(OutName, BlanksOfTheBladesFolderAreKept) {
  folders.blades = (tp.Folder() / "net blades").string();
  const std::string name = Name("");
  EXPECT_EQ(
      name,
      (tp.Folder() / "net blades" / "A123" / "Results" / "A123_CMM2_240303140509.rpt").string());
  EXPECT_TRUE(fs::is_directory(fs::path(name).parent_path()));
}

}  // namespace
}  // namespace zantrel
