#pragma once
// debug.txt as the log writes it: held open, lines gathered in memory and written in large
// pieces by a writer thread within 100 ms of real time, even while the logging thread hangs in a
// long call; and still nothing already logged is lost when the program crashes or ends.
#include <chrono>
#include <filesystem>
#include <string_view>

namespace zantrel {

// Adds a line to debug.txt in the folder: the prefix, then the message with every CR LF made one
// blank, then CR LF. What has gathered is written when it is large, when the last write is
// 100 ms or more before `now`, and at once while the file is not open (the first line, or after
// a failure), so an unwritable log shows at its first line; else by the writer thread at most
// 100 ms after the first line that is waiting. Safe to call from any thread.
void AppendToDebugFile(const std::filesystem::path& folder, std::string_view prefix,
                       std::string_view message, std::chrono::system_clock::time_point now);

enum class DebugFileOutcome { Nothing, Written, Lost };

// What became of the gathered lines since the last call: Lost when some could not be written
// (the file locked, replaced by a folder, unwritable), else Written when some were.
DebugFileOutcome TakeDebugFileOutcome();

}  // namespace zantrel
