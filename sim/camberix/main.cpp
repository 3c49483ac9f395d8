// The blade analysis stand-in, installed as "Camberix.exe": analyses a report file and tells
// the console through its status file (or, started with "PWF", its settings file).
#include <clocale>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "foundation/Context.h"
#include "platform/MapDrives.h"
#include "sim/camberix/Camberix.h"

using namespace zantrel;

namespace {

// The path the program was started as: its files lie beside that name (a launcher may start
// it under another name), else the running executable.
std::string ProgramPath(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path given = argv0 ? argv0 : "";
  if (given.has_parent_path() && fs::exists(given, ec)) return fs::absolute(given, ec).string();
  return fs::read_symlink("/proc/self/exe", ec).string();
}

char DecimalSymbol() {
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char symbol = point && *point ? *point : '.';
  std::setlocale(LC_NUMERIC, "C");
  return symbol;
}

}  // namespace

int main(int argc, char** argv) {
  MapDrives drives = MapDrives::FromEnvironment();
  Context context;
  context.platform.drives = &drives;
  context.appTitle = "Camberix";
  context.decimalSymbol = DecimalSymbol();
  const std::string program = ProgramPath(argc > 0 ? argv[0] : nullptr);
  context.programFolder = std::filesystem::path(program).parent_path();
  ScopedContext scope(context);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return camberix::RunCamberix(args, program, std::cout, std::cerr);
}
