// The whole measurement road of the demo installation, OFFLINE with the real simulated host
// and the real analysis stand-in: Demo measured, analysed, combined, the combined report shown
// and printed to the PDF printer, and the intermediate files cleaned up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// Demo measured once in zone 1 as SN-0001, each viewer closed as it comes, then Exit; the run
// ends well. Gives the debug log.
std::string MeasureDemoOnce(Installation& inst) {
  // The host's two reports are shown after Measure; the combined one once the analysis is in.
  Result run = inst.RunConsole(
      {"select comboBlade(1) Demo", "click cmdGo", "type frmInspOpt.cmbSN(1) SN-0001",
       "click frmInspOpt.cmdMeasure", "click frmShow.cmdClose", "click frmShow.cmdClose",
       "wait analyses 120", "click frmShow.cmdClose", "click frmMain.cmdExit"},
      {}, 240000);
  const std::string transcript = inst.Read("answers.txt.transcript");
  EXPECT_TRUE(run.finished) << transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << transcript;
  EXPECT_FALSE(Contains(transcript, "ERROR")) << transcript;
  return inst.Read("debug.txt");
}

TEST(ResultsRoad, DemoMeasuredOfflineIsAnalysedCombinedShownPrintedAndCleanedUp) {
  Installation inst;
  ASSERT_TRUE(inst.MakeOfflineDemo());
  std::string settings = inst.Read("zantrel.ini");
  // The demo shows and prints the combined report, only to its PDF printer folder.
  for (const std::string& line : std::vector<std::string>{
           "CMB_Mode = BOTH", "PDFFolder = " + inst.File("pdf").string(), "PDFOnly = ON"})
    ASSERT_TRUE(Contains(settings, line)) << line;
  const fs::path pdf = inst.File("pdf");
  Replace(settings, "CleanRPT = 0", "CleanRPT = 1");
  settings += "KillTXT = 1\r\n";
  inst.Write("zantrel.ini", settings);
  inst.RegisterAnalysisProgram();
  const std::string debug = MeasureDemoOnce(inst);
  const std::string transcript = inst.Read("answers.txt.transcript");
  // The installation's own host, started through its registration, was shut down at Exit.
  EXPECT_TRUE(Contains(inst.Read("kormetsim.log"), "Started ")) << inst.Read("kormetsim.log");
  EXPECT_TRUE(Contains(inst.Read("kormetsim.log"), "Quit")) << inst.Read("kormetsim.log");
  EXPECT_FALSE(fs::exists(inst.HostSocket()));

  const fs::path results = inst.File("blades/Demo/Results");
  fs::path cmb;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(results, ec))
    if (entry.path().extension() == ".cmb") cmb = entry.path();
  ASSERT_FALSE(cmb.empty()) << debug;
  const auto report = [&](const char* extension) {
    return fs::path(cmb).replace_extension(extension).string();
  };
  EXPECT_TRUE(fs::exists(report(".cmm")));
  EXPECT_TRUE(fs::exists(report(".rtf")));  // kept: no Kill/Clean setting for it
  // Cleaned up after the hand-off: CleanRPT = 1 and KillTXT = 1.
  EXPECT_FALSE(fs::exists(report(".rpt")));
  EXPECT_FALSE(fs::exists(report(".txt")));
  EXPECT_TRUE(Contains(inst.Read("Camberix.log"), report(".rpt") + " = 1"));

  // The combined report holds the analysis result and the host's report.
  const std::string combined = *ReadAll(cmb);
  EXPECT_TRUE(Contains(combined, "SN-0001")) << combined.substr(0, 2000);

  // The installation holds the analysis program's settings file: nothing to tell at start-up.
  EXPECT_TRUE(
      Contains(debug, "CheckDirectories: Camberix INI is: " + inst.File("Camberix.ini").string()))
      << debug;
  EXPECT_FALSE(Contains(debug, "Non-critical error")) << debug;
  EXPECT_TRUE(Contains(debug, "BAnTimer: Blade has been processed: " + report(".rpt"))) << debug;
  EXPECT_TRUE(Contains(debug, "BAnTimer_Timer: Shelling Combine with command: ")) << debug;
  EXPECT_TRUE(Contains(debug, "ShowFile: Showing " + cmb.string())) << debug;
  EXPECT_TRUE(Contains(debug, "ShowFile: Printing " + cmb.string())) << debug;
  EXPECT_TRUE(Contains(transcript, "action click frmShow.cmdClose")) << transcript;

  // The print went only to the PDF printer: one PDF named after the .cmb, as many pages as
  // the console printed (and one of the section plots, whose road has a test of its own).
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(pdf, ec))
    if (!Contains(entry.path().filename().string(), ".plt.pdf_")) pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u) << debug;
  EXPECT_EQ(pdfs[0].filename().string().rfind(cmb.filename().string() + "_", 0), 0u) << pdfs[0];
  std::smatch printed;
  ASSERT_TRUE(std::regex_search(debug, printed, std::regex("PrintRTF: Printed (\\d+) page")))
      << debug;
  const int pages = PdfPages(pdfs[0]);
  EXPECT_EQ(std::to_string(pages), printed[1].str());
  EXPECT_GE(pages, 1);
  EXPECT_FALSE(Contains(transcript, "A printer has not been installed")) << transcript;
}

// The old generation installed without its settings file: the directory check says so at
// start-up, and the analysis monitor follows the file the program writes beside itself with its
// first analysis, so the result comes as with the modern one.
TEST(ResultsRoad, OldGenerationWithoutItsSettingsFileAtStartUpHandsTheResultOn) {
  Installation inst;
  setenv("CAMBERIX_GENERATION", "old", 1);
  const bool made = inst.MakeOfflineDemo();
  unsetenv("CAMBERIX_GENERATION");
  ASSERT_TRUE(made);
  const fs::path settings = inst.File("Camberix.ini");
  fs::remove(settings);
  inst.RegisterAnalysisProgram();
  const std::string debug = MeasureDemoOnce(inst);
  EXPECT_TRUE(Contains(debug, "CheckDirectories: Camberix Version is 1.2 or older")) << debug;
  EXPECT_TRUE(
      Contains(debug, "Non-critical error.  Camberix.ini not found in " + settings.string()))
      << debug;

  const fs::path cmb = inst.FindFile("blades/Demo/Results", ".cmb");
  ASSERT_FALSE(cmb.empty()) << debug;
  const std::string report = fs::path(cmb).replace_extension(".rpt").string();
  EXPECT_TRUE(Contains(inst.Read("Camberix.ini"), "AnalysisFile = " + report));
  EXPECT_TRUE(Contains(
      debug,
      "BAnTimer_Timer: Camberix INI found beside Camberix, used from now on: " + settings.string()))
      << debug;
  EXPECT_TRUE(Contains(debug, "BAnTimer: Blade has been processed: " + report)) << debug;
  EXPECT_TRUE(Contains(*ReadAll(cmb), "SN-0001"));
}

}  // namespace
