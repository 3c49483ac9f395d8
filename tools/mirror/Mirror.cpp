/*
 * Copies new and changed files from a source tree into a destination tree. Run opens an appending
 * log, parses the source,destination parameter, checks that the source is a folder and calls
 * Mirror, which hands the work to Walk. Walk carries the log callback, the canonical destination
 * and the Result counts that Folder and CopyFile share while Folder recurses. Each copy goes to a
 * hidden temporary beside its target, takes the source's modification time and is renamed into
 * place, so the next run counts it unchanged. Failures are counted and logged per file or folder
 * and the walk goes on.
 */
#include "tools/mirror/Mirror.h"

#include <unistd.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace mirror {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks, tabs and line ends becomes empty.
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  // The error_code form gives false instead of throwing for a missing or unreadable path.
  return fs::is_directory(path, error);
}

struct Walk {
  const LogLine& log;
  fs::path destinationRoot;  // canonical, so a destination inside the source is not walked
  Result result;

  // One failure counted and logged with the system message; the caller decides whether to stop.
  void Fail(const std::string& what, const std::error_code& error) {
    ++result.failed;
    log("mirror: Failed: " + what + ": " + error.message());
  }

  // The file is unchanged when the copy has its size and modification time.
  static bool Same(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (!fs::is_regular_file(target, error)) return false;
    const auto sourceSize = fs::file_size(source, error);
    if (error) return false;
    const auto targetSize = fs::file_size(target, error);
    // Any size or time that cannot be read counts as changed, so the file is copied rather than
    // skipped.
    if (error || sourceSize != targetSize) return false;
    const auto sourceTime = fs::last_write_time(source, error);
    if (error) return false;
    const auto targetTime = fs::last_write_time(target, error);
    return !error && sourceTime == targetTime;
  }

  void CopyFile(const fs::path& source, const fs::path& target) {
    if (Same(source, target)) {
      ++result.unchanged;
      return;
    }
    // Written beside its final place and renamed, so a reader never meets half a file.
    const fs::path temporary =
        target.parent_path() /
        ("." + target.filename().string() + ".mirror-" + std::to_string(getpid()) + ".tmp");
    std::error_code error;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) {
      // The source's time is set on the copy so that Same finds size and time equal on the next
      // run.
      const auto time = fs::last_write_time(source, error);
      if (!error) fs::last_write_time(temporary, time, error);
    }
    if (!error) fs::rename(temporary, target, error);
    if (error) {
      std::error_code ignored;
      // The temporary is removed whichever step failed, so no .tmp file is left behind.
      fs::remove(temporary, ignored);
      Fail(source.string(), error);
      return;
    }
    ++result.copied;
    log("mirror: Copied: " + source.string() + " to " + target.string());
  }

  void Folder(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target, error);
    // create_directories reports no error for an existing path, so IsFolder also catches a target
    // name taken by a file, reported as not_a_directory.
    if (error || !IsFolder(target)) {
      Fail(target.string(), error ? error : std::make_error_code(std::errc::not_a_directory));
      return;
    }
    std::vector<fs::directory_entry> entries;
    // The listing is read in full before any copying; a listing error fails the whole folder.
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
      entries.push_back(*it);
    if (error) {
      Fail(source.string(), error);
      return;
    }
    for (const fs::directory_entry& entry : entries) {
      const fs::path to = target / entry.path().filename();
      std::error_code kindError;
      // Entries whose kind cannot be read, and anything that is neither folder nor regular file,
      // are skipped uncounted.
      if (entry.is_directory(kindError)) {
        std::error_code same;
        // A destination inside the source is not walked, or it would be copied into itself again
        // and again.
        if (fs::equivalent(entry.path(), destinationRoot, same)) continue;
        Folder(entry.path(), to);
      } else if (entry.is_regular_file(kindError)) {
        CopyFile(entry.path(), to);
      }
    }
  }
};

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Month/day/two-digit year and time, prefixed to every log line.
  std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &local);
  return text;
}

}  // namespace

std::optional<Folders> ParseParameter(const std::string& parameter) {
  std::string text = Trim(parameter);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = Trim(text.substr(1, text.size() - 2));
  std::vector<size_t> commas;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == ',') commas.push_back(i);
  if (commas.empty()) return std::nullopt;
  size_t split = commas.front();
  for (size_t comma : commas) {
    // For /data/a,b,/local where /data/a is no folder but /data/a,b is, the split is the second
    // comma: source /data/a,b, destination /local.
    if (IsFolder(Trim(text.substr(0, comma)))) {
      split = comma;
      break;
    }
  }
  Folders folders{Trim(text.substr(0, split)), Trim(text.substr(split + 1))};
  // A leading or trailing comma leaves one side empty, which is rejected.
  if (folders.source.empty() || folders.destination.empty()) return std::nullopt;
  return folders;
}

Result Mirror(const Folders& folders, const LogLine& log) {
  std::error_code error;
  // weakly_canonical accepts a destination not yet created; on error the path is empty and the
  // equivalence check in Folder finds no match.
  Walk walk{log, fs::weakly_canonical(folders.destination, error), {}};
  walk.Folder(folders.source, folders.destination);
  return walk.result;
}

int Run(const std::string& parameter, const fs::path& logFile) {
  // Appended in binary so the CRLF line ends are written as given; a log that cannot be opened
  // only warns and the run continues.
  std::ofstream out(logFile, std::ios::app | std::ios::binary);
  if (!out) std::cerr << "mirror: cannot write the log " << logFile.string() << "\n";
  const LogLine log = [&out](const std::string& line) {
    if (out) out << Stamp() << " " << line << "\r\n" << std::flush;
  };

  log("mirror: Start: " + parameter);
  const auto folders = ParseParameter(parameter);
  if (!folders) {
    log("mirror: Parameter not understood, expected source,destination: " + parameter);
    std::cerr << "usage: mirror source,destination\n";
    return kNothingDone;
  }
  // A missing source returns before Mirror, so the destination is not even created.
  if (!IsFolder(folders->source)) {
    log("mirror: Source folder not found, nothing copied: " + folders->source.string());
    return kNothingDone;
  }
  const Result result = Mirror(*folders, log);
  log("mirror: End: " + std::to_string(result.copied) + " copied, " +
      std::to_string(result.unchanged) + " unchanged, " + std::to_string(result.failed) +
      " failed.");
  // 1 when any failure was counted, else 0, including a run where nothing needed copying.
  return result.ExitCode();
}

}  // namespace mirror
