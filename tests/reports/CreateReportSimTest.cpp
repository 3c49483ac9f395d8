// Report creation of the demo part against a real kormetsim: the demo's generic blade routine
// measures blade.txt, the host's reports are taken over, the report file carries the measured
// sections and the radius of the routine's probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "bladefiles/BLookup.h"
#include "bladefiles/BladeTxt.h"
#include "bladefiles/FlavorFile.h"
#include "bladefiles/NominalFile.h"
#include "bladefiles/OperationFile.h"
#include "bladefiles/ToleranceFile.h"
#include "foundation/TextFile.h"
#include "platform/rtf/RtfRichText.h"
#include "reports/CreateReport.h"
#include "tests/host/SimConsole.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

struct DemoRun {
  DemoRun() {
    const fs::path root = c.tp.Folder();
    const fs::path demo = fs::path(ZANTREL_SOURCE_DIR) / "demo";
    for (const char* dir : {"blades", "kormet programs", "probes"})
      fs::copy(demo / dir, root / dir, fs::copy_options::recursive);
    // The demo routine ends by storing two dimensions through the statistics program; here a
    // stand-in that stores nothing.
    std::ofstream(root / "zanstat") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root / "zanstat", fs::perms::owner_all);
    c.sim.Write("kormetsim.ini", "[Host]\nProbeFolder = " + (root / "probes").string() +
                                     "\n[Variables]\nAPP = " + root.string() + "\n");
    c.tp.Write("zantrel.ini",
               "RestartTime = 5\nNOM_MODE = QUENBY\nSendScanOffsets = ON\n"
               "ProbeR = TIP 1\nOutFileName = PartNo KeyLabel\n");
    c.tp.Write("blade_lookup_table.txt", std::string(kLookupTableHeader) + "\n" + kLookupTableDemo);
    c.tp.store.Set("directories", "camberixexe", (root / "Camberix.exe").string());
    folders.programFolder = root.string();
    folders.localBlades = (root / "blades").string();
    folders.localFixtures = (root / "fixtures").string();
    folders.localPrograms = (root / "kormet programs").string();
    folders.blades = folders.localBlades;
    job.kormet = c.kormet.get();
    job.richText = &richText;
    options.framKey.text = "Serial";
    options.cmbSN[1].text = "SN 7";
  }
  // Resolves the part's first operation as Measure does and writes blade.txt.
  void Measure(const std::string& part) {
    zones.gzone = 1;
    ZoneState& zone = zones.Zone(1);
    zone.PartNo = zone.NomName = zone.TolName = part;
    const auto operations =
        parseOP((fs::path(folders.localBlades) / part / (part + ".op")).string());
    ASSERT_FALSE(operations.empty());
    zone.Operation = operations[0];
    ASSERT_TRUE(NomsExist(blade, zone.NomName, zone.TolName));
    ASSERT_TRUE(BLookup(blade));
    zone.FlavorCalcs = parseFLV(blade);
    SectionSet(blade);
    ASSERT_TRUE(WriteBladeTxt(blade, false));
  }

  testing::SimConsole c;
  Zones zones;
  BladeContext blade{zones};
  InspOptionsModel options;
  ReportFolders folders;
  RtfRichText richText;
  ReportJob job{zones, options, folders};
  AnalysisQueue queue;
  Reporting r{job, queue};
};

TEST(CreateReportSim, DemoPartMeasuredByTheSimulatedHost) {
  REQUIRE_SIM();
  DemoRun t;
  t.Measure("Demo");
  ASSERT_TRUE(CreateReport(t.r));
  EXPECT_EQ(t.c.tp.op.Messages(), std::vector<std::string>{});
  const fs::path report = fs::path(t.folders.blades) / "Demo" / "Results" / "Demo_SN_7.rpt";
  const auto text = ReadAll(report);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\r\nRADIUS 0.50000\r\n"), std::string::npos);  // tip 1 of DEMO.prb
  EXPECT_NE(text->find("\r\nNUM_SECT  4 \r\n"), std::string::npos);
  // Two halves of the host's 250 points each.
  for (const char* label : {"A-A", "B-B", "C-C", "D-D"})
    EXPECT_NE(text->find(std::string("\r\nSECTION ") + label + "  500 \r\n"), std::string::npos)
        << label;
  EXPECT_TRUE(fs::exists(ResultFile(report.string(), ".rtf")));
  EXPECT_TRUE(fs::exists(ResultFile(report.string(), ".txt")));
  EXPECT_FALSE(fs::exists(t.c.tp.File("blade.rtf")));
  EXPECT_EQ(t.c.tp.store.Get("Data", "LastTipRadius"), "0.50000");
  ASSERT_EQ(t.c.tp.shell.calls.size(), 1u);
  EXPECT_EQ(t.c.tp.shell.calls[0].parameters, report.string());
  EXPECT_EQ(t.queue.Count(), 1u);
  EXPECT_EQ(t.c.sim.LogCount("Scan "), 1);
}

// With Trim = READ the trim flag comes from the routine the host has open; the tip radius read
// from the host's probe closes that routine, so the flag must be read first.
TEST(CreateReportSim, TrimReadFindsTheRoutinesShankVariableWithTheTipRadiusFromTheHost) {
  REQUIRE_SIM();
  for (const bool assigned : {true, false}) {
    DemoRun t;
    const fs::path routine = t.c.tp.Folder() / "kormet programs" / "blade.prg";
    if (assigned) AppendLine(routine, "ASSIGN SHNKVAL = 1");
    t.c.tp.Write("zantrel.ini",
                 "RestartTime = 5\nNOM_MODE = QUENBY\nSendScanOffsets = ON\nProbeR = TIP 1\n"
                 "Trim = READ\nOutFileName = PartNo KeyLabel\n");
    t.Measure("Demo");
    ASSERT_TRUE(CreateReport(t.r));
    const auto text = ReadAll(fs::path(t.folders.blades) / "Demo" / "Results" / "Demo_SN_7.rpt");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\r\nRADIUS 0.50000\r\n"), std::string::npos);
    const std::regex withTrim("\r\nSECTION ([A-D]-[A-D])  (\\d+)   (\\d+)   (\\d+) \r\n");
    int sections = 0;
    for (std::sregex_iterator it(text->begin(), text->end(), withTrim), end; it != end; ++it) {
      ++sections;
      EXPECT_EQ(std::stol((*it)[2]), std::stol((*it)[3]) + std::stol((*it)[4])) << (*it)[1];
    }
    EXPECT_EQ(sections, assigned ? 4 : 0) << "SHNKVAL assigned: " << assigned;
    if (!assigned) {
      EXPECT_NE(text->find("\r\nSECTION A-A  "), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zantrel
