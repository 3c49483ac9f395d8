/*
 * Maps the program path to its status, settings and log files, and rewrites single key lines in
 * those files. RecordStatus and RecordSetting both go through SetLine. SetLine holds a FileLock on
 * a ".lock" file beside the target, drops the key's old lines, writes the rest to a ".new" file
 * and renames it over the target. A setting keeps the key's place in the file, while a new status
 * line goes to the end. LogLine appends with a time stamp and swallows its own errors.
 */
#include "sim/camberix/StatusFiles.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel::camberix {

namespace fs = std::filesystem;

namespace {

// The path with its ".exe" (any case) replaced, or the extension added.
std::string WithExtension(const std::string& path, const std::string& extension) {
  // The suffix test ignores case, so "Camberix.EXE" also loses its extension.
  if (EndsWithNoCase(path, ".exe")) return path.substr(0, path.size() - 4) + extension;
  return path + extension;
}

// An exclusive lock file beside the file; a lock older than a minute is a crashed writer's.
class FileLock {
 public:
  explicit FileLock(const std::string& file) : path_(file + ".lock") {
    const auto start = std::chrono::steady_clock::now();
    while (true) {
      // Mode "x" makes fopen fail when the lock file already exists, so only one writer creates
      // it.
      if (std::FILE* f = std::fopen(path_.c_str(), "wx")) {
        std::fclose(f);
        held_ = true;
        return;
      }
      std::error_code ec;
      const auto written = fs::last_write_time(path_, ec);
      // A lock file untouched for over a minute is removed so the next pass can take it; errors
      // here are ignored.
      if (!ec && fs::file_time_type::clock::now() - written > std::chrono::minutes(1))
        fs::remove(path_, ec);
      // Rather write unlocked than never: a status that never comes hangs the console's queue.
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) return;
      // Polls every 10 ms; after 20 s the constructor returns with held_ false, and the destructor
      // then leaves any lock file alone.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~FileLock() {
    std::error_code ec;
    if (held_) fs::remove(path_, ec);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::string path_;
  bool held_ = false;
};

bool IsKeyLine(const std::string& line, const std::string& key) {
  // Comment lines never match. Otherwise a line matches by the trimmed part before '=' or by its
  // first word, both ignoring case; for key r1.rpt, "r1.rpt = OK" and "R1.RPT OK" both match.
  if (IsCommentLine(Trim(line))) return false;
  const size_t eq = line.find('=');
  if (eq != std::string::npos && EqualsNoCase(Trim(line.substr(0, eq)), Trim(key))) return true;
  Words words = Tokenize(std::string_view(line));
  return !words.empty() && EqualsNoCase(words[0], key);
}

// Replaces the key's line (or adds one) and writes the file anew in one step.
void SetLine(const std::string& file, const std::string& key, const std::string& value,
             bool keepComments) {
  FileLock lock(file);
  std::vector<std::string> lines;
  // A file that cannot be read counts as empty.
  if (auto existing = keepComments ? ReadLines(NativePath(file)) : getaFile(NativePath(file)))
    lines = std::move(*existing);
  std::vector<std::string> kept;
  bool placed = false;
  // Every line of the key is dropped. With keepComments the first one is replaced where it stood;
  // otherwise the new line goes to the end. An empty value only removes.
  for (const std::string& line : lines) {
    if (!IsKeyLine(line, key)) {
      kept.push_back(line);
    } else if (!placed && !value.empty() && keepComments) {
      kept.push_back(key + " = " + value);  // a setting keeps its place
      placed = true;
    }
  }
  if (!placed && !value.empty()) kept.push_back(key + " = " + value);
  const std::string temporary = file + ".new";
  // Written beside the target so the rename stays in one folder; the lock is held until the
  // function returns, after the rename.
  WriteaFile(kept, NativePath(temporary), false);
  std::error_code ec;
  fs::rename(NativePath(temporary), NativePath(file), ec);
  // On failure the temporary file is removed and FileError thrown, leaving the original file as it
  // was.
  if (ec) {
    fs::remove(NativePath(temporary), ec);
    throw FileError("Cannot replace " + file + ": " + ec.message());
  }
}

}  // namespace

ProgramFiles FilesOf(const std::string& executable) {
  ProgramFiles files;
  files.status = WithExtension(executable, ".log");
  files.settings = WithExtension(executable, ".ini");
  const std::string windowsFolder = WindowsDirectory();
  // The Windows folder's camberix.ini is used only when no settings file lies beside the program
  // and that one exists.
  if (!FileExists(files.settings, true) && !windowsFolder.empty()) {
    const std::string windows = JoinPath(windowsFolder, "camberix.ini");
    if (FileExists(windows, true)) files.settings = windows;
  }
  const fs::path exe = NativePath(executable);
  // Built from the stem, not through WithExtension: "Camberix.exe" gives "CamberixDebug.txt" in
  // the same folder.
  files.log = (exe.parent_path() / (exe.stem().string() + "Debug.txt")).string();
  return files;
}

void RecordStatus(const std::string& statusFile, const std::string& report,
                  const std::string& value) {
  SetLine(statusFile, report, value, false);
}

void RecordSetting(const std::string& settingsFile, const std::string& key,
                   const std::string& value) {
  SetLine(settingsFile, key, value, true);
}

void LogLine(const std::string& logFile, const std::string& text) {
  try {
    AppendLine(NativePath(logFile),
               FormatTime(std::chrono::system_clock::now(), "mm/dd/yy hh:mm:ss") + " " + text);
  } catch (const std::exception& e) {
    // Errors derived from std::exception go to stderr instead of propagating.
    std::fprintf(stderr, "camberix: %s\n", e.what());
  }
}

}  // namespace zantrel::camberix
