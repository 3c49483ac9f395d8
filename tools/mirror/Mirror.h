#pragma once
// Mirrors a network folder into its local copy: new and changed files only, each written under a
// temporary name and renamed into place, nothing ever deleted.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mirror {

struct Folders {
  std::filesystem::path source;
  std::filesystem::path destination;
};

// Exit codes of the program.
inline constexpr int kAllCopied = 0;    // every new or changed file copied (or none needed)
inline constexpr int kSomeFailed = 1;   // at least one file or folder could not be copied
inline constexpr int kNothingDone = 2;  // bad parameter or missing source: nothing changed

// The parameter "source,destination". A path may hold a comma: the split is the first one whose
// source part is an existing folder, else the first comma. nullopt without a comma or a part.
std::optional<Folders> ParseParameter(const std::string& parameter);

struct Result {
  int copied = 0;
  int unchanged = 0;
  int failed = 0;
  int ExitCode() const { return failed > 0 ? kSomeFailed : kAllCopied; }
};

// Receives every log line as it happens.
using LogLine = std::function<void(const std::string&)>;

// Copies the source tree into the destination (created when missing).
Result Mirror(const Folders& folders, const LogLine& log);

// The whole run: parameter, log file beside the program ("mirror.exe" logs to "mirror.log"),
// exit code.
int Run(const std::string& parameter, const std::filesystem::path& logFile);

}  // namespace mirror
