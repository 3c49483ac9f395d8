// The real console, built and started offscreen: every seam that a module leaves for the
// console to fill (a std::function, a command or a view pointer in a module's header) is filled
// once the console is up. A new seam that the console neither fills nor names fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/e2e/Installation.h"

using namespace zantrel;
using namespace zantrel::e2e;

namespace {

namespace fs = std::filesystem;

// Seams that stay empty on purpose, with the reason.
const std::map<std::string, std::string> kLeftEmpty = {
    {"workflow/ZoneCommands.h:splash", "the splash is gone once the main window is up"},
    {"reports/ReportJob.h:kormet", "set at each run; none in TEST mode"},
    {"bladefiles/BladeContext.h:sectionObserver", "the custom sections window sets it itself"},
    {"bladefiles/BladeContext.h:progress", "only the points conversion, which has its own"},
};

// "folder/File.h:member" of every public seam in the modules' logic headers.
std::set<std::string> SeamsInHeaders() {
  const fs::path top(ZANTREL_SOURCE_DIR);
  const std::regex seam(
      R"(^\s*(?:std::function<.*>|Command|[A-Z][A-Za-z]*\*)\s+([A-Za-z][A-Za-z0-9_]*[A-Za-z0-9])\s*(?:=\s*nullptr\s*)?;)");
  std::set<std::string> seams;
  for (const char* folder : {"workflow", "reports", "console", "bladefiles"}) {
    for (const auto& entry : fs::directory_iterator(top / folder)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, seam))
          seams.insert(std::string(folder) + "/" + entry.path().filename().string() + ":" +
                       m[1].str());
      }
    }
  }
  return seams;
}

TEST(ConsoleWiring, EverySeamIsFilled) {
  const std::set<std::string> seams = SeamsInHeaders();
  // The parse finds the seams it must: a broken pattern would pass everything.
  ASSERT_TRUE(seams.count("reports/cmdMeasure.h:focusBarCode"));
  ASSERT_TRUE(seams.count("workflow/MainCommands.h:cmdGo_Click"));
  ASSERT_TRUE(seams.count("workflow/InspOpt.h:mbrView"));

  Installation inst;
  inst.Write("zantrel.ini", "Interface = TEST\r\ndebuglevel = 10\r\n");
  fs::create_directories(inst.File("runtime"));
  fs::permissions(inst.File("runtime"), fs::perms::owner_all);
  inst.environment.push_back("XDG_RUNTIME_DIR=" + inst.File("runtime").string());
  inst.environment.push_back("ZANTREL_WIRING_REPORT=" + inst.File("wiring.txt").string());
  Result run = inst.RunConsole({"OK"});
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::map<std::string, std::string> report;
  std::ifstream in(inst.File("wiring.txt"));
  std::string name, state;
  while (in >> name >> state) report[name] = state;
  for (const std::string& s : seams) {
    if (kLeftEmpty.count(s)) continue;
    auto found = report.find(s);
    if (found == report.end()) {
      ADD_FAILURE() << s << " is a seam the console does not report (console/main.cpp)";
      continue;
    }
    EXPECT_EQ(found->second, "filled") << s << " is left empty by console/main.cpp";
  }
}

}  // namespace
