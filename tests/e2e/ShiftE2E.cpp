// One shift on the demo installation, OFFLINE with the real simulated host, analysis stand-in
// and combiner, run by the bundled operator script demo/shift.txt: four zones in queue (Demo in
// zone 1, DemoUA in zone 2, DemoRework in zone 3, the rotor with all its 24 blades in zone 4),
// then a re-measure with custom sections and chosen rotor blades, then Exit. Only what lands on
// disk, in the debug log and in the transcript is checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "foundation/TextFile.h"
#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;
namespace fs = std::filesystem;

namespace {

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.find(part) != std::string::npos;
  }));
}

// The text after the first occurrence of the marker in every line holding it, in order.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& marker) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (const size_t at = l.find(marker); at != std::string::npos)
      out.push_back(l.substr(at + marker.size()));
  return out;
}

std::string Underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// The time as result file names carry it, "yymmdd_hhmmss".
std::string NameTime(std::time_t t) {
  char text[32];
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(text, sizeof text, "%y%m%d_%H%M%S", &local);
  return text;
}

// Processes whose program lies in the folder (the console, the host, the analysis program,
// the combiner of the installation).
std::vector<std::string> ProgramsRunningFrom(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string program = fs::read_symlink(entry.path() / "exe", ec).string();
    if (ec) {
      const auto cmdline = ReadAll(entry.path() / "cmdline");
      program = cmdline ? cmdline->substr(0, cmdline->find('\0')) : "";
    }
    if (program.rfind(folder.string() + "/", 0) == 0) found.push_back(pid + " " + program);
  }
  return found;
}

// Ends whatever still runs from the installation when the test ends, so a failed or timed-out
// shift leaves no host behind.
struct EndLeftovers {
  fs::path folder;
  ~EndLeftovers() {
    for (const auto& program : ProgramsRunningFrom(folder))
      kill(std::stoi(program.substr(0, program.find(' '))), SIGKILL);
  }
};

// The demo's settings this shift is written for and checked against, put first in zantrel.ini
// so they hold whatever the demo's own lines say; and a clean-up, a quicker host restart and a
// quicker combiner wait than the demo's, none of which changes what the operator sees.
std::string ShopSettings(const fs::path& pdf) {
  return "4ZoneQueueing = ON\r\n"
         "MBR = ON\r\n"
         "KeyLabel = SERNO Serial Number\r\n"
         "STAT1 = OPERATOR Operator Name\r\n"
         "ValidateKeyLabel = ON\r\n"
         "FORCE_ENTRY = ON\r\n"
         "OutFileName = PartNo CompName Date Time\r\n"
         "TXT_Mode = SHOW\r\n"
         "RTF_Mode = SHOW\r\n"
         "CMM_Mode = NONE\r\n"
         "CMB_Mode = BOTH\r\n"
         "PrintOldStyle = OFF\r\n"
         "PDFFolder = " +
         pdf.string() +
         "\r\n"
         "PDFOnly = ON\r\n"
         "CombineON = ON\r\n"
         "SendCMMasSTAT = ON\r\n"
         "Matrix_Mode = ON\r\n"
         "Matrix_Report = FOLLOW\r\n"
         "PRINTMODE = ON\r\n"
         "SAVEDP = ON\r\n"
         "ProbeR = TIP 1\r\n"
         "CalcReorder = OFF\r\n"
         "HeaderON = ON\r\n"
         "KillTXT = 1\r\nCleanRTF = 1\r\nCleanCSV = 1\r\n"
         "KillRPT = 0\r\nCleanRPT = 0\r\nKillCMM = 0\r\nCleanCMM = 0\r\nKillCMB = 0\r\n"
         "CleanCMB = 0\r\n"
         // A quicker host restart and combiner wait than the demo's, both still exercised.
         "RestartTime = 1\r\nCMB_Wait = 1\r\n"
         "debuglevel = 10\r\n";
}

// One report the shift must leave, as the part files and the script say.
struct Expected {
  std::string part{}, flavor{}, nominal{}, tolerance{}, operation{}, serial{};
  bool rotor = false;
  std::vector<std::string> sections{};
  std::string count{}, operatorName{};  // of the run that measured it
  int blade = 1;
};

// The report's lines before the first point line, as the report file writers must give them.
std::vector<std::string> Header(const Installation& inst, const Expected& e) {
  const std::string folder = inst.File("blades/" + e.part).string() + "/";
  std::vector<std::string> lines = {"FLAVOR " + folder + e.flavor, "PART " + e.part, "DATE",
                                    "NOMINAL " + folder + e.nominal,
                                    "TOLERANCE " + folder + e.tolerance,
                                    // ProbeR = TIP 1: half the 1.0 diameter of tip 1 of DEMO.prb
                                    "RADIUS 0.50000", "TEXT SERNO=" + e.serial};
  // A part resolved through the lookup table has no operation.
  if (!e.operation.empty()) lines.push_back("TEXT OPERATION=" + Underscored(e.operation));
  lines.insert(lines.end(), {"TEXT CMM=" + HostName(), "TEXT PARTCOUNT=" + e.count});
  if (e.rotor) lines.push_back("TEXT MBRNO= " + std::to_string(e.blade) + " ");
  lines.push_back("TEXT OPERATOR=" + Underscored(e.operatorName));
  // Matrix_Mode = ON prints no matrix; PRINTMODE = ON with FOLLOW writes no REPORT line.
  lines.push_back("AUTOPRINT OFF");
  lines.push_back("SAVEDP ON");
  lines.push_back("NUM_SECT  " + std::to_string(e.sections.size()) + " ");
  return lines;
}

// Save to Database: the statistics database holds every report's analysis once, the values
// of each of its sections, and the routine's two dimensions of every run; nothing waits.
void CheckDatabase(const Installation& inst, const std::vector<std::string>& reports,
                   const std::vector<Expected>& expected) {
  const QString connection = "shift";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(QString::fromStdString(inst.File("zanstat.db").string()));
    ASSERT_TRUE(db.open());
    const auto one = [&](const std::string& sql, const std::vector<std::string>& binds) {
      QSqlQuery query(db);
      query.prepare(QString::fromStdString(sql));
      for (const auto& b : binds) query.addBindValue(QString::fromStdString(b));
      EXPECT_TRUE(query.exec()) << sql;
      return query.next() ? query.value(0).toString().toStdString() : std::string("none");
    };
    for (size_t i = 0; i < reports.size(); ++i) {
      const Expected& e = expected[i];
      const std::string blade = e.rotor ? std::to_string(e.blade) : "";
      const std::string report = fs::path(reports[i]).stem().string();
      SCOPED_TRACE(report);
      EXPECT_EQ(one("SELECT COUNT(*) FROM measurement WHERE report = ? AND source = 'analysis'"
                    " AND part = ? AND serial = ? AND operation = ? AND operator = ?"
                    " AND blade = ? AND part_count = ? AND cmm = ?",
                    {report, e.part, e.serial, Underscored(e.operation),
                     Underscored(e.operatorName), blade, e.count, HostName()}),
                "1");
      EXPECT_EQ(one("SELECT COUNT(DISTINCT v.section) FROM value v JOIN measurement m"
                    " ON m.id = v.measurement_id WHERE m.report = ? AND m.source = 'analysis'",
                    {report}),
                std::to_string(e.sections.size()));
      EXPECT_EQ(one("SELECT COUNT(*) FROM value v JOIN measurement m ON m.id = v.measurement_id"
                    " WHERE m.source = 'host' AND m.part = ? AND m.serial = ? AND m.blade = ?"
                    " AND v.calc IN ('PLATFORM_WIDTH', 'PLATFORM_HEIGHT')",
                    {e.part, e.serial, blade}) != "0",
                true);
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM measurement WHERE source = 'analysis'", {}),
              std::to_string(reports.size()));
    EXPECT_EQ(one("SELECT COUNT(*) FROM measurement WHERE source = 'host'", {}),
              std::to_string(reports.size()));
    EXPECT_EQ(one("SELECT COUNT(*) FROM value v JOIN measurement m ON m.id = v.measurement_id"
                  " WHERE m.source = 'host' AND v.calc = 'PLATFORM_WIDTH' AND v.actual = 42.012"
                  " AND v.nominal = 42 AND v.plus_tol = 0.05 AND v.minus_tol = -0.05",
                  {}),
              std::to_string(reports.size()));
  }
  QSqlDatabase::removeDatabase(connection);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(inst.File("statspool"), ec))
    EXPECT_NE(entry.path().extension(), ".msr") << entry.path();
}

bool IsPointLine(const std::string& line) {
  static const std::regex point(R"((-?\d+\.\d{5}   ){6})");
  return std::regex_match(line, point);
}

// Checks one report file against what it must hold.
void CheckReport(const Installation& inst, const fs::path& report, const Expected& e) {
  SCOPED_TRACE(report.string());
  const auto lines = ReadLines(report);
  ASSERT_TRUE(lines);
  const auto header = Header(inst, e);
  ASSERT_GT(lines->size(), header.size());
  for (size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "DATE")
      EXPECT_TRUE(
          std::regex_match((*lines)[i], std::regex(R"(DATE \d\d/\d\d/\d\d \d\d:\d\d:\d\d)")))
          << (*lines)[i];
    else
      EXPECT_EQ((*lines)[i], header[i]) << "line " << i + 1;
  }
  // Then every chosen section in the tolerance file's order, each with its points.
  size_t at = header.size();
  for (const auto& label : e.sections) {
    ASSERT_LT(at, lines->size()) << label;
    std::smatch m;
    const std::string& line = (*lines)[at];
    ASSERT_TRUE(std::regex_match(line, m, std::regex("SECTION " + label + "  (\\d+) "))) << line;
    const size_t points = std::stoul(m[1].str());
    EXPECT_GE(points, 22u) << label;  // two halves of at least 11 points
    size_t n = 0;
    while (++at < lines->size() && IsPointLine((*lines)[at])) ++n;
    EXPECT_EQ(n, points) << label;
  }
  EXPECT_EQ(at, lines->size()) << "lines after the last section";
}

TEST(Shift, FourZonesInQueueARemeasureWithCustomSectionsAndExit) {
  Installation inst;
  const EndLeftovers leftovers{inst.Folder()};
  ASSERT_TRUE(inst.MakeOfflineDemo());
  inst.RegisterAnalysisProgram();
  const fs::path pdf = inst.File("pdf");
  inst.Write("zantrel.ini", ShopSettings(pdf) + inst.Read("zantrel.ini"));
  const auto script = ReadLines(fs::path(ZANTREL_SOURCE_DIR) / "demo" / "shift.txt");
  ASSERT_TRUE(script);

  const std::time_t started = std::time(nullptr);
  Result run = inst.RunConsole(*script, {}, 270000);
  const std::time_t ended = std::time(nullptr);
  const std::string transcript = inst.Read("answers.txt.transcript");
  const auto log = *ReadLines(inst.File("debug.txt"));
  ASSERT_TRUE(run.finished) << transcript;
  EXPECT_EQ(run.exitCode, 0) << run.err << transcript;
  EXPECT_FALSE(Contains(transcript, "ERROR")) << transcript;
  EXPECT_EQ(Count(inst.Transcript(),
                  "question [Fixture Alignment] Do you want to execute the "
                  "fixture alignment? -> Yes"),
            4u)
      << transcript;
  for (const char* never : {"Exit?", "Measurement incomplete", "must be entered", "not found",
                            "A printer has not been installed", "error occurred"})
    EXPECT_FALSE(Contains(transcript, never)) << never << "\n" << transcript;
  // Every text the shift showed has its line in the language table: none was added as NEW.
  const auto table = ReadLines(inst.File("Lang.ini"));
  ASSERT_TRUE(table.has_value());
  for (const auto& line : *table) EXPECT_NE(line.rfind("NEW\t", 0), 0u) << line;

  // What the shift measures, in queue order: zones 1 to 4, the rotor blade by blade; then the
  // re-measure, where zone 1's counter starts again at 1 and the others count on. The operator
  // comes from the rotor's OPERATOR.lst.
  const Expected demo1{.part = "Demo",
                       .flavor = "QUENBY1.flv",
                       .nominal = "Demo.nom",
                       .tolerance = "Demo.tol",
                       .operation = "Final Inspection",
                       .serial = "DEMO-0001",
                       // Demo's operation Final Inspection names its sections A-A to D-D.
                       .sections = {"A-A", "B-B", "C-C", "D-D"}};
  // Resolved by its line in the lookup table (no operation file): the tolerance file's default
  // sections.
  const Expected rework{.part = "DemoRework",
                        .flavor = "QUENBY1.flv",
                        .nominal = "DemoRework.nom",
                        .tolerance = "DemoRework.tol",
                        .serial = "REWORK-0001",
                        .sections = {"A-A", "C-C", "E-E"}};
  const Expected ua{.part = "DemoUA",
                    .flavor = "QUENBY2.flv",
                    .nominal = "DemoUA.ua",
                    .tolerance = "DemoUA.te",
                    .operation = "Final",
                    .serial = "UA-0001",
                    .sections = {"R1", "R3"}};  // flagged I in DemoUA.te; R2 is not
  const Expected rotor{.part = "DemoRotor",
                       .flavor = "QUENBY3.flv",
                       .nominal = "DemoRotor.nom",
                       .tolerance = "DemoRotor.tol",
                       .operation = "Final Inspection",
                       .serial = "ROTOR-0001",
                       .rotor = true,
                       .sections = {"A-A", "C-C", "E-E"}};  // the defaults of DemoRotor.tol
  const auto measured = [](Expected e, const char* count, const char* op, int blade = 1) {
    e.count = count;
    e.operatorName = op;
    e.blade = blade;
    return e;
  };
  std::vector<Expected> expected = {measured(demo1, "1", "M. Osei"), measured(ua, "1", "M. Osei"),
                                    measured(rework, "1", "M. Osei")};
  for (int blade = 1; blade <= 24; ++blade)
    expected.push_back(measured(rotor, "1", "M. Osei", blade));
  Expected custom = measured(rework, "2", "R. Lindqvist");
  custom.sections = {"A-A", "E-E"};
  for (const Expected& e :
       {measured(demo1, "1", "R. Lindqvist"), measured(ua, "2", "R. Lindqvist"), custom,
        measured(rotor, "2", "R. Lindqvist", 3), measured(rotor, "2", "R. Lindqvist", 7)})
    expected.push_back(e);

  // The reports, named as OutFileName says: part, computer, date and time of the report's
  // start within the shift (and a number after a name still waiting for its analysis).
  std::set<std::string> shiftTimes;
  for (std::time_t t = started; t <= ended; ++t) shiftTimes.insert(NameTime(t));
  const auto reports = After(log, "CreateReport report name: ");
  ASSERT_EQ(reports.size(), expected.size()) << transcript;
  std::set<fs::path> left;
  for (size_t i = 0; i < expected.size(); ++i) {
    const fs::path report = reports[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(report.string());
    EXPECT_EQ(report.parent_path(), inst.File("blades/" + e.part + "/Results"));
    const std::string name = report.filename().string();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        name, m, std::regex(e.part + "_" + HostName() + R"(_(\d{6}_\d{6})(_\d+)?\.rpt)")));
    EXPECT_TRUE(shiftTimes.count(m[1].str())) << m[1].str();
    CheckReport(inst, report, e);

    // Its analysis, combined with the host's report; the combined report printed.
    const auto with = [&](const char* extension) {
      return fs::path(report).replace_extension(extension);
    };
    EXPECT_TRUE(fs::exists(with(".cmm")));
    const auto combined = ReadAll(with(".cmb"));
    ASSERT_TRUE(combined);
    EXPECT_TRUE(Contains(*combined, e.serial));
    EXPECT_TRUE(Has(log, "BAnTimer: Blade has been processed: " + report.string()));
    // Shown as the operator saw it: the host's reports, then the combined one, also printed.
    for (const char* shown : {".txt", ".rtf", ".cmb"})
      EXPECT_TRUE(Has(log, "ShowFile: Showing " + with(shown).string())) << shown;
    EXPECT_TRUE(Has(log, "ShowFile: Printing " + with(".cmb").string()));
    EXPECT_TRUE(Contains(inst.Read("Camberix.log"), report.string() + " = 1"));
    // The section plots beside it (the demo's parts have "Auto Plot"), a page a section.
    const std::string rpt = ReadAll(report).value_or("");
    size_t sections = 0;
    for (size_t at = rpt.find("\nSECTION "); at != std::string::npos;
         at = rpt.find("\nSECTION ", at + 1))
      ++sections;
    EXPECT_EQ(PdfPages(with(".plt.pdf")), static_cast<int>(sections));
    for (const char* extension : {".rpt", ".cmm", ".cmb", ".plt.pdf"}) left.insert(with(extension));
  }
  CheckDatabase(inst, reports, expected);
  EXPECT_EQ(Count(log, "BAnTimer_Timer: Shelling Combine with command: "), expected.size());

  // What the operator reads: the first Demo is a good blade, DemoRework one to rework.
  const std::string firstDemo = *ReadAll(fs::path(reports[0]).replace_extension(".cmb"));
  EXPECT_TRUE(Contains(firstDemo, "RESULT: ALL VALUES IN TOLERANCE")) << firstDemo;
  EXPECT_FALSE(std::regex_search(firstDemo, std::regex(R"(\bOUT\b)"))) << firstDemo;
  const std::string bad = *ReadAll(fs::path(reports[2]).replace_extension(".cmb"));
  EXPECT_TRUE(std::regex_search(bad, std::regex(R"(RESULT: \d+ VALUES? OUT OF TOLERANCE)"))) << bad;
  EXPECT_TRUE(std::regex_search(bad, std::regex(R"(Twist ABS .* OUT)"))) << bad;
  EXPECT_EQ(Count(inst.Transcript(), "action click frmShow.cmdClose"), 3 * expected.size());

  // Clean-up: KillTXT, CleanRTF and CleanCSV took the host's reports and the values table;
  // nothing else is left in the results folders.
  std::set<fs::path> found;
  for (const char* part : {"Demo", "DemoUA", "DemoRework", "DemoRotor"}) {
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(inst.File(std::string("blades/") + part + "/Results"), ec))
      found.insert(entry.path());
  }
  EXPECT_EQ(found, left);
  // Exit put the working files of the program folder to their backup names.
  for (const char* gone : {"Header.txt", "KORMET.RTF", "KORMET.TXT", "blade.rtf", "tmpwrk.txt"})
    EXPECT_FALSE(fs::exists(inst.File(gone))) << gone;
  EXPECT_TRUE(fs::exists(inst.File("HeaderOLD.txt")));

  // One PDF per combined report and one of its plots (Print ON), and nothing else; as many
  // pages as the console printed.
  std::map<std::string, fs::path> pdfs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(pdf, ec))
    pdfs[entry.path().filename().string()] = entry.path();
  EXPECT_EQ(pdfs.size(), 2 * expected.size());
  for (const auto& report : reports) {
    const fs::path cmb = fs::path(report).replace_extension(".cmb");
    const std::regex named(std::regex_replace(cmb.filename().string(),
                                              std::regex(R"([.^$|()\[\]{}*+?\\-])"), R"(\$&)") +
                           R"(_\d{12}(_\d+)?\.pdf)");
    fs::path printed;
    for (const auto& [name, path] : pdfs)
      if (std::regex_match(name, named)) printed = path;
    ASSERT_FALSE(printed.empty()) << cmb;
    const fs::path plot = fs::path(report).replace_extension(".plt.pdf");
    size_t plotCopies = 0;
    for (const auto& [name, path] : pdfs)
      if (name.rfind(plot.filename().string() + "_", 0) == 0) {
        ++plotCopies;
        EXPECT_EQ(PdfPages(path), PdfPages(plot)) << name;
      }
    EXPECT_EQ(plotCopies, 1u) << plot;
    std::string logged;
    for (const auto& p : After(log, "PrintRTF: Printed "))
      if (Contains(p, " page(s) of " + cmb.string() + ".")) logged = p.substr(0, p.find(' '));
    const int pages = PdfPages(printed);
    EXPECT_EQ(std::to_string(pages), logged) << cmb;
    EXPECT_GE(pages, 1) << cmb;
  }

  // The debug log's main steps: two Measures, each run from start to end, and the exit.
  EXPECT_EQ(Count(log, "cmdGo_Click: Start:"), 2u);
  EXPECT_EQ(Count(log, "cmdGo.Click: End"), 2u);
  EXPECT_EQ(Count(log, "cmdMeasure_Click: Start."), 2u);
  EXPECT_EQ(Count(log, "cmdMeasure_Click: End."), 2u);
  EXPECT_TRUE(Has(log, "cmdExit_Click: Start:"));
  EXPECT_TRUE(Has(log, "ExitVB: Unloading: frmMain"));
  for (const char* never : {"DisZone disabling zone:", "Kormet failed running the fixture program",
                            "Blade that did not analyze was:"})
    EXPECT_FALSE(Has(log, never)) << never;

  // The host and every program the shift started have ended.
  const auto host = ReadLines(inst.File("kormetsim.log")).value_or(std::vector<std::string>{});
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.back(), "Quit");
  EXPECT_GE(Count(host, "Process "), 1u);
  std::vector<std::string> running;
  for (int i = 0; i < 100; ++i) {  // a process may take a moment to go
    running = ProgramsRunningFrom(inst.Folder());
    if (running.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(running.empty()) << running.front();
}

}  // namespace
