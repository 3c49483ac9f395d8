#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/TextFile.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;

namespace {

struct LevelCase {
  int debugLevel;
  int messageLevel;
  bool written;
  bool stamped;
};

class DebugLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DebugLevels, WritesWithinLevel) {
  TestPlatform tp(GetParam().debugLevel);
  DebugLog("hello", GetParam().messageLevel, false, kInfo);
  auto lines = tp.LogLines();
  if (!GetParam().written) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], GetParam().stamped ? "05:06:07: INFO: hello" : "INFO: hello");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DebugLevels,
    ::testing::Values(LevelCase{4, 0, false, false}, LevelCase{5, 0, true, false},
                      LevelCase{5, 5, true, false}, LevelCase{5, 6, false, false},
                      LevelCase{9, 9, true, true}, LevelCase{9, 10, false, true},
                      LevelCase{10, 10, true, true}));

TEST(DebugLog, KindWords) {
  TestPlatform tp(5);
  DebugLog("a", 0, false, 1);
  DebugLog("b", 0, false, 2);
  DebugLog("c", 0, false, 3);
  DebugLog("d", 0, false, 7);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"ERRR: a", "WARN: b", "INFO: c", "UNSP: d"}));
}

TEST(DebugLog, BoxShowsLinesAndLogsWithoutKind) {
  TestPlatform tp(5);
  DebugLog("first\r\nsecond", 0, true, kErrr);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"first second"}));
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(tp.op.Messages()[0], "first\r\nsecond");
}

TEST(DebugLog, BoxShownWhateverTheLevel) {
  TestPlatform tp(0);
  DebugLog("shown", 10, true, kInfo);
  EXPECT_EQ(tp.op.Messages(), (std::vector<std::string>{"shown"}));
  EXPECT_TRUE(tp.LogLines().empty());
}

TEST(DebugLog, UnwritableLogWarnsOnceUntilAWriteSucceeds) {
  TestPlatform tp(10);
  std::filesystem::create_directory(tp.File("debug.txt"));  // cannot be opened as a file
  DebugLog("lost 1", 0);
  DebugLog("lost 2", 0);
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(tp.op.Messages()[0],
            "Unable to open " + tp.Folder().string() +
                "/debug.txt for writing and may be in use by another process.\r"
                "If problem persists, contact a System Administrator.");
  std::filesystem::remove(tp.File("debug.txt"));
  DebugLog("written", 0);
  std::filesystem::remove(tp.File("debug.txt"));
  std::filesystem::create_directory(tp.File("debug.txt"));
  tp.clock.Advance(std::chrono::milliseconds(100));  // the next write is due
  DebugLog("lost 3", 0);
  EXPECT_EQ(tp.op.Messages().size(), 2u);
}

TEST(DebugLog, DevtabVariant) {
  TestPlatform tp(10);
  tp.context.variant = Variant::Devtab;
  DebugLog("plain", 0, false, kErrr);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"05:06:07: plain"}));
  std::filesystem::remove(tp.File("debug.txt"));
  std::filesystem::create_directory(tp.File("debug.txt"));
  DebugLog("lost", 0);
  EXPECT_TRUE(tp.op.Messages().empty());
}

TEST(ErrorText, Forms) {
  TestPlatform tp;
  EXPECT_EQ(ErrorText(53, "File not found"),
            "\r\nInformational Message\r\nError Number: 53\r\nError Description: File not "
            "found\r\n");
  EXPECT_EQ(ErrorText(5, " "),
            "\r\nInformational Message\r\nError Number: 5\r\nError Description: Unknown "
            "error.\r\n");
  tp.context.variant = Variant::Devtab;
  EXPECT_EQ(ErrorText(53, "x"), "\r\nError Number: 53\r\nError Description: x\r\n");
}

TEST(ErrorText, LeavesTheLanguageTableAlone) {
  TestPlatform tp;
  tp.Write("Lang.ini", "\tInitializing\tInitialisation\tX\tX\tX");
  tp.UseLanguage(2);
  const auto before = *ReadLines(tp.File("Lang.ini"));
  EXPECT_NE(ErrorText(53, "File not found").find("\r\nError Number: 53\r\n"), std::string::npos);
  EXPECT_EQ(*ReadLines(tp.File("Lang.ini")), before);
}

}  // namespace

namespace {

// The log stays open between lines; every line must still be on disk at once, and a log that
// was moved, deleted or written by someone else between lines is opened again.
TEST(DebugLog, EveryLineReachesTheFileWhateverHappensBetween) {
  TestPlatform tp(5);
  const auto log = tp.File("debug.txt");
  DebugLog("one", 0);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"UNSP: one"}));

  std::filesystem::rename(log, tp.File("debugOLD.txt"));
  DebugLog("two", 0);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"UNSP: two"}));
  EXPECT_EQ(ReadLines(tp.File("debugOLD.txt")).value(), (std::vector<std::string>{"UNSP: one"}));

  std::filesystem::remove(log);
  DebugLog("three", 0);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"UNSP: three"}));

  AppendLine(log, "from another program");
  DebugLog("four", 0);
  EXPECT_EQ(tp.LogLines(),
            (std::vector<std::string>{"UNSP: three", "from another program", "UNSP: four"}));

  // Replaced by a file of the same size: the new file gets the line.
  const auto size = std::filesystem::file_size(log);
  std::filesystem::remove(log);
  WriteAll(log, std::string(size - 2, 'x') + "\r\n");
  DebugLog("five", 0);
  EXPECT_EQ(tp.LogLines().back(), "UNSP: five");
  EXPECT_TRUE(tp.op.Messages().empty());
}

}  // namespace

namespace {

using std::chrono::milliseconds;

// Lines are gathered and written in large pieces: what is on disk before anyone reads.
std::vector<std::string> OnDisk(const TestPlatform& tp) {
  return ReadLines(tp.File("debug.txt")).value_or(std::vector<std::string>{});
}

// Whether the lines between are already on disk depends on the writer thread's real time.
TEST(DebugLogWrites, GatheredLinesReachTheFileWithinTheInterval) {
  TestPlatform tp(5);
  DebugLog("first", 0);  // opens the file, so an unwritable log shows at once
  EXPECT_EQ(OnDisk(tp), (std::vector<std::string>{"UNSP: first"}));
  DebugLog("second", 0);
  DebugLog("third", 0);
  tp.clock.Advance(milliseconds(99));
  DebugLog("fourth", 0);
  tp.clock.Advance(milliseconds(1));
  DebugLog("fifth", 0);
  EXPECT_EQ(OnDisk(tp), (std::vector<std::string>{"UNSP: first", "UNSP: second", "UNSP: third",
                                                  "UNSP: fourth", "UNSP: fifth"}));
  // A clock set back does not hold lines back.
  tp.clock.Set(tp.clock.Now() - std::chrono::hours(1));
  DebugLog("sixth", 0);
  EXPECT_EQ(OnDisk(tp).back(), "UNSP: sixth");
}

TEST(DebugLogWrites, LargeAmountsAndLongLinesArriveWhole) {
  TestPlatform tp(5);
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {  // several buffers' worth, the clock standing still
    DebugLog("line " + std::to_string(i) + std::string(40, '.'), 0);
    expected.push_back("UNSP: line " + std::to_string(i) + std::string(40, '.'));
  }
  const std::string longLine(100000, 'x');
  DebugLog(longLine + "\r\n" + longLine, 0);
  expected.push_back("UNSP: " + longLine + " " + longLine);
  DebugLog("after", 0);
  expected.push_back("UNSP: after");
  EXPECT_EQ(tp.LogLines(), expected);
}

TEST(DebugLogWrites, OnlyCrLfPairsBecomeBlanks) {
  TestPlatform tp(5);
  DebugLog("lone\rcarriage return\r\n\r\nend\r", 0);
  FlushDebugLog();
  EXPECT_EQ(ReadAll(tp.File("debug.txt")).value(), "UNSP: lone\rcarriage return  end\r\r\n");
}

// An operator who opens the log while a box is up sees what led to it.
class LogReadingOperator : public ScriptedOperator {
 public:
  explicit LogReadingOperator(const TestPlatform& tp) : tp_(tp) {}
  zantrel::Answer Box(const std::string& text, const std::string& title, Buttons buttons) override {
    seen = OnDisk(tp_);
    return ScriptedOperator::Box(text, title, buttons);
  }
  std::vector<std::string> seen;

 private:
  const TestPlatform& tp_;
};

TEST(DebugLogWrites, BoxComesAfterTheLinesBeforeIt) {
  TestPlatform tp(5);
  LogReadingOperator op(tp);
  tp.context.platform.op = &op;
  DebugLog("one", 0);
  DebugLog("two", 0);
  DebugLog("Part not found", 0, true, kErrr);
  EXPECT_EQ(op.seen, (std::vector<std::string>{"UNSP: one", "UNSP: two", "Part not found"}));
}

// Moving the log away (its backup at start-up) leaves every earlier line in the moved file.
TEST(DebugLogWrites, MovedByMakeOLDKeepsEachLineInItsGeneration) {
  TestPlatform tp(5);
  DebugLog("old 1", 0);
  DebugLog("old 2", 0);
  MakeOLD(tp.File("debug.txt").string());
  DebugLog("new", 0);
  EXPECT_EQ(tp.LogLines(), (std::vector<std::string>{"UNSP: new"}));
  EXPECT_EQ(ReadLines(tp.File("debugOLD.txt")).value(),
            (std::vector<std::string>{"UNSP: old 1", "UNSP: old 2"}));
}

TEST(DebugLogWrites, MadeReadOnlyIsUnwritable) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TestPlatform tp(5);
  DebugLog("written", 0);
  std::filesystem::permissions(tp.File("debug.txt"), std::filesystem::perms::owner_read);
  tp.clock.Advance(milliseconds(100));
  DebugLog("lost", 0);
  EXPECT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(OnDisk(tp), (std::vector<std::string>{"UNSP: written"}));
}

// A console hanging in a long call: the line logged before it is in the file while it hangs,
// for whoever reads the log from outside.
TEST(DebugLogWrites, ALineReachesTheFileWhileTheProgramHangs) {
  TestPlatform tp(5);
  DebugLog("started", 0);                              // the file is open: later lines are gathered
  DebugLog("RunKormetProg: waiting for the host", 0);  // the clock stands still
  const std::vector<std::string> both{"UNSP: started", "UNSP: RunKormetProg: waiting for the host"};
  // The logging thread now hangs in a long call while another one reads the file.
  std::promise<bool> seen;
  std::thread reader([&] {
    bool found = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!found && std::chrono::steady_clock::now() < deadline) {
      found = OnDisk(tp) == both;
      if (!found) std::this_thread::sleep_for(milliseconds(10));
    }
    seen.set_value(found);
  });
  const bool found = seen.get_future().get();
  reader.join();
  EXPECT_TRUE(found) << ReadAll(tp.File("debug.txt")).value_or("");
}

// How a child process ends after logging: every line it logged must be in the file.
enum class End { Exit, Abort, Segv, Term, StackOverflow };

struct EndCase {
  End end;
  int signal;  // the signal that ends the child, 0 for a normal exit
  const char* name;
};

class DebugLogEnds : public ::testing::TestWithParam<EndCase> {};

int Recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return Recurse(depth + 1) + frame[0];
}

[[noreturn]] void EndChild(End end) {
  switch (end) {
    case End::Exit:
      std::exit(0);
    case End::Abort:
      std::abort();
    case End::Segv:
      std::raise(SIGSEGV);
      break;
    case End::Term:
      std::raise(SIGTERM);
      break;
    case End::StackOverflow:
      Recurse(0);
      break;
  }
  _exit(99);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_P(DebugLogEnds, EveryLoggedLineIsInTheFile) {
  TestPlatform tp(10);
  const auto errors = tp.File("child-stderr.txt");
  std::vector<std::string> expected;
  for (int i = 0; i < 1500; ++i)  // more than one buffer, the last ones not yet written
    expected.push_back("05:06:07: INFO: point " + std::to_string(i) + " of the section");
  FlushDebugLog();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(errors.c_str(), "w", stderr);
    for (int i = 0; i < 1500; ++i)
      DebugLog("point " + std::to_string(i) + " of the section", 10, false, kInfo);
    EndChild(GetParam().end);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(tp.LogLines(), expected);

  if (GetParam().signal == 0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  } else if (kAddressSanitizer && WIFEXITED(status)) {
    // The sanitizer's own handler still reports the fault after the log is written.
    EXPECT_NE(ReadAll(errors).value_or("").find("AddressSanitizer"), std::string::npos);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, DebugLogEnds,
                         ::testing::Values(EndCase{End::Exit, 0, "Exit"},
                                           EndCase{End::Abort, SIGABRT, "Abort"},
                                           EndCase{End::Segv, SIGSEGV, "Segv"},
                                           EndCase{End::Term, SIGTERM, "Term"},
                                           EndCase{End::StackOverflow, SIGSEGV, "StackOverflow"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
