// Faults on the host side of the measurement road, on the demo installation OFFLINE with the
// real simulated host and analysis stand-in: the host dying in the middle of a routine, the
// routine cancelled in the host, and a report folder that cannot be written. Each time the
// operator is told, nothing measured is reported as good or thrown away, and in the same run
// the next Measure gives the combined report.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

// The first line of the text that holds the part; empty when none does.
std::string Line(const std::string& text, const std::string& part) {
  const size_t at = text.find(part);
  if (at == std::string::npos) return "";
  const size_t begin = text.rfind('\n', at);
  const size_t start = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(start, text.find('\n', at) - start);
}

void SetSetting(std::string& settings, const std::string& key, const std::string& value) {
  const std::regex line("(^|\n)" + key + "[ \t]*=[^\r\n]*");
  if (std::regex_search(settings, line))
    settings = std::regex_replace(settings, line, "$1" + key + " = " + value);
  else
    settings += key + " = " + value + "\r\n";
}

// The demo installation, OFFLINE, with the analysis program registered. No report is shown,
// so the scripts need no viewer closed.
struct Road {
  Road() {
    made = inst.MakeOfflineDemo();
    if (!made) return;
    std::string settings = inst.Read("zantrel.ini");
    for (const char* key : {"TXT_Mode", "RTF_Mode", "CMM_Mode", "CMB_Mode"})
      SetSetting(settings, key, "NONE");
    inst.Write("zantrel.ini", settings);
    inst.RegisterAnalysisProgram();
  }

  // Operation "Faulty" of Demo runs the generic routine "faulty": it measures the blade,
  // writes the host's text report and then meets the fault. Before the fault it puts the
  // demo's own generic routine in its place, so only the first run fails.
  void FaultyOperation(const std::string& fault) {
    inst.Write("blades/Demo/Demo.op", inst.Read("blades/Demo/Demo.op") +
                                          "\r\noperation Faulty\r\nblade faulty QUENBY1\r\n");
    inst.Write("kormet programs/faulty.prg",
               "PARTNAME Demo\r\nLOADPROBE DEMO\r\nSTATUS Measuring the blade sections\r\n"
               "SCAN \"${APP}/blade.txt\" \"${APP}/blades\" \"${APP}/blade.rtf\"\r\n"
               "REPORT \"${APP}/KORMET.TXT\"\r\n"
               "RUNWAIT /bin/cp \"${APP}/kormet programs/blade.prg\" "
               "\"${APP}/kormet programs/faulty.prg\"\r\n" +
                   fault + "\r\nREPORT \"${APP}/KORMET.RTF\"\r\n");
  }

  Result Run(const std::vector<std::string>& script) {
    Result run = inst.RunConsole(script, {}, 300000);
    transcript = inst.Read("answers.txt.transcript");
    debug = inst.Read("debug.txt");
    return run;
  }

  std::vector<fs::path> Results(const std::string& extension) const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(inst.File("blades/Demo/Results"), ec))
      if (entry.path().extension() == extension) found.push_back(entry.path());
    return found;
  }

  // The one report of the run is the good one: analysed, combined, with the serial number
  // the operator typed before the fault.
  void ExpectOneCombinedReport() const {
    const auto reports = Results(".rpt");
    ASSERT_EQ(reports.size(), 1u) << debug;
    const fs::path report = reports[0];
    EXPECT_EQ(Results(".cmm").size(), 1u);
    ASSERT_EQ(Results(".cmb").size(), 1u) << debug;
    const fs::path cmb = Results(".cmb")[0];
    EXPECT_EQ(cmb.stem(), report.stem());
    EXPECT_TRUE(Contains(*ReadAll(report), "\r\nTEXT SERNO=SN-0001\r\n"));
    EXPECT_TRUE(Contains(*ReadAll(cmb), "SN-0001"));
    EXPECT_TRUE(Contains(inst.Read("Camberix.log"), report.string() + " = 1"));
    EXPECT_TRUE(Contains(debug, "BAnTimer: Blade has been processed: " + report.string()));
  }

  // The measured data of the failed run, kept under its backup name by the next Measure.
  void ExpectFirstDataKept() const {
    EXPECT_TRUE(Contains(inst.Read("bladeOLD.rtf"), "POINTDATA SECTION A-A")) << debug;
    EXPECT_FALSE(fs::exists(inst.File("blade.rtf")));
  }

  // Every host process the run started (the activity log names each) has ended.
  void ExpectNoHostLeft(size_t started) const {
    const std::string log = inst.Read("kormetsim.log");
    std::vector<std::string> pids;
    const std::regex process("Process (\\d+)");
    for (std::sregex_iterator it(log.begin(), log.end(), process), end; it != end; ++it)
      pids.push_back((*it)[1].str());
    EXPECT_EQ(pids.size(), started) << log;
    for (const auto& pid : pids) {
      const fs::path proc = fs::path("/proc") / pid / "exe";
      for (int i = 0; i < 50 && fs::exists(proc); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::error_code ec;
      const fs::path exe = fs::read_symlink(proc, ec);
      EXPECT_FALSE(!ec && exe == inst.File("kormetsim")) << "kormetsim " << pid << " left running";
      if (!ec && exe == inst.File("kormetsim")) kill(std::stoi(pid), SIGKILL);
    }
    EXPECT_FALSE(fs::exists(inst.HostSocket()));
  }

  Installation inst;
  bool made = false;
  std::string transcript, debug;
};

TEST(HostFaults, HostDyingInTheMiddleOfARoutineIsRestartedForTheNextMeasure) {
  Road road;
  ASSERT_TRUE(road.made);
  road.FaultyOperation("CRASH");
  // The failed run disables the zone: the operator chooses the part again; the serial number
  // stays in the options window.
  Result run = road.Run({"select comboBlade(1) Demo", "select cmbOp(1) Faulty", "click cmdGo",
                         "type frmInspOpt.cmbSN(1) SN-0001", "click frmInspOpt.cmdMeasure",
                         "click frmInspOpt.cmdExit", "select comboBlade(1) Demo",
                         "select cmbOp(1) Faulty", "click cmdGo", "click frmInspOpt.cmdMeasure",
                         "wait analyses 120", "click frmMain.cmdExit"});
  ASSERT_TRUE(run.finished) << road.transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << road.transcript;
  EXPECT_FALSE(Contains(road.transcript, "ERROR")) << road.transcript;

  const std::string failed =
      "program " + road.inst.File("kormet programs/temp/faulty.prg").string() + " failed.";
  const std::string message = Line(road.transcript, "Error occurred during ");
  EXPECT_TRUE(Contains(message, failed)) << road.transcript;
  EXPECT_TRUE(Contains(message, "The host ended during EXECUTE")) << road.transcript;
  EXPECT_TRUE(Contains(road.transcript,
                       "Measurement incomplete -- Please measure Serial Number "
                       "SN-0001 again."))
      << road.transcript;
  const size_t crash = road.debug.find(failed);
  ASSERT_NE(crash, std::string::npos) << road.debug;
  EXPECT_TRUE(Contains(road.debug, "failed during run of faulty"));
  EXPECT_TRUE(Contains(road.debug, "DisZone disabling zone: 1"));
  // The next run joins a new host.
  EXPECT_NE(road.debug.find("Kormet Version:", crash), std::string::npos) << road.debug;
  EXPECT_TRUE(Contains(road.inst.Read("kormetsim.log"), "Crash by routine"));

  road.ExpectOneCombinedReport();
  road.ExpectFirstDataKept();
  road.ExpectNoHostLeft(2);
}

TEST(HostFaults, RoutineCancelledInTheHostMakesNoReportAndTheZoneIsMeasuredAgain) {
  Road road;
  ASSERT_TRUE(road.made);
  road.FaultyOperation("CANCEL");
  // The zone stays chosen and the options window open: Measure again is all it takes.
  Result run =
      road.Run({"select comboBlade(1) Demo", "select cmbOp(1) Faulty", "click cmdGo",
                "type frmInspOpt.cmbSN(1) SN-0001", "click frmInspOpt.cmdMeasure",
                "click frmInspOpt.cmdMeasure", "wait analyses 120", "click frmMain.cmdExit"});
  ASSERT_TRUE(run.finished) << road.transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << road.transcript;
  EXPECT_FALSE(Contains(road.transcript, "ERROR")) << road.transcript;

  EXPECT_TRUE(Contains(road.transcript,
                       "message [Zantrel] Kormet Measurement Routine was canceled by user"))
      << road.transcript;
  EXPECT_TRUE(Contains(road.debug, "Kormet program was cancelled; Measurement will be halted."))
      << road.debug;
  EXPECT_TRUE(Contains(road.debug, " did not finish faulty; the zone is not reported."));
  EXPECT_TRUE(Contains(road.debug, "cmdMeasure_Click: Exited cause ESTOP condition in MBR loop."));
  EXPECT_FALSE(Contains(road.debug, "DisZone disabling zone: 1"));
  EXPECT_TRUE(Contains(road.inst.Read("kormetsim.log"), "Cancel by routine"));

  road.ExpectOneCombinedReport();
  road.ExpectFirstDataKept();
  road.ExpectNoHostLeft(1);
}

TEST(HostFaults, ReportFolderThatCannotBeWrittenKeepsTheDataUntilItCanBe) {
  Road road;
  ASSERT_TRUE(road.made);
  // A file where the part's Results folder belongs: no report can be written there, whoever
  // runs the test (a read-only folder would not stop root). Once the console has said so, it
  // is taken away, as the administrator would mend the folder, while the operator waits.
  road.inst.Write("blades/Demo/Results", "");
  std::atomic<bool> stop{false}, mended{false};
  std::thread mender([&] {
    while (!stop && !Contains(road.inst.Read("debug.txt"), " not written."))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (stop) return;
    fs::remove(road.inst.File("blades/Demo/Results"));
    mended = true;
  });
  Result run =
      road.Run({"select comboBlade(1) Demo", "click cmdGo", "type frmInspOpt.cmbSN(1) SN-0001",
                "click frmInspOpt.cmdMeasure", "wait 5", "click frmInspOpt.cmdMeasure",
                "wait analyses 120", "click frmMain.cmdExit"});
  stop = true;
  mender.join();
  ASSERT_TRUE(run.finished) << road.transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << road.transcript;
  EXPECT_FALSE(Contains(road.transcript, "ERROR")) << road.transcript;
  ASSERT_TRUE(mended) << road.debug;

  // One message with the cause, one with what the operator does next; nothing half copied.
  const std::string refused = Line(road.transcript, "Error: report file ");
  EXPECT_EQ(refused.rfind("message [Zantrel] Error: report file " +
                              road.inst.File("blades/Demo/Results/Demo_").string(),
                          0),
            0u)
      << road.transcript;
  EXPECT_TRUE(Contains(refused, ".rpt not written.")) << refused;
  EXPECT_TRUE(Contains(refused, "Not a directory")) << refused;
  EXPECT_TRUE(Contains(road.transcript,
                       "Measurement incomplete -- Please measure Serial Number "
                       "SN-0001 again."))
      << road.transcript;
  EXPECT_FALSE(Contains(road.transcript, "An error occurred while attempting to copy file"))
      << road.transcript;
  EXPECT_TRUE(std::regex_search(road.debug, std::regex("Error: report file \\S+ not written\\.")));

  road.ExpectOneCombinedReport();
  road.ExpectFirstDataKept();
  // The host's rich-text report of the refused run, kept as well.
  EXPECT_TRUE(fs::exists(road.inst.File("KORMETOLD.RTF")));
  road.ExpectNoHostLeft(1);
}

}  // namespace
