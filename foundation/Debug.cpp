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

const char* KindWord(int kind) {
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
  // Appends the line (with its line end) to debug.txt in the folder.
  bool Append(const std::filesystem::path& folder, const std::string& line) {
    if (file_ && (folder.native() != folder_.native() || !Unchanged())) Close();
    if (!file_ && !Open(folder)) return false;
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

  bool Open(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "debug.txt";
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) return false;
    const std::optional<Identity> identity = OnDisk(path);
    if (!identity) {
      Close();
      return false;
    }
    folder_ = folder;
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
  std::filesystem::path folder_;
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

// Never destroyed: lines logged by destructors at exit still find it.
LogFile& TheLogFile() {
  static LogFile* file = new LogFile;
  return *file;
}

}  // namespace

void DebugLog(std::string_view message, int level, bool box, int kind) {
  if (!HasContext()) return;
  Context& ctx = Ctx();
  const bool devtab = ctx.variant == Variant::Devtab;

  if (level <= ctx.debugLevel && ctx.debugLevel >= 5) {
    // Time, kind word and the message with each CR LF made one blank, built in one piece.
    std::string line;
    line.reserve(message.size() + 24);
    if (ctx.debugLevel >= 9 && ctx.platform.clock) {
      line += TimeStamp(ctx.platform.clock->Now());
      line += ": ";
    }
    if (!box && !devtab) {
      line += KindWord(kind);
      line += ": ";
    }
    for (size_t i = 0; i < message.size(); ++i) {
      if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') {
        line += ' ';
        ++i;
      } else {
        line += message[i];
      }
    }
    line += "\r\n";
    if (TheLogFile().Append(ctx.programFolder, line)) {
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
  // Not translated: these labels are the same in every language, and looking them up added
  // them to the language table on every run.
  return crlf + "Informational Message" + crlf + "Error Number: " + std::to_string(number) + crlf +
         "Error Description: " + desc + crlf;
}

std::string ErrorText(const std::exception& error) {
  return ErrorText(0, error.what());
}

std::string ErrorText(const std::error_code& error) {
  return ErrorText(error.value(), error.message());
}

}  // namespace zantrel
