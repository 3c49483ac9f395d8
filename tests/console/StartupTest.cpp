/*
 * Tests console start-up: Startup::Initialise reads the settings file and command line into a
 * ConsoleState, reports progress to a splash, writes and rotates the log, and renames host files;
 * FitLogo's logo shaping is tested here too. ConsoleRun pairs a ConsoleState with a Startup whose
 * executable is "zantrel" in the platform folder. Answers queued with tp.op.Answers are handed out
 * in order to the questions start-up asks. RecordingSplash stands in for the window and records
 * shows, statuses and closing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bladefiles/BladeContext.h"
#include "bladefiles/BladeTxt.h"
#include "bladefiles/NominalFile.h"
#include "console/LogoFit.h"
#include "console/SplashView.h"
#include "console/Startup.h"
#include "foundation/FileOps.h"
#include "foundation/TextFile.h"
#include "platform/testing/TestPlatform.h"
#include "workflow/SettingValue.h"

using namespace zantrel;

namespace {

// Visible only between ShowSplash and CloseSplash. HideSplash does nothing, so hiding never
// changes IsVisible.
class RecordingSplash : public SplashView {
 public:
  void ShowSplash() override { shown = true; }
  void Show(const std::string& text) override { statuses.push_back(text); }
  bool IsVisible() const override { return shown && !closed; }
  void HideSplash() override {}
  void CloseSplash() override { closed = true; }
  bool shown = false, closed = false;
  std::vector<std::string> statuses;
};

// state is declared before startup, so it is built first and is already alive when its reference
// goes to Startup's constructor. Swapping the two members would pass an unbuilt object.
struct ConsoleRun {
  explicit ConsoleRun(TestPlatform& tp) : startup(state, (tp.Folder() / "zantrel").string(), '.') {}
  ConsoleState state;
  Startup startup;
};

// Indexes of log lines containing each text, in order; -1 when missing.
std::vector<int> Positions(const std::vector<std::string>& lines,
                           const std::vector<std::string>& texts) {
  std::vector<int> out;
  for (const auto& t : texts) {
    // Only the first matching line counts. For example, lines {"a","ab"} with texts {"b","a"} give
    // {1,0}.
    int found = -1;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(t) != std::string::npos) {
        found = static_cast<int>(i);
        break;
      }
    out.push_back(found);
  }
  return out;
}

// No zantrel.ini exists yet. The three "No" answers go to the questions start-up asks, and the run
// ends in TEST mode with debug level 10 and a single zone.
TEST(Startup, FirstStartCreatesSettingsAndRunsInTestMode) {
  TestPlatform tp(0);
  tp.op.Answers({"No", "No", "No"});
  ConsoleRun run(tp);
  RecordingSplash splash;
  run.startup.Initialise("", &splash, nullptr);

  EXPECT_TRUE(std::filesystem::exists(tp.File("zantrel.ini")));
  EXPECT_EQ(run.state.interfaceMode, "TEST");
  EXPECT_EQ(run.state.hostVersion, "TEST");
  EXPECT_EQ(run.state.debugLevel, 10);
  EXPECT_TRUE(run.state.singleZone);
  ASSERT_GE(tp.op.Messages().size(), 2u);
  EXPECT_EQ(tp.op.Messages()[1], "Interface is in TEST mode");
  EXPECT_TRUE(splash.shown);
  EXPECT_EQ(splash.statuses.front(), "Initializing Zantrel...");
  // The registry recorded the executable and the product name.
  EXPECT_EQ(*tp.store.Get("directories", "zantrelexe"), tp.File("zantrel").string());
  EXPECT_EQ(*tp.store.Get("Interface", "ProductName"), "Zantrel");

  auto lines = tp.LogLines();
  auto at =
      Positions(lines, {"Zantrel Version ", "Date: 03/04/26 Time: 05:06:07", "debuglevel 10",
                        "frmMain_Initialize: Start: Command Line was: ", "Initializing Zantrel...",
                        "frmMain_Initialize: End"});
  // Every text must be present before the order is compared; the ASSERT also keeps the -1 index
  // out of lines[at[0]] below.
  for (size_t i = 0; i < at.size(); ++i) ASSERT_GE(at[i], 0) << i;
  for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
  // Each log line starts with the test clock's time, ahead of the text.
  EXPECT_EQ(lines[at[0]], "05:06:07: UNSP: Zantrel Version 1.0.0");
}

TEST(Startup, SecondStartRotatesTheLog) {
  TestPlatform tp(0);
  tp.op.Answers({"No", "No", "No"});
  {
    // The first run lives in its own scope, so its Startup is destroyed before the second one
    // starts.
    ConsoleRun first(tp);
    first.startup.Initialise("", nullptr, nullptr);
  }
  const auto firstLog = tp.LogLines();
  ConsoleRun second(tp);
  second.startup.Initialise("", nullptr, nullptr);
  // The second start moves the whole first log into debugOLD.txt.
  EXPECT_EQ(*ReadLines(tp.File("debugOLD.txt")), firstLog);
  EXPECT_EQ(tp.op.Questions().size(), 3u);  // no questions the second time
}

TEST(Startup, CommandLineSwitches) {
  struct Case {
    const char* line;
    bool normalRun;
    bool otherIni;
  };
  // Only a lone "/PQ" in upper case clears normalRun; "/pq" or "/PQ extra" leave it set. "/INI"
  // switches the settings file only when exactly one word follows it, so "/INI" alone and "/INI a
  // b" keep zantrel.ini.
  for (const Case& c : {Case{"/PQ", false, true}, Case{"/pq", true, false},
                        Case{"/PQ extra", true, false}, Case{"/INI", true, false},
                        Case{"/INI other.ini", true, true}, Case{"/INI a b", true, false}}) {
    TestPlatform tp(0);
    tp.Write("zantrel.ini", "Interface = test\ndebuglevel = 5\nSingleZone = 0");
    tp.Write("other.ini", "Interface = OFFLINE\nSingleZone = 1");
    ConsoleRun run(tp);
    std::string line = c.line;
    // The case keeps the short text for its comparisons, while the line passed in names the real
    // file in the platform folder.
    if (line == "/INI other.ini") line = "/INI " + tp.File("other.ini").string();
    run.startup.Initialise(line, nullptr, nullptr);
    EXPECT_EQ(run.state.normalRun, c.normalRun) << c.line;
    const bool usesOther = run.state.settingsFile == tp.File("other.ini").string();
    if (std::string(c.line) == "/INI other.ini") {
      EXPECT_TRUE(usesOther);
      EXPECT_EQ(tp.context.SettingsFile(), tp.File("other.ini").string());
      EXPECT_EQ(run.state.interfaceMode, "OFFLINE");
      EXPECT_TRUE(run.state.singleZone);
      EXPECT_EQ(run.state.debugLevel, 5);  // read before the switch
    } else {
      EXPECT_FALSE(usesOther) << c.line;
      EXPECT_EQ(run.state.interfaceMode, "TEST") << c.line;
    }
    // firstCommandWord is the text up to the first space. For example, "/INI a b" gives "/INI",
    // and "/PQ" with no space gives the whole string.
    EXPECT_EQ(run.state.firstCommandWord,
              std::string(c.line).substr(0, std::string(c.line).find(' ')));
  }
}

// Every reader after start-up reads the file "/INI" named, never the program folder's one.
TEST(Startup, TheIniFileOfTheCommandLineServesEveryReader) {
  TestPlatform tp(0);
  tp.Write("zantrel.ini",
           "Interface = TEST\nNOM_MODE = QUENBY\nSendScanOffsets = OFF\nShowOptions = ON");
  tp.Write("other.ini",
           "Interface = TEST\nNOM_MODE = OEM\nSendScanOffsets = ON\nShowOptions = OFF");
  ConsoleRun run(tp);
  run.startup.Initialise("/INI " + tp.File("other.ini").string(), nullptr, nullptr);
  // other.ini's "ShowOptions = OFF" reads back as "0" through the global Setting.
  EXPECT_EQ(Setting("ShowOptions"), "0");

  // Measure's blade context, made as the console makes it once start-up is done.
  Zones zones;
  BladeContext blade(zones);
  // Zone 1 is made the current zone before its part, nominal and tolerance names are set.
  zones.gzone = 1;
  ZoneState& zone = zones.Zone(1);
  zone.PartNo = zone.NomName = zone.TolName = "P1";
  // All four files exist, so only NOM_MODE decides which extension pair is chosen.
  for (const char* file : {"P1.nom", "P1.ua", "P1.tol", "P1.te"})
    tp.Write("blades/P1/" + std::string(file), "x");
  // NOM_MODE = OEM: the ".ua" and ".te" files win over ".nom" and ".tol".
  ASSERT_TRUE(NomsExist(blade, "P1", "P1"));
  EXPECT_EQ(zone.NomExt, ".ua");
  EXPECT_EQ(zone.TolExt, ".te");
  // SendScanOffsets = ON: the edge changes go into blade.txt.
  ijk section;
  section.Add(0, 0, 0);
  section.Add(1, 0, 0);
  // The last two values, 0.1 and 0.2, are the edge changes expected in blade.txt, written with
  // five decimals and CRLF endings.
  ASSERT_TRUE(writeBtxt(blade, section, "A", 0, 1, 1, 2, 0, 0, "PARTIAL", "", 0.1, 0.2));
  const std::string text = ReadAll(tp.File("blade.txt")).value_or("");
  EXPECT_NE(text.find("LE_CHANGE   0.10000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("TE_CHANGE   0.20000\r\n"), std::string::npos) << text;
}

TEST(Startup, InterfaceDefaultsAndHostFiles) {
  TestPlatform tp(0);
  // With no Interface key the mode defaults to CMM1, and with no SingleZone key to multi-zone.
  tp.Write("zantrel.ini", "debuglevel = 0");
  for (const char* f : {"fixture.txt", "Header.txt", "Blade.csv", "KORMET.RTF"}) tp.Write(f, "x");
  ConsoleRun run(tp);
  run.startup.Initialise("", nullptr, nullptr);
  EXPECT_EQ(run.state.interfaceMode, "CMM1");
  EXPECT_FALSE(run.state.singleZone);
  // Outside TEST mode the host files are kept by renaming them with OLD before the extension, e.g.
  // fixture.txt becomes fixtureOLD.txt.
  EXPECT_TRUE(std::filesystem::exists(tp.File("fixtureOLD.txt")));
  EXPECT_TRUE(std::filesystem::exists(tp.File("KORMETOLD.RTF")));
  EXPECT_TRUE(tp.op.Messages().empty());
}

// TEST mode leaves KORMET.RTF in place but still renames Header.txt to HeaderOLD.txt.
TEST(Startup, TestModeKeepsHostReports) {
  TestPlatform tp(0);
  tp.Write("zantrel.ini", "Interface = TEST");
  tp.Write("KORMET.RTF", "x");
  tp.Write("Header.txt", "x");
  ConsoleRun run(tp);
  run.startup.Initialise("", nullptr, nullptr);
  EXPECT_TRUE(std::filesystem::exists(tp.File("KORMET.RTF")));
  EXPECT_TRUE(std::filesystem::exists(tp.File("HeaderOLD.txt")));
}

// A product name of only blanks falls back to "Zantrel". Language 2 takes the translations from
// the tab-separated Lang.ini rows: "Initialisation" for "Initializing" and "ESSAI" for "TEST".
TEST(Startup, ProductNameAndLanguage) {
  TestPlatform tp(0);
  tp.Write("zantrel.ini", "Interface = TEST\nLanguage = 2");
  tp.Write("Lang.ini", "\tInitializing\tInitialisation\n\tTEST\tESSAI");
  tp.store.Set("Interface", "ProductName", "  ");
  ConsoleRun run(tp);
  RecordingSplash splash;
  run.startup.Initialise("", &splash, nullptr);
  EXPECT_EQ(run.state.productName, "Zantrel");
  EXPECT_EQ(run.state.language, 2);
  EXPECT_EQ(splash.statuses.front(), "Initialisation Zantrel...");
  EXPECT_EQ(run.state.hostVersion, "ESSAI");
  // Load after Initialise closes the splash that Initialise showed.
  run.startup.Load(&splash, nullptr);
  EXPECT_TRUE(splash.closed);
}

// A 160-by-160 area with a 50-by-100 picture gives Tall: height 160, width 160*50/100 = 80,
// centred at left (160-80)/2 = 40. A 300-by-100 picture gives Short: width 160, height 160*100/300
// truncated to 53, top (160-53)/2 = 53. A 10-by-10 picture is Square even in a 160-by-100 area.
TEST(LogoFit, ShapesKeepTheAspectRatio) {
  TestPlatform tp;
  auto tall = FitLogo(160, 160, 50, 100);
  EXPECT_EQ(tall.shape, "Tall");
  EXPECT_EQ(tall.height, 160);
  EXPECT_EQ(tall.width, 80);
  EXPECT_EQ(tall.left, 40);
  auto wide = FitLogo(160, 160, 300, 100);
  EXPECT_EQ(wide.shape, "Short");
  EXPECT_EQ(wide.width, 160);
  EXPECT_EQ(wide.top, (160 - 53) / 2);
  EXPECT_EQ(FitLogo(160, 100, 10, 10).shape, "Square");
  EXPECT_TRUE(tp.LogHas("Picture is Tall"));
  EXPECT_TRUE(tp.LogHas("Logo Height is 160"));
}

}  // namespace
