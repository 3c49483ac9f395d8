#pragma once
// The files through which the analysis tells the console what it did, all beside its
// executable: the status file (exe -> log), its settings file (".exe" -> ".ini") and its own
// log of runs and failures.
#include <string>

namespace zantrel::camberix {

struct ProgramFiles {
  std::string status;    // "<folder>/Camberix.log"
  std::string settings;  // "<folder>/Camberix.ini", else camberix.ini in the Windows folder
  std::string log;       // "<folder>/CamberixDebug.txt"
};

ProgramFiles FilesOf(const std::string& executable);

// Sets the report's status line ("<report> = <value>"), replacing any earlier line for the
// same report; an empty value removes it. Several analyses may finish at once: the file is
// locked while it is rewritten and replaced in one step. Throws FileError.
void RecordStatus(const std::string& statusFile, const std::string& report,
                  const std::string& value);
// Sets "<key> = <value>" in a settings file, keeping its other lines and comments.
void RecordSetting(const std::string& settingsFile, const std::string& key,
                   const std::string& value);
// Appends a time-stamped line to the program's own log; never fails.
void LogLine(const std::string& logFile, const std::string& text);

}  // namespace zantrel::camberix
