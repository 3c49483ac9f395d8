// Section plots on the measurement road of the demo installation, OFFLINE with the real
// simulated host and analysis stand-in: "Auto Plot" ticked or not, with Print ON, OOT and OFF.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <map>
#include <regex>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

std::string PdfText(const fs::path& pdf) {
  QProcess process;
  process.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  process.waitForFinished(60000);
  return process.readAllStandardOutput().toStdString();
}

// The sections the analysis result judges out of tolerance ("SECTION <label> ... OUT OF
// TOLERANCE").
size_t OutSections(const std::string& cmm) {
  size_t out = 0;
  std::istringstream lines(cmm);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(" SECTION ", 0) == 0 && Contains(line, "OUT OF TOLERANCE")) ++out;
  return out;
}

struct Case {
  std::string serial;
  bool autoPlot;
  std::string print;  // the option button clicked
};

TEST(PlotRoad, AutoPlotMakesThePlotsAndPrintsThemAsThePrintOptionSays) {
  Installation inst;
  ASSERT_TRUE(inst.MakeOfflineDemo());
  std::string settings = inst.Read("zantrel.ini");
  // Only the plots are printed here: the reports are neither shown nor printed.
  for (const char* mode : {"CMB_Mode = BOTH", "RTF_Mode = SHOW", "TXT_Mode = SHOW"})
    Replace(settings, mode, std::string(mode).substr(0, 11) + "NONE");
  inst.Write("zantrel.ini", settings);
  inst.RegisterAnalysisProgram();
  const std::vector<Case> cases = {{"SN-P1", true, "optPrintOn"},
                                   {"SN-P2", true, "optPrintOOT"},
                                   {"SN-P3", true, "optPrintOff"},
                                   {"SN-P4", false, "optPrintOn"}};
  std::vector<std::string> script = {"select comboBlade(1) Demo"};
  for (const Case& c : cases) {
    script.insert(
        script.end(),
        {"click cmdGo", std::string("check frmInspOpt.chkPlot(1) ") + (c.autoPlot ? "on" : "off"),
         "click frmInspOpt." + c.print + "(1)", "type frmInspOpt.cmbSN(1) " + c.serial,
         "click frmInspOpt.cmdMeasure", "wait analyses 120"});
  }
  script.push_back("click frmMain.cmdExit");
  const Result run = inst.RunConsole(script, {}, 480000);
  const std::string transcript = inst.Read("answers.txt.transcript");
  const std::string debug = inst.Read("debug.txt");
  ASSERT_TRUE(run.finished) << transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << transcript;
  EXPECT_FALSE(Contains(transcript, "ERROR")) << transcript;

  // Each case's report, found by its serial number.
  std::map<std::string, fs::path> reports;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(inst.File("blades/Demo/Results"), ec))
    if (entry.path().extension() == ".rpt") {
      const std::string text = ReadAll(entry.path()).value_or("");
      for (const Case& c : cases)
        if (Contains(text, "=" + c.serial + "\r\n")) reports[c.serial] = entry.path();
    }
  ASSERT_EQ(reports.size(), cases.size()) << debug;
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(inst.File("pdf"), ec))
    copies.push_back(entry.path().filename().string());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    const fs::path report = reports[c.serial];
    const fs::path plot = fs::path(report).replace_extension(".plt.pdf");
    std::vector<std::string> printed;
    for (const std::string& name : copies)
      if (name.rfind(plot.filename().string() + "_", 0) == 0) printed.push_back(name);
    if (!c.autoPlot) {
      EXPECT_FALSE(fs::exists(plot));
      EXPECT_TRUE(printed.empty());
      continue;
    }
    // The plot file: a page a measured section, with its header.
    const std::string rpt = ReadAll(report).value_or("");
    int sections = 0;
    for (size_t at = rpt.find("\nSECTION "); at != std::string::npos;
         at = rpt.find("\nSECTION ", at + 1))
      ++sections;
    ASSERT_TRUE(fs::exists(plot)) << debug;
    EXPECT_EQ(PdfPages(plot), sections);
    const std::string text = PdfText(plot);
    EXPECT_TRUE(Contains(text, "Serial: " + c.serial)) << text;
    EXPECT_TRUE(Contains(text, "Operation: Final_Inspection")) << text;
    // Printed as the option says: ON every section, OOT the sections out, OFF nothing.
    const size_t out =
        OutSections(ReadAll(fs::path(report).replace_extension(".cmm")).value_or(""));
    const int expected = c.print == "optPrintOn"    ? sections
                         : c.print == "optPrintOOT" ? static_cast<int>(out)
                                                    : 0;
    if (expected == 0) {
      EXPECT_TRUE(printed.empty());
    } else {
      ASSERT_EQ(printed.size(), 1u);
      EXPECT_EQ(PdfPages(inst.File("pdf/" + printed[0])), expected);
    }
  }
}

}  // namespace
