#include "foundation/Debug.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#if __has_include(<sys/stat.h>)
#include <sys/stat.h>
#endif

#include "foundation/Context.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Clock.h"
#include "platform/Operator.h"

namespace zantrel {

namespace {

std::string KindWord(int kind) {
  switch (kind) {
    case kErrr:
      return "ERRR";
    case kWarn:
      return "WARN";
    case kInfo:
      return "INFO";
    default:
      return "UNSP";
  }
}

void ShowBox(Context& ctx, const std::string& text) {
  if (ctx.platform.op) ctx.platform.op->Message(text, ctx.appTitle);
}

// debug.txt stays open between lines, and every line is flushed to the system as it is written,
// so a crash loses nothing already logged and readers see each line at once. Before every line
// the file on disk is checked against what was written: when it was moved away, deleted,
// replaced or written by another program the log is opened again, as opening per line did.
class LogFile {
 public:
  bool Append(const std::filesystem::path& path, std::string line) {
    if (file_ && (path != path_ || !Unchanged())) Close();
    if (!file_ && !Open(path)) return false;
    line += "\r\n";
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written) {
      Close();
      return false;
    }
    identity_.size += line.size();
    return true;
  }

  ~LogFile() { Close(); }

 private:
  // What identifies the file on disk: its size, and where the system can tell, the file itself.
  struct Identity {
    std::uintmax_t size = 0;
    unsigned long long device = 0, node = 0;
    bool operator==(const Identity&) const = default;
  };

  static std::optional<Identity> OnDisk(const std::filesystem::path& path) {
#if __has_include(<sys/stat.h>)
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Identity{static_cast<std::uintmax_t>(st.st_size), st.st_dev, st.st_ino};
#else
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return Identity{size};
#endif
  }

  bool Open(const std::filesystem::path& path) {
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) return false;
    const std::optional<Identity> identity = OnDisk(path);
    if (!identity) {
      Close();
      return false;
    }
    path_ = path;
    identity_ = *identity;
    return true;
  }

  bool Unchanged() const {
    return OnDisk(path_) == identity_;
  }

  void Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  Identity identity_;
};

// "hh:mm:ss", formatted once per second: at level 10 the lines come by the thousand.
const std::string& TimeStamp(std::chrono::system_clock::time_point now) {
  static std::time_t second = -1;
  static std::string text;
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  if (t != second) {
    text = FormatTime(now, "hh:mm:ss");
    second = t;
  }
  return text;
}

LogFile& TheLogFile() {
  static LogFile file;
  return file;
}

}  // namespace

void DebugLog(std::string_view message, int level, bool box, int kind) {
  if (!HasContext()) return;
  Context& ctx = Ctx();
  const bool devtab = ctx.variant == Variant::Devtab;

  std::string text = ReplaceAll(std::string(message), "\r\n", " ");
  if (!box && !devtab) text = KindWord(kind) + ": " + text;
  if (ctx.debugLevel >= 9 && ctx.platform.clock)
    text = TimeStamp(ctx.platform.clock->Now()) + ": " + text;

  if (level <= ctx.debugLevel && ctx.debugLevel >= 5) {
    if (TheLogFile().Append(ctx.programFolder / "debug.txt", std::move(text))) {
      ctx.logFailureShown = false;
    } else if (!devtab && !ctx.logFailureShown) {
      // Once per run of lost lines: a locked log at level 10 would otherwise bury the operator.
      ctx.logFailureShown = true;
      ShowBox(ctx, "Unable to open " + JoinPath(ctx.programFolder.string(), "debug.txt") +
                       " for writing and may be in use by another process.\r" +
                       "If problem persists, contact a System Administrator.");
    }
  }

  if (box) ShowBox(ctx, std::string(message));
}

std::string ErrorText(long number, std::string_view description) {
  std::string desc =
      Trim(description).empty() ? std::string("Unknown error.") : std::string(description);
  std::string crlf(kCrLf);
  if (HasContext() && Ctx().variant == Variant::Devtab) {
    return crlf + "Error Number: " + std::to_string(number) + crlf + "Error Description: " + desc +
           crlf;
  }
  return crlf + "Informational Message" + crlf + Translate("Error Number: ") +
         std::to_string(number) + crlf + Translate("Error Description: ") + desc + crlf;
}

std::string ErrorText(const std::exception& error) {
  return ErrorText(0, error.what());
}

std::string ErrorText(const std::error_code& error) {
  return ErrorText(error.value(), error.message());
}

}  // namespace zantrel
