/*
 * Tests the report writer: the header, inspection-option lines and section data written by
 * writeReportHeader, writeInspectionOptions and writeData. It also covers Header.txt, fixture.txt,
 * Matrix_Report parsing, the tip radius, short or missing data and the lot step. ReportFile sets
 * up zone 1 of part A123 with sections 1, 2 and 4 of four selected, and writes a blade.rtf holding
 * three sections. Each table case writes its own zantrel.ini, adjusts the setting, and compares
 * the whole report text against an expected text built with Header, Lines and Points. Every
 * expected line ends in CRLF.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "reports/ReportWriter.h"
#include "tests/reports/ReportTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

// The host's blade.rtf: one marked block per half, point n of section s at (n, 0.5, s) with the
// vector (0, -0.25, 1).
std::string BladeRtf(const std::vector<std::pair<int, int>>& halves) {
  // Each pair gives the point counts of one section's two halves, and each half becomes its own
  // POINTDATA block. For example, {{11, 12}} gives a block of 11 lines at z = 1, then a block of
  // 12 lines at z = 1.
  std::string text = "Kormet report\n";
  int s = 0;
  for (const auto& [first, second] : halves) {
    ++s;
    for (int count : {first, second}) {
      text += "=== POINTDATA ===\n";
      // Point n sits at x = n, so the written report shows the points in block order. The last
      // value, 0.001, never appears in the expected output.
      for (int n = 1; n <= count; ++n)
        text += "P" + std::to_string(n) + " " + std::to_string(n) + " 0.5 " + std::to_string(s) +
                " 0 -0.25 1 0.001\n";
    }
  }
  return text;
}

// The report's point lines of one half, as the format "####0.00000" and three blanks give them.
std::string Points(int count, int section) {
  // This is the expected form of the BladeRtf points. Points(1, 2), for example, gives "1.00000
  // 0.50000   2.00000   0.00000   -0.25000   1.00000   \r\n".
  std::string text;
  for (int n = 1; n <= count; ++n)
    text += std::to_string(n) + ".00000   0.50000   " + std::to_string(section) +
            ".00000   0.00000   -0.25000   1.00000   \r\n";
  return text;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  // Every line, the last one included, gets a CRLF.
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Zone 1 of part A123 with sections A-A, B-B and D-D of four selected.
struct ReportFile : test::ReportSetting {
  // Section 3 (C-C) is not selected, so the three data sections in blade.rtf are written under the
  // names A-A, B-B and D-D. That is why ThreeSections pairs z = 3 with D-D.
  ReportFile() {
    ZoneState& zone = zones.Zone(1);
    zone.PartNo = "A123";
    zone.NomName = "A123";
    zone.NomExt = ".nom";
    zone.TolName = "A123";
    zone.TolExt = ".tol";
    zone.Operation = "OP 20";
    zone.FlavorFile = (fs::path(folders.localBlades) / "A123" / "A123.flv").string();
    zone.FlavorCalcs = std::vector<std::string>{"MAXTHK", "CHORD", "LEMIN", "TEMIN", "TWIST"};
    zone.SectionCount = 4;
    const char* names[] = {"", "A-A", "B-B", "C-C", "D-D"};
    for (int s = 1; s <= 4; ++s) zone.SectionName[static_cast<size_t>(s)] = names[s];
    zone.SectionSelected[1] = zone.SectionSelected[2] = zone.SectionSelected[4] = true;
    options.framKey.text = "Serial";
    options.cmbSN[1].tag = "SERNO";
    options.cmbSN[1].text = "SN 7";
    // A part counter of 3 shows up as TEXT PARTCOUNT=3. optPrintOn gives AUTOPRINT ON unless a
    // case changes it.
    options.Zone(1).txtPcnt.text = "3";
    options.Zone(1).print = PrintChoice::optPrintOn;
    fs::create_directories(job.PartFolder());
    // The default data has three sections with halves of 11 and 12 points.
    tp.Write("blade.rtf", BladeRtf({{11, 12}, {11, 12}, {11, 12}}));
  }

  std::string Header(const std::string& radius) const {
    const std::string part = job.PartFolder();
    // The DATE line is fixed text, so the writer must take its time from the test platform.
    return Lines({"FLAVOR " + part + "/A123.flv", "PART A123", "DATE 03/04/26 05:06:07",
                  "NOMINAL " + part + "/A123.nom", "TOLERANCE " + part + "/A123.tol",
                  "RADIUS " + radius});
  }

  // Sections A-A, B-B and D-D with halves of 11 and 12 points.
  std::string ThreeSections() const {
    // Each section line carries the total point count, here 23 = 11 + 12.
    return "NUM_SECT  3 \r\n" + Lines({"SECTION A-A  23 "}) + Points(11, 1) + Points(12, 1) +
           Lines({"SECTION B-B  23 "}) + Points(11, 2) + Points(12, 2) +
           Lines({"SECTION D-D  23 "}) + Points(11, 3) + Points(12, 3);
  }

  std::string Report(bool trim = false) {
    std::ostringstream out;
    // The three writers append to one stream in this order. writeData must report success for the
    // text to be complete.
    writeReportHeader(out, job);
    writeInspectionOptions(out, job);
    EXPECT_TRUE(writeData(out, job, trim));
    return out.str();
  }
};

struct FileCase {
  const char* name;
  std::string settings;
  std::function<void(ReportFile&)> setUp;
  std::function<std::string(const ReportFile&)> expected;
  bool trim = false;
};

TEST(ReportFileTest, SettingsCases) {
  std::ifstream defaults(ZANTREL_FIXTURES "/foundation/default-zantrel-NNN.ini", std::ios::binary);
  std::string defaultSettings;
  // The fixture's CRs are stripped so that its settings lines read the same as the other cases' LF
  // text.
  for (char c : std::string{std::istreambuf_iterator<char>(defaults), {}})
    if (c != '\r') defaultSettings += c;
  // This makes sure the first case really runs with Matrix_Mode = ON.
  ASSERT_NE(defaultSettings.find("Matrix_Mode = ON"), std::string::npos);

  const FileCase cases[] = {
      {"default settings in TEST mode", defaultSettings,
       [](ReportFile& t) { t.job.testMode = true; },
       [](const ReportFile& t) {
         // In TEST mode the CMM text is TESTPC. With Matrix_Mode = ON, AUTOPRINT is OFF even
         // though the zone prints on.
         return t.Header("0.00000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT CMM=TESTPC",
                       "TEXT PARTCOUNT=3", "AUTOPRINT OFF", "SAVEDP OFF"}) +
                t.ThreeSections();
       }},
      {"statistics, a fourth field CMM, SendCMMasSTAT and a rotor blade",
       "ProbeR = 0.5\nSendCMMasSTAT = ON\nMBR = ON\n",
       [](ReportFile& t) {
         // The written statistic names and values are trimmed and their spaces become underscores,
         // so " Jo Smith " becomes Jo_Smith. The blank field 3 is left out. With SendCMMasSTAT =
         // ON, field 4 named CMM supplies the TEXT CMM line.
         test::Stat(t.options, 1, "Shift", "A");
         test::Stat(t.options, 2, "Operator Name", " Jo Smith ");
         test::Stat(t.options, 3, "Empty", "  ");
         test::Stat(t.options, 4, "CMM", "CMM 3");
         test::Stat(t.options, 8, "Note", "Lot A 12");
         // The ticked save box gives SAVEDP ON.
         t.options.Zone(1).chkSaveDP.checked = true;
         t.job.CurrentBladeNo = 17;
         // With MBR = ON, blade number 17 gives the line "TEXT MBRNO= 17 ".
         t.tp.Write("blades/A123/A123.mbr", "17");
       },
       [](const ReportFile& t) {
         return t.Header("0.50000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT CMM=CMM_3",
                       "TEXT PARTCOUNT=3", "TEXT MBRNO= 17 ", "TEXT Shift=A",
                       "TEXT Operator_Name=Jo_Smith", "TEXT Note=Lot_A_12", "AUTOPRINT ON",
                       "SAVEDP ON"}) +
                t.ThreeSections();
       }},
      {"lot plot, print out of tolerance, FOLLOW", "ProbeR = 0.25\nMatrix_Report = FOLLOW\n",
       [](ReportFile& t) {
         t.options.chkLotPlot.checked = true;
         t.options.txtLotNo.text = "Lot 7";
         // txtLot1 gives LOTSEQ, txtLotSize gives LOTTOTAL and txtLot2 gives LOTSIZE.
         t.options.txtLot1.text = "2";
         t.options.txtLotSize.text = "100";
         t.options.txtLot2.text = "8";
         // Printing only out-of-tolerance parts with FOLLOW gives both REPORT OUT and AUTOPRINT
         // OUT.
         t.options.Zone(1).print = PrintChoice::optPrintOOT;
         // An empty operation drops the TEXT OPERATION line.
         t.zones.Zone(1).Operation = "";
       },
       [](const ReportFile& t) {
         return t.Header("0.25000") +
                Lines({"TEXT SERNO=SN_7", "TEXT LOTID=Lot_7", "TEXT LOTSEQ=2", "TEXT LOTTOTAL=100",
                       "TEXT LOTSIZE=8", "TEXT PARTCOUNT=3", "REPORT OUT", "AUTOPRINT OUT",
                       "SAVEDP OFF"}) +
                t.ThreeSections();
       }},
      {"override calcs with companions in catalogue order", "ProbeR = 0\n",
       [](ReportFile& t) {
         t.tp.store.Set("Data", "SKIP_OVERRIDE_CALCS", "0");
         // STACKX brings STACKY, and LEMIN brings LEMAX. The calcs are written in catalogue order,
         // not tick order, giving 4 lines. PLATFORM and the blank tag add nothing.
         test::Tick(t.options, 1, {"LEMIN", "PLATFORM", "STACKX", ""});
       },
       [](const ReportFile& t) {
         return t.Header("0.00000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT PARTCOUNT=3",
                       "OVERRIDE CALCS  4 ", "STACKX", "STACKY", "LEMIN", "LEMAX", "AUTOPRINT ON",
                       "SAVEDP OFF"}) +
                t.ThreeSections();
       }},
      {"CalcReorder always overrides; CCMIN brings three companions",
       "ProbeR = 0\nMatrix_Mode = ON\n",
       [](ReportFile& t) {
         t.tp.store.Set("Data", "CalcReorder", "1");
         // With CalcReorder = 1 the override is written even though SKIP_OVERRIDE_CALCS is not
         // cleared. The count is 5: MAXTHK plus CCMIN and its three companions.
         test::Tick(t.options, 1, {"CCMIN", "MAXTHK"});
       },
       [](const ReportFile& t) {
         return t.Header("0.00000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT PARTCOUNT=3",
                       "OVERRIDE CALCS  5 ", "MAXTHK", "CCMIN", "CCMAX", "CVMIN", "CVMAX",
                       "AUTOPRINT OFF", "SAVEDP OFF"}) +
                t.ThreeSections();
       }},
      {"Matrix_Report DEV", "ProbeR = 0\nMatrix_Report = DEV !deviations\n", [](ReportFile&) {},
       [](const ReportFile& t) {
         return t.Header("0.00000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT PARTCOUNT=3", "REPORT DEV",
                       "AUTOPRINT ON", "SAVEDP OFF"}) +
                t.ThreeSections();
       }},
      {"trimmed sections", "ProbeR = 0\n",
       [](ReportFile& t) {
         // With trim on, each section line lists its total and then both halves in file order. For
         // A-A that is 78 = 40 + 38. D-D is written as 12 and then 11.
         t.tp.Write("blade.rtf", BladeRtf({{40, 38}, {11, 12}, {12, 11}}));
       },
       [](const ReportFile& t) {
         return t.Header("0.00000") +
                Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT PARTCOUNT=3",
                       "AUTOPRINT ON", "SAVEDP OFF", "NUM_SECT  3 ",
                       "SECTION A-A  78   40   38 "}) +
                Points(40, 1) + Points(38, 1) + Lines({"SECTION B-B  23   11   12 "}) +
                Points(11, 2) + Points(12, 2) + Lines({"SECTION D-D  23   12   11 "}) +
                Points(12, 3) + Points(11, 3);
       },
       true},
      {"laser data", "ProbeR = 0.5\nLaserScanData = 1\n",
       [](ReportFile& t) {
         // Without blade.rtf, the section data comes from Section1.xyz to Section3.xyz, each with
         // a header line and five points.
         fs::remove(t.tp.File("blade.rtf"));
         for (int s = 1; s <= 3; ++s) {
           std::string xyz = "X Y\n";
           for (int n = 1; n <= 5; ++n)
             xyz += std::to_string(n) + " 0.5 " + std::to_string(s) + "\n";
           t.tp.Write("Section" + std::to_string(s) + ".xyz", xyz);
         }
       },
       [](const ReportFile& t) {
         std::string text = t.Header("0.00000") +
                            Lines({"TEXT SERNO=SN_7", "TEXT OPERATION=OP_20", "TEXT PARTCOUNT=3",
                                   "AUTOPRINT ON", "SAVEDP OFF", "NUM_SECT  3 "});
         const char* names[] = {"A-A", "B-B", "D-D"};
         for (int s = 1; s <= 3; ++s) {
           // Laser points carry zero vectors, and the header radius is 0 even though ProbeR is
           // 0.5.
           text += "SECTION " + std::string(names[s - 1]) + "  5 \r\n";
           for (int n = 1; n <= 5; ++n)
             text += std::to_string(n) + ".00000   0.50000   " + std::to_string(s) +
                     ".00000   0.00000   0.00000   0.00000   \r\n";
         }
         return text;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFile t;
    // The settings are written before setUp, so a case may still overwrite files; the trimmed case
    // replaces blade.rtf.
    t.tp.Write("zantrel.ini", c.settings);
    c.setUp(t);
    EXPECT_EQ(t.Report(c.trim), c.expected(t));
  }
}

TEST(ReportFileTest, StatisticsOfTheDefaultFileGoToHeaderTxt) {
  ReportFile t;
  t.tp.Write("zantrel.ini", "SendCMMasSTAT = OFF\n");
  // With SendCMMasSTAT = OFF and no operation, the CMM statistic still gives exactly one TEXT CMM
  // line.
  test::Stat(t.options, 4, "CMM", "CMM 3");  // no operation: still sent, once
  t.zones.Zone(1).Operation = "";
  WriteHeaderFile(t.job);
  // Header.txt holds only PART, DATE and the TEXT lines. It has no FLAVOR, NOMINAL, RADIUS or
  // option lines.
  EXPECT_EQ(*ReadAll(t.tp.File("Header.txt")),
            Lines({"PART A123", "DATE 03/04/26 05:06:07", "TEXT SERNO=SN_7", "TEXT CMM=CMM_3",
                   "TEXT PARTCOUNT=3"}));
}

TEST(ReportFileTest, FixtureFileOnlyWhenEnabled) {
  ReportFile t;
  t.zones.gzone = 2;
  // Without FixtureON the file is not written at all.
  WriteFixtureFile(t.job);
  EXPECT_FALSE(fs::exists(t.tp.File("fixture.txt")));
  t.tp.store.Set("Data", "FixtureON", "1");
  WriteFixtureFile(t.job);
  // The line names the current zone, gzone = 2.
  EXPECT_EQ(*ReadAll(t.tp.File("fixture.txt")), "FIXTURE_LOCATION 2 \r\n");
}

// The values are read case-insensitively ("nom" gives REPORT NOM). FOLLOW writes REPORT OUT only
// when the zone prints out-of-tolerance parts, and an empty value writes nothing. An unknown value
// shows the message once and then behaves as FOLLOW.
TEST(ReportFileTest, MatrixReportValues) {
  struct Case {
    const char* value;
    PrintChoice print;
    const char* line;  // the REPORT line, empty for none
    bool message;
  } cases[] = {
      {"OUT", PrintChoice::optPrintOn, "REPORT OUT", false},
      {"ACT", PrintChoice::optPrintOn, "REPORT ACT", false},
      {"nom", PrintChoice::optPrintOOT, "REPORT NOM", false},
      {"FOLLOW", PrintChoice::optPrintOn, "", false},
      {"FOLLOW", PrintChoice::optPrintOOT, "REPORT OUT", false},
      {"", PrintChoice::optPrintOOT, "", false},
      {"SOMETIMES", PrintChoice::optPrintOOT, "REPORT OUT", true},
      {"SOMETIMES", PrintChoice::optPrintOff, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ReportFile t;
    t.tp.Write("zantrel.ini", std::string("Matrix_Report = ") + c.value + "\n");
    t.options.Zone(1).print = c.print;
    std::ostringstream out;
    writeInspectionOptions(out, t.job);
    const std::string line = *c.line ? std::string(c.line) + "\r\n" : "";
    // Everything before AUTOPRINT is just the REPORT line, or nothing.
    EXPECT_EQ(out.str().substr(0, out.str().find("AUTOPRINT")), line);
    EXPECT_EQ(t.tp.op.Messages().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(t.tp.op.Messages()[0],
                "A non-critical error occurred where the 'Matrix_Report' option was not "
                "understood in the initialization file.  Continuing with defaults.  Please "
                "contact System Administrator.");
    }
  }
}

// Every case starts with LastTipRadius at 0.125. A numeric radius is stored back with five
// decimals. A radius typed into the input box, or a zero result, leaves the stored value alone;
// the laser case still stores its ProbeR. FileValue is read case-insensitively and takes the
// number after the tip name in probe.txt, as "TIP1 0.375 mm" gives 0.375. An empty or cancelled
// answer gives 0.
TEST(ReportFileTest, TipRadius) {
  struct Case {
    const char* name;
    std::string settings;
    const char* probeFile;  // probe.txt content, null for none
    const char* answer;     // the input box's answer, null when no box comes
    double radius;
    const char* stored;  // LastTipRadius afterwards
  } cases[] = {
      {"a number", "ProbeR = 0.5", nullptr, nullptr, 0.5, "0.50000"},
      {"TIP alone uses the last radius", "ProbeR = TIP", nullptr, nullptr, 0.125, "0.12500"},
      {"nothing set uses the last radius", "", nullptr, nullptr, 0.125, "0.12500"},
      {"file value", "ProbeR = FileValue", "TIP1 0.375 mm", nullptr, 0.375, "0.37500"},
      {"file missing asks", "ProbeR = FILEVALUE", nullptr, "input: 0.2", 0.2, "0.125"},
      {"host without routine asks", "ProbeR = TIP 2", nullptr, "input: ", 0, "0.125"},
      {"average, operator cancels", "ProbeR = AVERAGE", nullptr, "Cancel", 0, "0.125"},
      {"laser data: always 0", "ProbeR = 0.5\nLaserScanData = 1", nullptr, nullptr, 0, "0.50000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFile t;
    t.tp.Write("zantrel.ini", c.settings + "\n");
    t.tp.store.Set("Data", "LastTipRadius", "0.125");
    if (c.probeFile) t.tp.Write("probe.txt", c.probeFile);
    if (c.answer) t.tp.op.Answer(c.answer);
    EXPECT_DOUBLE_EQ(TipRadius(t.job), c.radius);
    // A pending count of zero shows that an input box came exactly when the case scripted an
    // answer.
    EXPECT_EQ(t.tp.op.Pending(), 0u);
    EXPECT_EQ(*t.tp.store.Get("Data", "LastTipRadius"), c.stored);
    const auto questions = t.tp.op.Questions();
    EXPECT_EQ(questions.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(questions[0],
                "Error acquiring tip radius information.  Enter a tip radius in blade program "
                "UNITS to use for compensation.");
    }
  }
}

TEST(ReportFileTest, FileValueMissingIsReported) {
  ReportFile t;
  t.tp.Write("zantrel.ini", "ProbeR = FILEVALUE\n");
  t.tp.op.Answer("input: 0.1");
  TipRadius(t.job);
  ASSERT_EQ(t.tp.op.Messages().size(), 1u);
  // The message names the full path of the missing probe.txt.
  EXPECT_EQ(t.tp.op.Messages()[0],
            "Error: File not found " + t.tp.File("probe.txt").string() + " tip radius data file.");
}

TEST(ReportFileTest, ShortDataIsReportedAndWrittenAsRead) {
  ReportFile t;
  // Only two sections are recorded while three are selected.
  t.tp.Write("blade.rtf", BladeRtf({{11, 12}, {11, 12}}));
  MemoryProgress progress;
  t.job.progress = &progress;
  std::ostringstream out;
  ASSERT_TRUE(writeData(out, t.job, false));
  // What was read is still written, and NUM_SECT counts the two sections actually read.
  EXPECT_EQ(out.str(), "NUM_SECT  2 \r\n" + Lines({"SECTION A-A  23 "}) + Points(11, 1) +
                           Points(12, 1) + Lines({"SECTION B-B  23 "}) + Points(11, 2) +
                           Points(12, 2));
  ASSERT_EQ(t.tp.op.Messages().size(), 1u);
  EXPECT_EQ(t.tp.op.Messages()[0],
            "Read 2 sections in " + t.tp.File("blade.rtf").string() +
                " when 3 sections were specified.  Analysis will attempt to continue.");
  // Outside TEST mode the data file is deleted once it has been read.
  EXPECT_FALSE(fs::exists(t.tp.File("blade.rtf")));  // outside TEST mode it is used up
  // The progress bar is left at 100 and hidden.
  EXPECT_EQ(progress.Value(), 100);
  EXPECT_FALSE(progress.visible);
}

TEST(ReportFileTest, OddCollectionCountHalvesToEvenAndKeepsTheLoneHalf) {
  ReportFile t;
  t.job.testMode = true;
  // Seven collections: three and a half sections count as four.
  t.tp.Write("blade.rtf", BladeRtf({{11, 11}, {11, 11}, {11, 11}, {11, 0}}));
  std::ostringstream out;
  ASSERT_TRUE(writeData(out, t.job, true));
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "NUM_SECT  4 \r\n");
  // The fourth section has no selected name left, so its line is "SECTION " plus an empty name,
  // the total 11, and the halves 11 and 0.
  EXPECT_NE(text.find("\r\nSECTION   11   11   0 \r\n" + Points(11, 4)), std::string::npos);
  EXPECT_TRUE(fs::exists(t.tp.File("blade.rtf")));  // TEST mode keeps the recorded data
}

TEST(ReportFileTest, NoDataWritesNothing) {
  ReportFile t;
  fs::remove(t.tp.File("blade.rtf"));
  std::ostringstream out;
  // With no data, writeData returns false and writes nothing, not even NUM_SECT.
  EXPECT_FALSE(writeData(out, t.job, false));
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(t.tp.LogHas("writeData: readData reported zero sections."));
}

TEST(ReportFileTest, LotMovesOnOnlyAfterDataWereWritten) {
  ReportFile t;
  int steps = 0;
  t.job.lotProgress = [&] { ++steps; };
  std::ostringstream out;
  ASSERT_TRUE(writeData(out, t.job, false));
  // The lot step runs once after a successful write and not again after the failed one.
  EXPECT_EQ(steps, 1);
  fs::remove(t.tp.File("blade.rtf"));
  EXPECT_FALSE(writeData(out, t.job, false));
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace zantrel
