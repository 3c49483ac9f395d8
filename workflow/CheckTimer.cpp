/*
 * Drives the periodic command of the main window. Each Tick rereads CheckTimerTime from the
 * settings file; when the millisecond counter reaches that many minutes it resets the counter and
 * starts the program named in CheckTimerCMD through the platform shell, with the rest of that line
 * as its parameters. CommandLine finds that setting, drops a trailing comment and an optional '='.
 * The counter grows by one interval at the end of every tick.
 */
#include "workflow/CheckTimer.h"

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "platform/Drives.h"
#include "platform/Shell.h"

namespace zantrel {

namespace {

// The whole value of CheckTimerCMD as written: the program and its parameters.
std::string CommandLine(const std::filesystem::path& settingsFile) {
  const auto lines = getaFile(settingsFile);
  if (!lines) return "";
  for (const std::string& line : *lines) {
    const Words words = Tokenize(std::string_view(line));
    if (words.empty() || !EqualsNoCase(words.front(), "CheckTimerCMD")) continue;
    // The value is cut from the line itself after the key, so its spacing survives.
    std::string value = line.substr(line.find(words.front()) + words.front().size());
    // From '!' on is a comment: CheckTimerCMD = run.exe /q ! nightly gives run.exe /q.
    value = value.substr(0, value.find('!'));
    value = Trim(value);
    if (!value.empty() && value.front() == '=') value = Trim(value.substr(1));
    return value;
  }
  return "";
}

}  // namespace

void CheckTimer::Enable() {
  enabled_ = true;
  counterMs_ = 0;
}

bool CheckTimer::Tick() {
  bool started = false;
  const std::string timeText = ReadIniKey(settingsFile_, "CheckTimerTime");
  auto minutes = ToLong(Trim(timeText));
  if (!minutes || *minutes < 1) {
    // A period that is no whole number of minutes counts as the default minute.
    DebugLog(
        "CheckTimer_Timer: CheckTimerTime \"" + timeText + "\" is not a number of minutes; 1 used.",
        9);
    minutes = 1;
  }
  // With 5 minutes the command runs on the sixth tick after Enable, when the counter reads 300000.
  if (counterMs_ >= *minutes * kIntervalMs) {
    counterMs_ = 0;
    const std::string command = CommandLine(settingsFile_);
    const Words words = Tokenize(std::string_view(command));
    if (!words.empty()) {
      std::string program = words.front();
      // The rest of the line, as written, are the program's parameters.
      const size_t at = command.find(program);
      const std::string parameters =
          Trim(at == std::string::npos ? std::string() : command.substr(at + program.size()));
      // A path with a backslash is mapped through the platform's drives first, when there are any.
      if (Drives* drives = Ctx().platform.drives; drives && program.find('\\') != std::string::npos)
        program = drives->Map(program);
      if (FileExists(program, true)) {
        DebugLog("CheckTimer_Timer: Running: " + command, 5);
        Shell* shell = Ctx().platform.shell;
        // True only when a shell exists and reports Ok.
        started = shell && shell->Open("Open", program, parameters, "", 1) == ShellResult::Ok;
      } else {
        DebugLog(program + " " + Translate("does not exist.  Contact System Administrator") + ".",
                 0, true, kErrr);
      }
    }
  }
  // Counted even on the tick that ran the command, so the next period starts at one interval.
  counterMs_ += kIntervalMs;
  return started;
}

}  // namespace zantrel
