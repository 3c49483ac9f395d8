#include "foundation/Debug.h"

#include <chrono>
#include <ctime>

#include "foundation/Context.h"
#include "foundation/DebugFile.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Clock.h"
#include "platform/Operator.h"

namespace zantrel {

namespace {

std::string_view KindWord(int kind) {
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

void ReportLostLines(Context& ctx) {
  switch (TakeDebugFileOutcome()) {
    case DebugFileOutcome::Written:
      ctx.logFailureShown = false;
      break;
    case DebugFileOutcome::Lost:
      // Once per run of lost lines: a locked log at level 10 would otherwise bury the operator.
      if (ctx.variant == Variant::Devtab || ctx.logFailureShown) break;
      ctx.logFailureShown = true;
      ShowBox(ctx, "Unable to open " + JoinPath(ctx.programFolder.string(), "debug.txt") +
                       " for writing and may be in use by another process.\r" +
                       "If problem persists, contact a System Administrator.");
      break;
    case DebugFileOutcome::Nothing:
      break;
  }
}

}  // namespace

void DebugLog(std::string_view message, int level, bool box, int kind) {
  if (!HasContext()) return;
  Context& ctx = Ctx();
  const bool devtab = ctx.variant == Variant::Devtab;

  if (level <= ctx.debugLevel && ctx.debugLevel >= 5) {
    // Time and kind word; the file adds the message with each CR LF made one blank.
    char prefix[32];
    size_t size = 0;
    auto add = [&](std::string_view piece) {
      size += piece.copy(prefix + size, sizeof prefix - size);
    };
    const auto now =
        ctx.platform.clock ? ctx.platform.clock->Now() : std::chrono::system_clock::now();
    if (ctx.debugLevel >= 9 && ctx.platform.clock) {
      add(TimeStamp(now));
      add(": ");
    }
    if (!box && !devtab) {
      add(KindWord(kind));
      add(": ");
    }
    AppendToDebugFile(ctx.programFolder, std::string_view(prefix, size), message, now);
    ReportLostLines(ctx);
  }

  if (box) {
    // An operator who looks at the log while the box is up finds every line before it.
    FlushDebugLog();
    ReportLostLines(ctx);
    ShowBox(ctx, std::string(message));
  }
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
