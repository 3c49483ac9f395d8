/*
 * Tests the file helpers: backup naming and moving, copying, existence checks, name splitting,
 * collection matching, dialogs, shell opening, window lookup, drive mapping, path changes and
 * pattern deletion. Each test builds a TestPlatform that supplies a scratch folder, a scripted
 * operator whose boxes land in op.Messages(), and a debug log read through LogLines and LogHas.
 * Failures are checked through those boxes and log lines as well as return values. Files written
 * with tp.Write read back ending in CR LF.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/FileOps.h"
#include "foundation/StringM.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;
namespace fs = std::filesystem;

namespace {

// "OLD" goes before each dot of the file name only, so "a.b.txt" becomes "aOLD.bOLD.txt"; dots in
// folder names such as "v1.2" stay, and a name without a dot comes back unchanged.
TEST(BackupName, OnlyTheFileNamesDots) {
  EXPECT_EQ(BackupName("/x/data/blade.txt"), "/x/data/bladeOLD.txt");
  EXPECT_EQ(BackupName("/x/data/a.b.txt"), "/x/data/aOLD.bOLD.txt");
  EXPECT_EQ(BackupName("/x/v1.2/debug.txt"), "/x/v1.2/debugOLD.txt");
  EXPECT_EQ(BackupName("C:\\a.b\\c.txt"), "C:\\a.b\\cOLD.txt");
  EXPECT_EQ(BackupName("noext"), "noext");
}

// The second move replaces the backup holding "run 1", so the backup always holds the latest
// generation.
TEST(MakeOLD, MovesToBackupAndOverwritesOlderBackup) {
  TestPlatform tp(0);  // the log itself is the file moved
  auto log = tp.Write("debug.txt", "run 1");
  MakeOLD(log.string());
  EXPECT_FALSE(fs::exists(log));
  EXPECT_EQ(*ReadAll(tp.File("debugOLD.txt")), "run 1\r\n");
  tp.Write("debug.txt", "run 2");
  MakeOLD(log.string());
  EXPECT_EQ(*ReadAll(tp.File("debugOLD.txt")), "run 2\r\n");
}

// Owner-read-only permissions do not stop the move.
TEST(MakeOLD, ReadOnlyFileIsMovedToo) {
  TestPlatform tp;
  auto file = tp.Write("ro.txt", "x");
  fs::permissions(file, fs::perms::owner_read);
  MakeOLD(file.string());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::exists(tp.File("roOLD.txt")));
}

// A missing file raises no box, writes no log line and makes no backup.
TEST(MakeOLD, MissingFileDoesNothing) {
  TestPlatform tp;
  MakeOLD(tp.File("none.txt").string());
  EXPECT_TRUE(tp.op.Log().empty());
  EXPECT_FALSE(fs::exists(tp.File("noneOLD.txt")));
}

// With a folder in the way of the backup name, the copy fails, so the original is left in place
// with its content and exactly one box reports the failure.
TEST(MakeOLD, FailedCopyKeepsTheFile) {
  TestPlatform tp;
  auto file = tp.Write("keep.txt", "precious");
  fs::create_directory(tp.File("keepOLD.txt"));  // the backup name cannot be written
  MakeOLD(file.string());
  EXPECT_EQ(*ReadAll(file), "precious\r\n");
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_NE(tp.op.Messages()[0].find("An error occurred while attempting to copy file " +
                                     file.string() + " to file "),
            std::string::npos);
}

// The target name is trimmed: the copy succeeds despite the padding, and the log line names the
// target without spaces.
TEST(FCopy, CopiesOverwritesAndLogs) {
  TestPlatform tp;
  auto a = tp.Write("a.txt", "A");
  auto b = tp.Write("b.txt", "B");
  EXPECT_TRUE(FCopy(a.string(), " " + b.string() + " "));
  EXPECT_EQ(*ReadAll(b), "A\r\n");
  EXPECT_TRUE(tp.LogHas("FCopy Copied: " + a.string() + " to:" + b.string()));
}

// Copying a file onto itself returns true without touching the log.
TEST(FCopy, SameNameDoesNothing) {
  TestPlatform tp;
  auto a = tp.Write("a.txt", "A");
  const auto before = tp.LogLines().size();
  EXPECT_TRUE(FCopy(a.string(), a.string()));
  EXPECT_EQ(tp.LogLines().size(), before);
}

// The box must begin with the copy error, then CR LF and the informational block; rfind at
// position 0 checks that prefix.
TEST(FCopy, FailureShowsTranslatedBox) {
  TestPlatform tp;
  EXPECT_FALSE(FCopy(tp.File("none").string(), tp.File("x").string()));
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  const std::string text = tp.op.Messages()[0];
  EXPECT_EQ(text.rfind("An error occurred while attempting to copy file " +
                           tp.File("none").string() + " to file " + tp.File("x").string() +
                           ". Please contact System Administrator.\r\nInformational Message",
                       0),
            0u);
}

// A true second argument keeps the check quiet even for an unmatched wildcard. A false one shows
// "<name> not found." for a missing file and logs "<name> found." for an existing one.
TEST(FileExists, QuietAndLoud) {
  TestPlatform tp;
  tp.Write("here.txt", "");
  EXPECT_TRUE(FileExists(tp.File("here.txt").string(), false));
  EXPECT_TRUE(FileExists(tp.File("*.txt").string(), true));
  EXPECT_FALSE(FileExists(tp.File("*.nom").string(), true));
  EXPECT_TRUE(tp.op.Log().empty());
  EXPECT_FALSE(FileExists(tp.File("gone.txt").string(), false));
  EXPECT_EQ(tp.op.Messages(),
            (std::vector<std::string>{tp.File("gone.txt").string() + " not found."}));
  EXPECT_TRUE(tp.LogHas(tp.File("here.txt").string() + " found."));
}

// The extension is cut at the last dot. Underscore trims outer spaces and turns each inner space
// into "_", so "  a b  c " gives "a_b__c".
TEST(NameOperations, Table) {
  EXPECT_EQ(NameWithoutExtension("a.b.txt"), "a.b");
  EXPECT_EQ(Extension("a.b.txt"), "txt");
  EXPECT_EQ(NameWithoutExtension("plain"), "plain");
  EXPECT_EQ(Extension("plain"), "");
  EXPECT_EQ(FileNamePart("C:\\data\\blades\\x.nom"), "x.nom");
  EXPECT_EQ(FileNamePart("/srv/x.nom"), "x.nom");
  EXPECT_EQ(Underscore("  a b  c "), "a_b__c");
  EXPECT_EQ(JoinList({"a", "b"}), "a, b");
}

// Matching ignores case and looks for substrings: "abc" removes "xxABCxx". Only the "OTH" call
// returns true and logs the shared value.
TEST(ColCompare, RemovesMatchesFromSecond) {
  TestPlatform tp;
  std::vector<std::string> second{"xxABCxx", "other"};
  EXPECT_FALSE(ColCompare({"abc"}, second));
  EXPECT_EQ(second, (std::vector<std::string>{"other"}));
  EXPECT_TRUE(ColCompare({"OTH"}, second));
  EXPECT_TRUE(tp.LogHas("ColCompare: OTH was in both collections."));
}

// Answers are used in order. A chosen file is returned as is. On Cancel, an initial path naming a
// file is returned; with an empty initial path the fallback "before" comes back.
TEST(OpenFileDlg, InitialPathAndCancel) {
  TestPlatform tp;
  tp.op.Answers({"file: /chosen.txt", "Cancel", "Cancel"});
  EXPECT_EQ(OpenFileDlg("Pick", "Text (*.txt)|*.txt", "/data/"), "/chosen.txt");
  EXPECT_EQ(OpenFileDlg("Pick", "Text (*.txt)|*.txt", "/data/a.txt", "before"), "/data/a.txt");
  EXPECT_EQ(OpenFileDlg("Pick", "Text (*.txt)|*.txt", "", "before"), "before");
  EXPECT_TRUE(tp.LogHas("OpenFileDlg: End: File chosen: before"));
}

// With no association, a second shell call, "openwith", is made on the same file, and ShellOpen
// still returns true.
TEST(ShellOpen, FallsBackToChoosingAProgram) {
  TestPlatform tp;
  tp.shell.openResult = ShellResult::NoAssociation;
  EXPECT_TRUE(ShellOpen("Open", "/r/x.cmb", "", "/r"));
  ASSERT_EQ(tp.shell.calls.size(), 2u);
  EXPECT_EQ(tp.shell.calls[1].what, "openwith");
  EXPECT_EQ(tp.shell.calls[1].file, "/r/x.cmb");
}

// Title lookup is a case-insensitive substring match ("devtab" finds "Devtab report") and gives 0
// on no match; WindowToFront looks windows up by class name.
TEST(Windows, FindByTitleAndToFront) {
  TestPlatform tp;
  tp.windows.PublishFor(10, "VelderKormetWndClass", "Kormet");
  const auto devtab = tp.windows.PublishFor(11, "Qt", "Devtab report");
  EXPECT_EQ(FindWindowByTitle("devtab"), devtab);
  EXPECT_EQ(FindWindowByTitle("Combine"), 0);
  EXPECT_TRUE(WindowToFront("VelderKormetWndClass"));
  EXPECT_FALSE(WindowToFront("Nothing"));
}

// The pointer is emptied, and a blank name is logged as UNNAMED.
TEST(RelObj, LogsBothCases) {
  TestPlatform tp;
  auto object = std::make_shared<int>(1);
  RelObj(object, "HostApp");
  RelObj(object, " ");
  EXPECT_FALSE(object);
  EXPECT_TRUE(tp.LogHas("RelObj: HostApp set to nothing"));
  EXPECT_TRUE(tp.LogHas("RelObj: UNNAMED was already nothing"));
}

// Entries are "letter=folder[:kind]" separated by semicolons, with letters matched in either case;
// an entry without a kind counts as Fixed. Backslashes become slashes, and a default MapDrives
// maps "C:\" to "/".
TEST(Drives, MapAndKinds) {
  MapDrives drives("C=/srv/c;W=/mnt/share:remote;e=/media/e:removable");
  EXPECT_EQ(drives.Map("C:\\Lumistat\\x.flv"), "/srv/c/Lumistat/x.flv");
  EXPECT_EQ(drives.Map("w:\\doc"), "/mnt/share/doc");
  EXPECT_EQ(drives.Map("relative\\a.txt"), "relative/a.txt");
  EXPECT_EQ(drives.Type('W'), DriveType::Remote);
  EXPECT_EQ(drives.Type('E'), DriveType::Removable);
  EXPECT_EQ(drives.Type('Q'), DriveType::None);
  EXPECT_EQ(drives.RootsOfType(DriveType::Fixed), (std::vector<std::string>{"C:\\"}));
  EXPECT_EQ(MapDrives().Map("C:\\Lumistat\\"), "/Lumistat/");
}

// The working directory is restored so later tests keep their own.
TEST(ChangePath, ReportsFailureAndCarriesOn) {
  TestPlatform tp;
  const auto before = fs::current_path();
  ChangePath(tp.Folder().string());
  EXPECT_EQ(fs::current_path(), tp.Folder());
  ChangePath(tp.File("missing").string());
  ASSERT_EQ(tp.op.Messages().size(), 1u);
  EXPECT_EQ(tp.op.Messages()[0].rfind("An error occurred while trying to change path to: ", 0), 0u);
  fs::current_path(before);
}

// "PROGRA~1" resolves to the long folder name found in the scratch folder, while a plain name is
// returned unchanged.
TEST(ExpandShortFolder, FindsLongName) {
  TestPlatform tp;
  fs::create_directory(tp.File("Program Files"));
  EXPECT_EQ(ExpandShortFolder("C:\\PROGRA~1\\"), "C:\\Program Files\\");
  EXPECT_EQ(ExpandShortFolder("C:\\Kormet\\"), "C:\\Kormet\\");
}

}  // namespace

namespace {

// The pattern covers only files directly in the named folder. "*.prg" spares "b.CAD", the
// subfolder with its file, and "other.prg" outside the folder.
TEST(DeleteFileIfExists, PatternDeletesEveryMatchingFileAndNoFolder) {
  TestPlatform tp;
  fs::create_directories(tp.File("temp/sub"));
  tp.Write("temp/a.prg", "x");
  tp.Write("temp/b.CAD", "x");
  tp.Write("temp/noext", "x");
  tp.Write("temp/sub/keep.prg", "x");
  tp.Write("other.prg", "x");
  DeleteFileIfExists((tp.Folder() / "temp" / "*.prg").string());
  EXPECT_FALSE(fs::exists(tp.File("temp/a.prg")));
  EXPECT_TRUE(fs::exists(tp.File("temp/b.CAD")));
  DeleteFileIfExists((tp.Folder() / "temp" / "*.*").string());
  EXPECT_TRUE(fs::is_empty(tp.File("temp/sub")) == false);
  EXPECT_TRUE(fs::exists(tp.File("temp/sub")));
  EXPECT_FALSE(fs::exists(tp.File("temp/b.CAD")));
  EXPECT_FALSE(fs::exists(tp.File("temp/noext")));  // "*.*" takes names without a dot too
  EXPECT_TRUE(fs::exists(tp.File("other.prg")));
}

// "?" stands for one character and case is ignored, but the whole name must match. "k?ep.tx"
// spares keep.txt, while "K?EP.TXT" deletes it.
TEST(DeleteFileIfExists, PatternWithoutMatchOrFolderDeletesNothing) {
  TestPlatform tp;
  tp.Write("keep.txt", "x");
  DeleteFileIfExists((tp.Folder() / "*.prg").string());
  DeleteFileIfExists((tp.Folder() / "missing" / "*.*").string());
  DeleteFileIfExists((tp.Folder() / "k?ep.tx").string());
  EXPECT_TRUE(fs::exists(tp.File("keep.txt")));
  DeleteFileIfExists((tp.Folder() / "K?EP.TXT").string());
  EXPECT_FALSE(fs::exists(tp.File("keep.txt")));
}

}  // namespace
