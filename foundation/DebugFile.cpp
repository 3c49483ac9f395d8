#include "foundation/DebugFile.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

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
// Whoever writes the buffer to the file holds the claim, so a crash handler on one thread and
// the writer thread never put the same lines into the file twice.
std::atomic<bool> claimed{false};
std::atomic<pthread_t> claimant{};
std::atomic<bool> lost{false}, written{false};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free &&
              std::atomic<pthread_t>::is_always_lock_free);

bool Claim() {
  if (claimed.exchange(true)) return false;
  claimant.store(pthread_self());
  return true;
}

void Release() {
  claimed.store(false);
}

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

// Everything but the crash handler works under `mutex`. The writer thread writes what has
// gathered at most kInterval after the first of it, whatever the logging thread is doing.
struct State {
  fs::path folder;
  fs::path path;
  Identity identity;
  std::chrono::system_clock::time_point lastWrite;
  bool exiting = false;  // after the exit flush every line is written at once
  std::mutex mutex;
  std::condition_variable* wake = nullptr;  // in wakeStorage: a forked child makes its own
  alignas(std::condition_variable) unsigned char wakeStorage[sizeof(std::condition_variable)];
  std::chrono::steady_clock::time_point pendingSince;  // the first line the writer waits for
  bool writerStarted = false;
  bool writerIdle = false;  // waiting for a line: only then is it woken (a wake-up costs)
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
  // A write in progress on another thread ends first (within a bound: it may hang); one this
  // thread was doing when the signal came is written again rather than lost.
  bool mine = false;
  for (int wait = 0; wait < 2000; ++wait) {
    if ((mine = Claim())) break;
    if (pthread_equal(claimant.load(), pthread_self())) break;
    ::poll(nullptr, 0, 1);
  }
  const int file = openFile.load();
  const size_t size = used.exchange(0);
  if (file >= 0 && size > 0) WriteAll(file, buffer, size);
  if (mine) Release();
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
// not the file this program opened and wrote. Lines that cannot be written are lost. Called
// with the mutex held.
void Flush(State& s) {
  const size_t size = used.load();
  if (size == 0) return;
  if (!Claim()) return;  // a crash handler writes them: the program is ending
  if (openFile.load() >= 0 && !Unchanged(s)) CloseFile();
  if (openFile.load() < 0 && !Open(s)) {
    used.store(0);
    lost.store(true);
  } else if (!WriteAll(openFile.load(), buffer, size)) {
    CloseFile();
    used.store(0);
    lost.store(true);
  } else {
    used.store(0);
    s.identity.size += static_cast<off_t>(size);
    written.store(true);
  }
  Release();
}

// --- The writer thread -----------------------------------------------------------------------

[[noreturn]] void WriteWhenDue(State& s) {
  std::unique_lock lock(s.mutex);
  while (true) {
    s.writerIdle = true;
    s.wake->wait(lock, [] { return used.load() > 0; });
    s.writerIdle = false;
    const auto due = s.pendingSince + kInterval;
    while (std::chrono::steady_clock::now() < due) s.wake->wait_until(lock, due);
    Flush(s);
  }
}

// The thread takes no signal meant for the process: the logging threads write the lines then.
void StartWriter(State& s) {
  s.writerStarted = true;
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    std::thread([&s] { WriteWhenDue(s); }).detach();
  } catch (const std::system_error&) {
    // Without it the lines still reach the file as they did before: later lines, idle moments,
    // boxes, exit and signals write them.
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void FlushAtExit();

// Never destroyed: lines logged by destructors at exit, and the detached writer thread, still
// find it.
State& TheState() {
  static State* state = [] {
    State* made = new State;
    made->wake = new (made->wakeStorage) std::condition_variable;
    std::atexit(FlushAtExit);
    // A forked child holds the lines logged so far and its own, unlocked state, and starts its
    // own writer: the parent's is not there.
    pthread_atfork([] { TheState().mutex.lock(); }, [] { TheState().mutex.unlock(); },
                   [] {
                     State& s = TheState();
                     s.wake = new (s.wakeStorage) std::condition_variable;
                     s.writerStarted = s.writerIdle = false;
                     s.mutex.unlock();
                   });
    return made;
  }();
  return *state;
}

void FlushAtExit() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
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
  lost.store(false);
  written.store(false);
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

// The first line after an empty buffer: the writer, when it waits for one, writes it in time.
void MarkPending(State& s) {
  if (!s.writerIdle) return;
  s.pendingSince = std::chrono::steady_clock::now();
  s.wake->notify_one();
}

// Puts the line into the buffer, writing first what no longer fits beside it.
void Gather(State& s, std::string_view prefix, std::string_view message) {
  const size_t most = prefix.size() + message.size() + 2;
  if (used.load() + most > kCapacity) Flush(s);
  if (used.load() == 0) MarkPending(s);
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
  std::lock_guard lock(s.mutex);
  if (!s.writerStarted) StartWriter(s);
  if (folder.native() != s.folder.native()) SwitchFolder(s, folder);
  Gather(s, prefix, message);
  if (openFile.load() < 0 || s.exiting || now < s.lastWrite || now - s.lastWrite >= kInterval) {
    Flush(s);
    s.lastWrite = now;
  }
}

DebugFileOutcome TakeDebugFileOutcome() {
  // Read without the lock on every logged line: an exchange only when something happened.
  const bool wasLost = lost.load() && lost.exchange(false);
  const bool wasWritten = written.load() && written.exchange(false);
  return wasLost      ? DebugFileOutcome::Lost
         : wasWritten ? DebugFileOutcome::Written
                      : DebugFileOutcome::Nothing;
}

void FlushDebugLog() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Flush(s);
}

}  // namespace zantrel
