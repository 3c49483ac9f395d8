#include "foundation/DebugFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/Debug.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCapacity = 64 * 1024;
constexpr auto kInterval = std::chrono::milliseconds(100);

// What the crash handler reads: a fixed buffer, its filled length and the open file, never the
// heap. Only complete lines are counted in `used`.
char buffer[kCapacity];
std::atomic<size_t> used{0};
std::atomic<int> openFile{-1};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

bool WriteAll(int file, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(file, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// What identifies the file on disk: moved, deleted, replaced, written by another program or
// made read-only, it no longer matches what this program opened and wrote.
struct Identity {
  off_t size = 0;
  dev_t device = 0;
  ino_t node = 0;
  mode_t mode = 0;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& st) {
  return Identity{st.st_size, st.st_dev, st.st_ino, st.st_mode};
}

struct State {
  fs::path folder;
  fs::path path;
  Identity identity;
  std::chrono::system_clock::time_point lastWrite;
  bool lost = false;
  bool written = false;
  bool exiting = false;  // after the exit flush every line is written at once
};

void CloseFile() {
  const int file = openFile.exchange(-1);
  if (file >= 0) ::close(file);
}

// --- Crash and termination signals -----------------------------------------------------------

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
struct sigaction previous[NSIG];

// Writes what has gathered, then lets the signal do what it did before this handler: the
// handler installed earlier (a sanitizer's, with the original fault details), or the default.
void OnSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const int file = openFile.load();
  const size_t size = used.exchange(0);
  if (file >= 0 && size > 0) WriteAll(file, buffer, size);
  errno = savedErrno;

  const struct sigaction& before = previous[signal];
  if (before.sa_handler == SIG_DFL || before.sa_handler == SIG_IGN) {
    ::sigaction(signal, &before, nullptr);
    ::raise(signal);  // delivered on return; a fault that was ignored comes again and ends it
  } else if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
  } else {
    before.sa_handler(signal);
  }
}

// A stack overflow must still find a stack for the handler.
void UseAlternateStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  static char stack[64 * 1024];
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = sizeof stack;
  ::sigaltstack(&ours, nullptr);
}

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  UseAlternateStack();
  struct sigaction ours {};
  ours.sa_sigaction = OnSignal;
  ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
  sigemptyset(&ours.sa_mask);
  for (int signal : kCrashSignals) ::sigaction(signal, &ours, &previous[signal]);
  // An end signal the program ignores stays ignored: it ends nothing.
  for (int signal : kEndSignals) {
    if (::sigaction(signal, nullptr, &previous[signal]) == 0 &&
        previous[signal].sa_handler != SIG_IGN)
      ::sigaction(signal, &ours, nullptr);
  }
}

// --- Opening and writing ---------------------------------------------------------------------

bool Open(State& s) {
  const int file = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0) return false;
  struct stat st {};
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(file);
    return false;
  }
  s.identity = IdentityOf(st);
  openFile.store(file);
  InstallSignalHandlers();
  return true;
}

bool Unchanged(const State& s) {
  struct stat st {};
  return ::stat(s.path.c_str(), &st) == 0 && IdentityOf(st) == s.identity;
}

// Writes the gathered lines to debug.txt as it now stands on disk, opening it again when it is
// not the file this program opened and wrote. Lines that cannot be written are lost.
void Flush(State& s) {
  const size_t size = used.load();
  if (size == 0) return;
  if (openFile.load() >= 0 && !Unchanged(s)) CloseFile();
  if (openFile.load() < 0 && !Open(s)) {
    used.store(0);
    s.lost = true;
    return;
  }
  if (!WriteAll(openFile.load(), buffer, size)) {
    CloseFile();
    used.store(0);
    s.lost = true;
    return;
  }
  used.store(0);
  s.identity.size += static_cast<off_t>(size);
  s.written = true;
}

void FlushAtExit();

// Never destroyed: lines logged by destructors at exit still find it.
State& TheState() {
  static State* state = [] {
    std::atexit(FlushAtExit);
    return new State;
  }();
  return *state;
}

void FlushAtExit() {
  State& s = TheState();
  Flush(s);
  s.exiting = true;
}

// Lines gathered for the log of another folder (an earlier program folder, a finished test)
// go to the file they were gathered for.
void SwitchFolder(State& s, const fs::path& folder) {
  const int file = openFile.load();
  if (file >= 0 && used.load() > 0) WriteAll(file, buffer, used.load());
  used.store(0);
  CloseFile();
  s.folder = folder;
  s.path = folder / "debug.txt";
  s.lost = s.written = false;
}

// Copies the message to `to` with every CR LF made one blank; returns the end of the copy.
char* CopyOneLine(std::string_view message, char* to) {
  if (message.empty()) return to;
  const char* from = message.data();
  const char* const end = from + message.size();
  while (const char* cr = static_cast<const char*>(std::memchr(from, '\r', end - from))) {
    std::memcpy(to, from, cr - from);
    to += cr - from;
    if (cr + 1 < end && cr[1] == '\n') {
      *to++ = ' ';
      from = cr + 2;
    } else {
      *to++ = '\r';
      from = cr + 1;
    }
  }
  std::memcpy(to, from, end - from);
  return to + (end - from);
}

// Puts the line into the buffer, writing first what no longer fits beside it.
void Gather(State& s, std::string_view prefix, std::string_view message) {
  const size_t most = prefix.size() + message.size() + 2;
  if (used.load() + most > kCapacity) Flush(s);
  if (most > kCapacity) {  // longer than the buffer: written in pieces
    std::string line(prefix);
    line.resize(prefix.size() + message.size());
    line.resize(CopyOneLine(message, line.data() + prefix.size()) - line.data());
    line += "\r\n";
    for (size_t start = 0; start < line.size(); start += kCapacity) {
      const size_t piece = std::min(kCapacity, line.size() - start);
      std::memcpy(buffer, line.data() + start, piece);
      used.store(piece);
      Flush(s);
    }
    return;
  }
  char* const begin = buffer + used.load();
  std::memcpy(begin, prefix.data(), prefix.size());
  char* end = CopyOneLine(message, begin + prefix.size());
  *end++ = '\r';
  *end++ = '\n';
  used.store(static_cast<size_t>(end - buffer));  // only now can a crash write the line
}

}  // namespace

void AppendToDebugFile(const fs::path& folder, std::string_view prefix, std::string_view message,
                       std::chrono::system_clock::time_point now) {
  State& s = TheState();
  if (folder.native() != s.folder.native()) SwitchFolder(s, folder);
  Gather(s, prefix, message);
  if (openFile.load() < 0 || s.exiting || now < s.lastWrite || now - s.lastWrite >= kInterval) {
    Flush(s);
    s.lastWrite = now;
  }
}

DebugFileOutcome TakeDebugFileOutcome() {
  State& s = TheState();
  const DebugFileOutcome outcome = s.lost      ? DebugFileOutcome::Lost
                                   : s.written ? DebugFileOutcome::Written
                                               : DebugFileOutcome::Nothing;
  s.lost = s.written = false;
  return outcome;
}

void FlushDebugLog() {
  Flush(TheState());
}

}  // namespace zantrel
