// The mirror program, installed as "mirror.exe" and run as the console runs it, and its copy
// rules on their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mirror/Mirror.h"

// It is handed to posix_spawn, so mirror.exe inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// Binary mode keeps CRLF endings as they are. A file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The parent folders are created first. Binary mode writes the content without any newline
// translation.
void Write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// Every file below the folder, as relative paths.
std::vector<std::string> Files(const fs::path& folder) {
  // Only regular files are listed, so empty folders never appear. The list is sorted so
  // comparisons do not depend on the order in which directories are read.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

class Mirror : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the root unique per run and per test. Any leftovers
    // from an earlier run are removed first.
    root_ = fs::temp_directory_path() /
            ("zantrel-mirror-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "install");
    // The program is copied in as install/mirror.exe, and the tests expect mirror.log beside it.
    fs::copy_file(MIRROR_PROGRAM, Program());
    // Neither the source nor the destination folder exists until a test writes into it.
    network_ = root_ / "net" / "blades";
    local_ = root_ / "install" / "blades";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Program() const { return root_ / "install" / "mirror.exe"; }
  fs::path LogFile() const { return root_ / "install" / "mirror.log"; }

  // Runs mirror.exe with the arguments; its exit code.
  int Run(const std::vector<std::string>& args) const {
    // The strings in words must outlive argv, because argv points into them.
    std::vector<std::string> words{Program().string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A spawn failure and an abnormal end both return -1, so only a real exit code can match 0, 1
    // or 2.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Source and destination are passed as one argument, joined by a comma.
  int RunPair() const { return Run({network_.string() + "," + local_.string()}); }

  fs::path root_, network_, local_;
};

// The empty folder must be recreated too. Each copy gets its own CRLF log line, and the summary
// counts the three files.
TEST_F(Mirror, CopiesNewFilesWithTheirFoldersAndLogsEach) {
  Write(network_ / "A123" / "A123.op", "ops\r\n");
  Write(network_ / "A123" / "A123.nom", "nominal\r\n");
  Write(network_ / "blade_lookup_table.txt", "table\r\n");
  fs::create_directories(network_ / "Empty");

  EXPECT_EQ(RunPair(), 0);
  EXPECT_EQ(Files(local_),
            (std::vector<std::string>{"A123/A123.nom", "A123/A123.op", "blade_lookup_table.txt"}));
  EXPECT_TRUE(fs::is_directory(local_ / "Empty"));
  EXPECT_EQ(Read(local_ / "A123" / "A123.op"), "ops\r\n");
  const std::string log = Read(LogFile());
  EXPECT_THAT(log, HasSubstr("mirror: Copied: " + (network_ / "A123" / "A123.op").string() +
                             " to " + (local_ / "A123" / "A123.op").string() + "\r\n"));
  EXPECT_THAT(log, HasSubstr("mirror: End: 3 copied, 0 unchanged, 0 failed.\r\n"));
}

// The first run copies all three files. Before the second run, changed.txt differs in size, and
// touched.txt keeps its 3 bytes but gets a later time. The expected summary is therefore 2 copied
// and 1 unchanged, and the file that exists only locally is kept.
TEST_F(Mirror, CopiesChangedFilesOnlyAndNeverDeletes) {
  Write(network_ / "same.txt", "same");
  Write(network_ / "changed.txt", "new content");
  Write(network_ / "touched.txt", "abc");
  ASSERT_EQ(RunPair(), 0);
  Write(local_ / "onlyLocal.txt", "mine");
  Write(network_ / "changed.txt", "newer content, longer");
  // Same size, later time: changed too.
  Write(network_ / "touched.txt", "xyz");
  // Moving the time 5 seconds ahead makes the source surely later than the copy from the first
  // run, even on file systems with coarse time stamps.
  fs::last_write_time(network_ / "touched.txt",
                      fs::last_write_time(network_ / "touched.txt") + std::chrono::seconds(5));
  // The log is removed so the checks below see only the second run.
  fs::remove(LogFile());

  EXPECT_EQ(RunPair(), 0);
  EXPECT_EQ(Read(local_ / "changed.txt"), "newer content, longer");
  EXPECT_EQ(Read(local_ / "touched.txt"), "xyz");
  EXPECT_EQ(Read(local_ / "onlyLocal.txt"), "mine");
  const std::string log = Read(LogFile());
  EXPECT_THAT(log, Not(HasSubstr("same.txt")));
  EXPECT_THAT(log, HasSubstr("mirror: End: 2 copied, 1 unchanged, 0 failed."));
}

// The hard link shares the old file's data. Writing in place would change the witness too, while
// renaming a new file into place leaves the witness with "old".
TEST_F(Mirror, ReplacesAFileByRenamingANewOneIntoPlace) {
  Write(network_ / "A.nom", "new nominal");
  Write(local_ / "A.nom", "old");
  // A second name of the old file: a copy written in place would change it too.
  fs::create_hard_link(local_ / "A.nom", root_ / "witness");
  EXPECT_EQ(RunPair(), 0);
  EXPECT_EQ(Read(local_ / "A.nom"), "new nominal");
  EXPECT_EQ(Read(root_ / "witness"), "old");
  EXPECT_EQ(Files(local_), std::vector<std::string>{"A.nom"});  // no temporary left
}

// The source file clash meets a local folder of the same name. That file fails and makes the exit
// code 1, while a.txt and z.txt are still copied and the folder keeps its content.
TEST_F(Mirror, AFileThatCannotBePlacedFailsTheRunButNotTheOthers) {
  Write(network_ / "a.txt", "a");
  Write(network_ / "clash", "a file here");
  Write(network_ / "z.txt", "z");
  Write(local_ / "clash" / "keep.txt", "a folder there");
  EXPECT_EQ(RunPair(), 1);
  EXPECT_EQ(Read(local_ / "a.txt"), "a");
  EXPECT_EQ(Read(local_ / "z.txt"), "z");
  EXPECT_EQ(Read(local_ / "clash" / "keep.txt"), "a folder there");
  EXPECT_EQ(Files(local_), (std::vector<std::string>{"a.txt", "clash/keep.txt", "z.txt"}));
  const std::string log = Read(LogFile());
  EXPECT_THAT(log, HasSubstr("mirror: Failed: " + (network_ / "clash").string()));
  EXPECT_THAT(log, HasSubstr("2 copied, 0 unchanged, 1 failed."));
}

// A missing source gives exit code 2 and leaves the destination untouched. If the destination is
// missing as well, it is not created.
TEST_F(Mirror, AMissingSourceChangesNothing) {
  Write(local_ / "A.nom", "local");
  EXPECT_EQ(RunPair(), 2);
  EXPECT_EQ(Files(local_), std::vector<std::string>{"A.nom"});
  EXPECT_EQ(Read(local_ / "A.nom"), "local");
  EXPECT_THAT(Read(LogFile()),
              HasSubstr("mirror: Source folder not found, nothing copied: " + network_.string()));
  // Nor is a missing destination made.
  fs::remove_all(local_);
  EXPECT_EQ(RunPair(), 2);
  EXPECT_FALSE(fs::exists(local_));
}

TEST_F(Mirror, ParametersThatNameNoPairEndWithCodeTwo) {
  // The four cases are: no argument, no comma, an empty source and an empty destination. Each must
  // end with code 2, create no destination and log the parameter error.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {network_.string()}, {"," + local_.string()}, {network_.string() + ","}}) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(Run(args), 2);
  }
  EXPECT_FALSE(fs::exists(local_));
  EXPECT_THAT(Read(LogFile()), HasSubstr("mirror: Parameter not understood"));
}

// The source name contains a blank and a comma. The first run passes the pair wrapped in literal
// quotes as one argument. The second splits it at the first blank into two arguments, and both
// runs must copy the routine.
TEST_F(Mirror, FolderNamesWithBlanksAndCommas) {
  const fs::path network = root_ / "net" / "kormet programs, 2";
  const fs::path local = root_ / "install" / "kormet programs";
  Write(network / "r.prg", "routine");
  // Quoted as the console passes it, and split at the blank as a shell without quotes would.
  EXPECT_EQ(Run({"\"" + network.string() + "," + local.string() + "\""}), 0);
  EXPECT_EQ(Read(local / "r.prg"), "routine");
  fs::remove_all(local);
  const std::string joined = network.string() + "," + local.string();
  const size_t blank = joined.find(' ');
  EXPECT_EQ(Run({joined.substr(0, blank), joined.substr(blank + 1)}), 0);
  EXPECT_EQ(Read(local / "r.prg"), "routine");
}

// The destination share/home lies inside the source share. The library is called directly, and
// exactly one copy must be made, home/help/a.txt, with no copy of the destination into itself.
TEST(MirrorRules, ADestinationInsideTheSourceIsNotCopiedIntoItself) {
  const fs::path root =
      fs::temp_directory_path() / ("zantrel-mirror-nest-" + std::to_string(getpid()));
  fs::remove_all(root);
  Write(root / "share" / "help" / "a.txt", "a");
  std::vector<std::string> lines;
  const auto result = mirror::Mirror({root / "share", root / "share" / "home"},
                                     [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(result.copied, 1);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(Files(root / "share"), (std::vector<std::string>{"help/a.txt", "home/help/a.txt"}));
  fs::remove_all(root);
}

}  // namespace
