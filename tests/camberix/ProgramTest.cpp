// The real program, laid out as an installation lays it out and started as the console
// starts it, on a report of the demo part: the modern generation (status file) and the old
// one (a smaller launcher, "PWF", AnalysisFile).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/FileOps.h"
#include "tests/camberix/Fixture.h"

namespace zantrel::camberix {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr std::uintmax_t kModernSize = 958464;

int Start(const std::string& program, const std::string& parameters) {
  const std::string command = "'" + program + "' " + parameters + " >/dev/null 2>&1";
  return WEXITSTATUS(std::system(command.c_str()));
}

// The .cmm line of a calculation within a section.
std::string RowOf(const std::string& cmm, const std::string& section, const std::string& label) {
  const size_t at = cmm.find(" SECTION " + section + " ");
  const size_t row = cmm.find("\r\n " + label + " ", at);
  if (at == std::string::npos || row == std::string::npos) return "";
  return cmm.substr(row + 2, cmm.find("\r\n", row + 2) - row - 2);
}

TEST(CamberixProgram, ModernGenerationAnalysesTheDemoPart) {
  TempFolder install;
  const std::string exe = install / "Camberix.exe";
  fs::copy_file(CAMBERIX_PROGRAM, exe);
  EXPECT_GE(fs::file_size(exe), kModernSize);

  // Every measured point 0.010 off in X: the stacking in X is out (limits +-0.008), shape,
  // chord and angle are as designed.
  DemoReport demo;
  demo.dx = 0.010;
  const std::string report = install / "Demo_SN4711.rpt";
  demo.Write(report);
  ASSERT_EQ(Start(exe, "'" + report + "'"), 0);
  EXPECT_EQ(ReadIniKey(install / "Camberix.log", report), "1");

  const std::string cmm = Slurp(install / "Demo_SN4711.cmm");
  fs::copy_file(install / "Demo_SN4711.cmm", std::string(ZANTREL_BINARY_DIR) + "/Demo_SN4711.cmm",
                fs::copy_options::overwrite_existing);
  EXPECT_NE(cmm.find(" Part        : Demo "), std::string::npos);
  EXPECT_NE(cmm.find(" Serial      : SN_4711 "), std::string::npos);
  EXPECT_NE(cmm.find("Operation : Final_Inspection\r\n"), std::string::npos);
  EXPECT_NE(cmm.find("Date      : 12/12/26 09:15:00\r\n"), std::string::npos);
  EXPECT_NE(cmm.find("               CMM=bench_1\r\n"), std::string::npos);
  EXPECT_NE(cmm.find(" RESULT: 5 VALUES OUT OF TOLERANCE IN 5 OF 5 SECTIONS"), std::string::npos);
  for (const char* section : {"A-A", "B-B", "C-C", "D-D", "E-E"}) {
    SCOPED_TRACE(section);
    const std::string stackX = RowOf(cmm, section, "Displacement X ABS");
    EXPECT_NE(stackX.find(" 0.01000  0.00800 -0.00800 "), std::string::npos) << stackX;
    EXPECT_EQ(stackX.substr(stackX.size() - 4), " OUT");
    for (const char* same : {"Displacement Y ABS", "Chord Width", "Max Thickness",
                             "LE Thickness 0.030", "TE Thickness 0.030"}) {
      const std::string row = RowOf(cmm, section, same);
      EXPECT_NE(row.find(" 0.00000 "), std::string::npos) << row;
    }
    EXPECT_NE(RowOf(cmm, section, "Twist ABS").find(" 0.0000 "), std::string::npos);
  }
  // Nothing else about the run is lost: it is in the program's log.
  EXPECT_NE(Slurp(install / "CamberixDebug.txt").find("finished: 5 sections, 5 values out"),
            std::string::npos);
}

TEST(CamberixProgram, OldGenerationIsASmallerLauncher) {
  TempFolder install;
  const std::string exe = install / "Camberix.exe";
  std::ofstream(exe) << "#!/bin/bash\nexec -a \"$0\" '" << CAMBERIX_PROGRAM << "' \"$@\"\n";
  fs::permissions(exe, fs::perms::owner_all);
  EXPECT_LT(fs::file_size(exe), kModernSize);
  std::ofstream(install / "Camberix.ini") << "! Camberix 1.2\r\nAnalysisFile = \r\n";

  const std::string report = install / "Demo_SN4711.rpt";
  DemoReport{}.Write(report);
  ASSERT_EQ(Start(exe, "PWF '" + report + "'"), 0);
  EXPECT_EQ(ReadIniKey(install / "Camberix.ini", "AnalysisFile"), report);
  EXPECT_FALSE(fs::exists(install / "Camberix.log"));
  EXPECT_TRUE(fs::exists(install / "Demo_SN4711.cmm"));
}

TEST(CamberixProgram, FailureIsReportedInTheStatusFile) {
  TempFolder install;
  const std::string exe = install / "Camberix.exe";
  fs::copy_file(CAMBERIX_PROGRAM, exe);
  DemoReport demo;
  demo.tolerance = install / "gone.tol";
  const std::string report = install / "Demo_SN4711.rpt";
  demo.Write(report);
  EXPECT_EQ(Start(exe, "'" + report + "'"), 1);
  EXPECT_EQ(ReadIniKey(install / "Camberix.log", report), "0");
  EXPECT_NE(Slurp(install / "CamberixDebug.txt")
                .find("failed: Tolerance file " + (install / "gone.tol") + " cannot be read."),
            std::string::npos);
}

}  // namespace
}  // namespace zantrel::camberix
