// Faults on the analysis side of the measurement road, with the real console, simulated host,
// analysis stand-in and combine: the analysis failing a report, the network blades folder gone
// between two runs, combine.exe missing. Each time the operator is told, nothing is lost, and
// the next Measure of the same console run succeeds.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// The demo installation measuring OFFLINE, its reports named after part and serial
// (Demo_SN-0001.rpt); each case changes the settings before its run.
class AnalysisFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inst.MakeOfflineDemo());
    inst.RegisterAnalysisProgram();
    settings = inst.Read("zantrel.ini");
    Replace(settings, "OutFileName = PartNo CompName Date Time", "OutFileName = PartNo KeyLabel");
  }

  // Two Measures of the demo part in zone 1, SN-0001 then SN-0002 (the host's two reports shown
  // and closed each time), with a pause between them in which the shop mends the fault. mend is
  // called while the console runs, with the transcript so far. firstShown: the first run's
  // combined report is shown and closed.
  void TwoRuns(bool firstShown, const std::function<void(const std::string& transcript)>& mend) {
    std::vector<std::string> script = {"select comboBlade(1) Demo"};
    const auto measure = [&script](const std::string& serial, bool shown) {
      script.insert(script.end(), {"click cmdGo", "type frmInspOpt.cmbSN(1) " + serial,
                                   "click frmInspOpt.cmdMeasure", "click frmShow.cmdClose",
                                   "click frmShow.cmdClose", "wait analyses 120"});
      if (shown) script.push_back("click frmShow.cmdClose");
    };
    measure("SN-0001", firstShown);
    script.push_back("wait 8");
    measure("SN-0002", true);
    inst.Write("zantrel.ini", settings);
    const Result run =
        inst.RunConsole(script, {}, 280000, [&] { mend(inst.Read("answers.txt.transcript")); });
    transcript = inst.Read("answers.txt.transcript");
    debug = inst.Read("debug.txt");
    ASSERT_TRUE(run.finished) << transcript;
    EXPECT_EQ(run.exitCode, 0) << run.err << transcript;
    EXPECT_FALSE(Contains(transcript, "ERROR")) << transcript;
  }

  // The run's combined report is there and holds its serial.
  void ExpectCombined(const fs::path& report, const std::string& serial) {
    const fs::path cmb = fs::path(report).replace_extension(".cmb");
    ASSERT_TRUE(fs::exists(cmb)) << debug;
    EXPECT_TRUE(Contains(*ReadAll(cmb), serial));
    EXPECT_TRUE(Contains(inst.Read("Camberix.log"), report.string() + " = 1"));
    EXPECT_TRUE(Contains(debug, "BAnTimer: Blade has been processed: " + report.string()));
  }

  Installation inst;
  std::string settings, transcript, debug;
};

// The analysis cannot read the nominal its report names (a damaged .mth file, taken in place
// of the .nom with USE_MTH): it reports status 0.
TEST_F(AnalysisFaults, AnalysisFailingAReportIsToldAndTheReportKept) {
  Replace(settings, "USE_MTH = OFF", "USE_MTH = ON");
  const fs::path mth = inst.File("blades/Demo/Demo.mth");
  inst.Write("blades/Demo/Demo.mth", "! Demo math nominal\r\nMTH 2\r\n");
  const fs::path results = inst.File("blades/Demo/Results");
  const fs::path first = results / "Demo_SN-0001.rpt", second = results / "Demo_SN-0002.rpt";
  const std::string message =
      "An error occurred during Camberix Analysis, Contact System Adminstrator.  Blade " +
      first.string();
  // Seen the failure, the shop takes the damaged file away while the operator waits.
  TwoRuns(false, [&](const std::string& sofar) {
    std::error_code ec;
    if (Contains(sofar, message)) fs::remove(mth, ec);
  });

  EXPECT_TRUE(Contains(transcript, "message [Zantrel] " + message)) << transcript;
  EXPECT_TRUE(Contains(debug, message)) << debug;
  EXPECT_TRUE(Contains(inst.Read("Camberix.log"), first.string() + " = 0"));
  // Nothing of the failed measurement is lost, and it is not passed off as analysed.
  for (const char* ext : {".rpt", ".rtf", ".txt"})
    EXPECT_TRUE(fs::exists(fs::path(first).replace_extension(ext))) << ext;
  EXPECT_FALSE(fs::exists(fs::path(first).replace_extension(".cmb")));
  EXPECT_FALSE(Contains(debug, "BAnTimer: Blade has been processed: " + first.string()));
  EXPECT_TRUE(Contains(*ReadAll(first), "NOMINAL " + mth.string()));

  ExpectCombined(second, "SN-0002");
  EXPECT_TRUE(Contains(*ReadAll(second), "NOMINAL " + inst.File("blades/Demo/Demo.nom").string()));
}

// The blades folder lives on a network drive (mirrored to the local one at start-up); the
// network goes between two runs. The second run goes on with the local copy.
TEST_F(AnalysisFaults, NetworkBladesFolderGoneBetweenTwoRunsGoesOnWithTheLocalCopy) {
  const fs::path share = inst.File("share"), away = inst.File("share-away");
  fs::create_directories(share);
  fs::copy(inst.File("blades"), share / "blades", fs::copy_options::recursive);
  // The installer's store (host and analysis program registered), blades moved to the share.
  std::string store = inst.Read("user-store.ini");
  const std::string local = "Zantrel\\directories\\blades=\"" + inst.File("blades").string() + "\"";
  const size_t at = store.find(local);
  ASSERT_NE(at, std::string::npos) << store;
  store.replace(at, local.size(), "Zantrel\\directories\\blades=W:\\\\blades");
  inst.Write("user-store.ini", store);
  inst.environment.push_back("ZANTREL_DRIVES=C=" + inst.File("c").string() +
                             ";W=" + share.string() + ":remote");
  const fs::path first = share / "blades/Demo/Results/Demo_SN-0001.rpt";
  const fs::path second = inst.File("blades/Demo/Results/Demo_SN-0002.rpt");
  // The first run's results handed on, the network goes while the operator waits.
  TwoRuns(true, [&](const std::string& sofar) {
    std::error_code ec;
    if (Contains(sofar, "action wait 8") && !fs::exists(away, ec)) fs::rename(share, away, ec);
  });

  EXPECT_TRUE(Contains(transcript, "Network unavailable.  Continuing with local files"))
      << transcript;
  EXPECT_TRUE(Contains(debug, "CreateReport: Error: Network failed since Checkdirectories."))
      << debug;
  EXPECT_TRUE(Contains(debug, "is a network drive, and is unavailable.")) << debug;
  // Told once, when the network was found gone; the analysis monitor does not go on about it.
  EXPECT_FALSE(Contains(transcript, "Network failed since it was last checked")) << transcript;

  // The first run's results stay on the share; the second run's land in the local copy, not in
  // a folder made up where the share used to be.
  const fs::path kept = away / fs::relative(first, share);
  EXPECT_TRUE(fs::exists(fs::path(kept).replace_extension(".cmb"))) << debug;
  EXPECT_FALSE(fs::exists(share));
  ExpectCombined(second, "SN-0002");
  // The network source is remembered for the next start, which restores it once it is back.
  EXPECT_TRUE(
      Contains(inst.Read("user-store.ini"), "networkblades=" + (share / "blades").string()));
}

// combine.exe is not in the installation while combining is on: the operator hears of it,
// and the files the combined report would have held outlive the clean-up.
TEST_F(AnalysisFaults, CombineMissingIsToldAndItsInputsKept) {
  Replace(settings, "CleanCMM = 0", "CleanCMM = 1");
  Replace(settings, "CleanRTF = 0", "CleanRTF = 1");
  settings += "KillTXT = 1\r\n";
  const fs::path combine = inst.File("combine.exe"), aside = inst.File("combine.aside");
  fs::rename(combine, aside);
  const fs::path results = inst.File("blades/Demo/Results");
  const fs::path first = results / "Demo_SN-0001.rpt", second = results / "Demo_SN-0002.rpt";
  const std::string message = "Combine program not found, Combine not performed.";
  // Seen the message, the program is put back while the operator waits.
  TwoRuns(false, [&](const std::string& sofar) {
    std::error_code ec;
    if (Contains(sofar, message) && fs::exists(aside, ec)) fs::rename(aside, combine, ec);
  });

  EXPECT_TRUE(Contains(transcript, message + "  File: " + combine.string())) << transcript;
  EXPECT_TRUE(Contains(debug, message)) << debug;
  // The analysis result and the host's report stay while no combined report holds them.
  EXPECT_FALSE(fs::exists(fs::path(first).replace_extension(".cmb")));
  for (const char* ext : {".cmm", ".rtf", ".txt"})
    EXPECT_TRUE(fs::exists(fs::path(first).replace_extension(ext))) << ext;
  EXPECT_TRUE(Contains(debug, "BAnTimer_Timer: No combined report, so kept: " +
                                  fs::path(first).replace_extension(".cmm").string()));

  // With the program back, the next run is combined and cleaned up as the settings say.
  ExpectCombined(second, "SN-0002");
  for (const char* ext : {".cmm", ".rtf", ".txt"})
    EXPECT_FALSE(fs::exists(fs::path(second).replace_extension(ext))) << ext;
}

}  // namespace
