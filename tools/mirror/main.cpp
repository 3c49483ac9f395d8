// mirror "source,destination": copies the new and changed files of the network folder into the
// local one. Exit code 0 only when every file that needed it was copied.
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/mirror/Mirror.h"

int main(int argc, char** argv) {
  // The parameter as one text: a folder name holding a blank may arrive as two fields.
  std::string parameter;
  for (int i = 1; i < argc; ++i) parameter += (i > 1 ? " " : "") + std::string(argv[i]);

  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) self = std::filesystem::absolute(argv[0], error);
  std::filesystem::path log = self;
  log.replace_extension(".log");
  return mirror::Run(parameter, log);
}
