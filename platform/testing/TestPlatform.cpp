/*
 * Builds and tears down a per-test platform: a fresh temporary folder serves as drive C and as the
 * program folder, the test services are wired into the context, and the context stays installed
 * for the object's lifetime. It also writes files into that folder, reads the debug log back from
 * it and swaps in a language table.
 */
#include "platform/testing/TestPlatform.h"

#include <unistd.h>
#include <atomic>

#include "foundation/Debug.h"
#include "foundation/TextFile.h"

namespace zantrel {

namespace fs = std::filesystem;

TestPlatform::TestPlatform(int debugLevel) {
  // The process id and a shared counter give every instance its own folder, even with several test
  // processes running at once.
  static std::atomic<int> counter{0};
  folder_ = fs::temp_directory_path() /
            ("zantrel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears any leftovers from an earlier run that used the same name.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  drives.SetDrive('C', folder_.string(), DriveType::Fixed);
  drives.windowsDirectory = (folder_ / "Windows").string();
  drives.computerName = "TESTPC";
  context.platform = Platform{&op, &clock, &shell, &windows, &drives, &store, nullptr, &printing};
  context.platform.sound = &sound;
  context.programFolder = folder_;
  context.debugLevel = debugLevel;
  // Installed only after the context is filled in; the destructor removes it before deleting the
  // folder.
  scope_ = std::make_unique<ScopedContext>(context);
}

TestPlatform::~TestPlatform() {
  FlushDebugLog();  // the log's writer thread finds nothing of this test left to write
  scope_.reset();
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

fs::path TestPlatform::Write(const std::string& name, const std::string& lines) {
  const fs::path file = folder_ / name;
  fs::create_directories(file.parent_path());
  std::vector<std::string> split;
  size_t start = 0;
  // Splits on LF only: "a\nb\n" gives {"a", "b"}, a trailing newline adds no empty line, and an
  // empty string writes no lines.
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    split.push_back(lines.substr(start, end - start));
    start = end + 1;
  }
  WriteLines(file, split);
  return file;
}

std::vector<std::string> TestPlatform::LogLines() const {
  // Flushes first, so lines that are queued but not yet written are included.
  FlushDebugLog();
  auto lines = ReadLines(folder_ / "debug.txt");
  return lines ? *lines : std::vector<std::string>{};
}

bool TestPlatform::LogHas(const std::string& part) const {
  for (const auto& line : LogLines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

void TestPlatform::UseLanguage(int languageNumber) {
  // The context is cleared before the reassignment destroys the old table, so it never points at a
  // freed table.
  context.language = nullptr;
  language_ = std::make_unique<LanguageTable>(folder_);
  language_->loadLanguage(languageNumber);
  context.language = language_.get();
}

}  // namespace zantrel
