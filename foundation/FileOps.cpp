/*
 * Splits settings and definition lines into words and reads keys, matching lines or whole files
 * through LinesOf, which checks existence quietly with FileExists before ReadLines, so a missing
 * file yields an empty result or nullopt instead of an operator message. Writes go through
 * WriteaFile, which can first move the old file aside with MakeOLD: a copy by FCopy to BackupName,
 * then removal of the original. The other operations test, delete and change to paths after
 * NativePath, and they accept wildcards in names. Ctx() is read here only after HasContext()
 * confirms it, so these functions fall back to defaults without a context.
 */
#include "foundation/FileOps.h"

#include <glob.h>

#include <cctype>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Lang.h"
#include "platform/Drives.h"
#include "platform/Operator.h"
#include "platform/UserStore.h"

namespace zantrel {

namespace fs = std::filesystem;

// ---- word splitting ----

Words Tokenize(std::string& line) {
  // Tabs, then commas, then "=" become blanks in place, so "Port=8080" and "Port 8080" give the
  // same words; the caller's line is changed too.
  for (char& c : line) {
    if (c == '\t') c = ' ';
  }
  // Commas separate words only without a context or when Ctx().DecimalPoint() is true; otherwise
  // they stay inside the words.
  if (!HasContext() || Ctx().DecimalPoint()) {
    for (char& c : line)
      if (c == ',') c = ' ';
  }
  for (char& c : line)
    if (c == '=') c = ' ';

  Words words;
  std::string word;
  auto take = [&] {
    std::string w = Trim(word);
    if (!w.empty()) words.push_back(std::move(w));
    word.clear();
  };
  // "!" ends the words, so "Speed 10 ! max" gives "Speed" and "10"; each word is trimmed, and one
  // that trims to nothing is dropped.
  for (char c : line) {
    if (c == '!') break;
    if (c == ' ') {
      take();
    } else {
      word += c;
    }
  }
  take();
  return words;
}

// Copies the view because the other overload edits the text it splits.
Words Tokenize(std::string_view line) {
  std::string copy(line);
  return Tokenize(copy);
}

// Splits only at ";" with no trimming, so "a; b;;c" gives "a", " b" and "c": empty pieces are
// skipped but blanks inside pieces stay.
Words TokenizeSemicolon(std::string_view line) {
  Words words;
  std::string piece;
  auto take = [&] {
    if (!piece.empty()) words.push_back(piece);
    piece.clear();
  };
  for (char c : line) {
    if (c == '!') break;
    if (c == ';') {
      take();
    } else {
      piece += c;
    }
  }
  take();
  return words;
}

// A comment line starts with "!" or "$$" in its first column; a "!" after leading blanks does not
// make one, though Tokenize still stops at it.
bool IsCommentLine(std::string_view line) {
  return (!line.empty() && line[0] == '!') || line.substr(0, 2) == "$$";
}

namespace {

bool Blank(const Path& file) {
  return Trim(file.string()).empty();
}

// The file's lines, or nullopt when it is missing (logged as FileExists does, quietly).
std::optional<std::vector<std::string>> LinesOf(const Path& file) {
  if (!FileExists(file.string(), true)) return std::nullopt;
  return ReadLines(file);
}

// Rejoins the words from index from with single blanks, so runs of blanks in the original
// collapse.
std::string JoinWords(const Words& words, size_t from) {
  std::string value;
  for (size_t i = from; i < words.size(); ++i) value += words[i] + " ";
  return Trim(value);
}

// An empty value is logged as NULL, at level 8.
void LogValue(const Path& file, std::string_view key, const std::string& value) {
  DebugLog(file.string() + " " + std::string(key) + " value " + (value.empty() ? "NULL" : value),
           8);
}

}  // namespace

// ---- settings readers ----

std::string ReadIniKey(const Path& file, std::string_view key) {
  if (Blank(file)) return "";
  auto lines = LinesOf(file);
  if (!lines) return "";
  std::string value;
  bool found = false;
  // Each line is copied because Tokenize rewrites it; ContainsNoCase is a cheap filter before
  // splitting, and the first word must still equal the key ignoring case.
  for (std::string line : *lines) {
    if (IsCommentLine(line) || !ContainsNoCase(line, key)) continue;
    Words words = Tokenize(line);
    if (words.size() < 2) continue;
    if (!EqualsNoCase(words[0], key)) continue;
    // ON and OFF in any case become "1" and "0"; anything else is the rest of the words, so "Title
    // = Main  Menu" gives "Main Menu". The first matching line wins.
    if (EqualsNoCase(words[1], "OFF")) {
      value = "0";
    } else if (EqualsNoCase(words[1], "ON")) {
      value = "1";
    } else {
      value = JoinWords(words, 1);
    }
    found = true;
    break;
  }
  // A blank path or missing file returns "" before logging; a key not found logs NULL.
  LogValue(file, key, found ? value : "");
  return value;
}

std::string ReadIniKeyAll(const Path& file, std::string_view word1, std::string_view word2) {
  if (Blank(file)) return "";
  auto lines = LinesOf(file);
  if (!lines) return "";
  std::string value;
  // The first line holding both words anywhere, as substrings ignoring case, gives its other words
  // joined; with "Print" and "Head", "Print Head Left 5" gives "Left 5".
  for (std::string line : *lines) {
    if (IsCommentLine(line) || !ContainsNoCase(line, word1) || !ContainsNoCase(line, word2))
      continue;
    Words words = Tokenize(line);
    if (words.size() < 2) continue;
    // Words are dropped only when they equal word1 or word2 exactly, so a word differing only in
    // case stays in the value.
    for (const auto& w : words)
      if (w != word1 && w != word2) value += w + " ";
    value = Trim(value);
    break;
  }
  LogValue(file, std::string(word1) + " " + std::string(word2), value);
  return value;
}

std::string GetIniVal(const std::string& section, const std::string& key,
                      const std::string& defaultValue) {
  std::string value = defaultValue;
  // With a store, a stored value replaces the default and is written back, so the default becomes
  // the stored value on first read; without a context the default is returned unchanged.
  UserStore* store = HasContext() ? Ctx().platform.store : nullptr;
  if (store) {
    if (auto stored = store->Get(section, key)) value = *stored;
    store->Set(section, key, value);
  }
  DebugLog("GetIniVal: " + key + " value " + value, 8);
  return value;
}

bool parseFile(const Path& file, std::string_view key, bool bySemicolon) {
  DebugLog("parseFile Start:", 9);
  if (Blank(file)) {
    DebugLog("parseFile: End: param: " + std::string(key) + " File was null.", 9);
    return false;
  }
  DebugLog("parseFile: Parsing file: " + file.string(), 9);
  const std::string wanted = Trim(key);
  DebugLog("parseFile: Looking for:" + wanted, 10);
  auto lines = LinesOf(file);
  if (!lines) {
    DebugLog("parseFile: File not found: " + file.string(), 0);
    return false;
  }
  // The key is trimmed and compared with whole words ignoring case, not with substrings.
  bool result = false;
  for (std::string line : *lines) {
    DebugLog("parseFile: Line read: " + line, 10);
    if (IsCommentLine(line)) continue;
    Words words = bySemicolon ? TokenizeSemicolon(line) : Tokenize(line);
    for (const auto& w : words) {
      if (EqualsNoCase(w, wanted)) {
        result = true;
        DebugLog("parseFile: Found: " + wanted, 10);
        // The break leaves only this line's words; the remaining lines are still read and logged,
        // and the result stays true.
        break;
      }
    }
  }
  DebugLog("parseFile: End ", 10);
  return result;
}

std::optional<Words> getaLine(const Path& file, std::string_view key, bool bySemicolon) {
  DebugLog("getaLine: Start: File: " + file.string(), 7);
  auto lines = Blank(file) ? std::nullopt : LinesOf(file);
  if (!lines) {
    DebugLog("getaLine: End: File didn't exist.", 0);
    return std::nullopt;
  }
  // Returns every word of the first non-comment line of two or more words that has the key as any
  // of its words, not only as the first.
  for (std::string line : *lines) {
    if (IsCommentLine(line)) continue;
    Words words = bySemicolon ? TokenizeSemicolon(line) : Tokenize(line);
    if (words.size() < 2) continue;
    for (const auto& w : words) {
      if (EqualsNoCase(w, key)) {
        DebugLog("getaLine: End:", 9);
        return words;
      }
    }
  }
  DebugLog("getaLine: End ", 10);
  return std::nullopt;
}

std::optional<std::vector<std::string>> getaFile(const Path& file) {
  const bool devtab = HasContext() && Ctx().variant == Variant::Devtab;
  DebugLog(
      (devtab ? "getaFile: Start: File: " : "getaFile: Start: Acquiring file: ") + file.string(),
      devtab ? 10 : 9);
  auto lines = Blank(file) ? std::nullopt : LinesOf(file);
  if (!lines) {
    DebugLog("getaFile: End: File didn't exist.", 0);
    return std::nullopt;
  }
  // Blank and comment lines are dropped; the kept lines stay untrimmed.
  std::vector<std::string> kept;
  for (const auto& line : *lines)
    if (!Trim(line).empty() && !IsCommentLine(line)) kept.push_back(line);
  DebugLog("getaFile: End ", devtab ? 10 : 9);
  return kept;
}

void WriteaFile(const std::vector<std::string>& lines, const Path& file, bool makeBackup) {
  const bool devtab = HasContext() && Ctx().variant == Variant::Devtab;
  // In the Devtab variant an existing file is always moved to its OLD backup, whatever makeBackup
  // says; otherwise only when makeBackup is true.
  if (devtab) {
    DebugLog("WriteaFile: Start: File: " + file.string(), 0);
    if (fs::exists(file)) {
      DebugLog("WriteaFile: End: File existed, MadeOLD.", 0);
      MakeOLD(file.string());
    }
  } else {
    DebugLog("WriteaFile: Start: Writing file: " + file.string(), 7);
    if (makeBackup && fs::exists(file)) {
      DebugLog("WriteaFile: File existed, MadeOLD for backup.", 0);
      MakeOLD(file.string());
    }
  }
  // MakeOLD has removed the original once its copy succeeded, so WriteLines writes a new file.
  WriteLines(file, lines);
  DebugLog("WriteaFile: End ", 10);
}

std::optional<std::vector<std::string>> getaKeySet(const Path& file, std::string_view key, int n) {
  DebugLog("getaKeySet: Start: File: " + file.string(), 7);
  auto lines = Blank(file) ? std::nullopt : LinesOf(file);
  if (!lines) {
    DebugLog("getaKeySet: End: File didn't exist.", 0);
    return std::nullopt;
  }
  std::vector<std::string> set;
  for (std::string line : *lines) {
    if (Trim(line).empty() || IsCommentLine(line)) continue;
    Words words = Tokenize(line);
    // n counts words from 1; n below 1, or a line with fewer than n words, adds nothing, and the
    // first word must equal the key exactly, case included. With key "COLOR" and n 3, "COLOR red
    // 12" adds "12".
    if (n < 1 || static_cast<int>(words.size()) < n) continue;
    if (words[0] == key) set.push_back(words[n - 1]);
  }
  DebugLog("getaKeySet: End ", 10);
  return set;
}

void ReplaceLine(const Path& file, std::string_view tag, const std::string& newLine) {
  DebugLog("ReplaceLine: Start: Replacing tag: " + std::string(tag) + " with NewLine: " + newLine +
               " in file: " + file.string(),
           9);
  // getaFile drops comment and blank lines, so the rewritten file holds none of them; only the
  // first line containing the tag, ignoring case, is replaced.
  auto lines = getaFile(file);
  std::vector<std::string> out = lines ? *lines : std::vector<std::string>{};
  for (auto& line : out) {
    if (ContainsNoCase(line, tag)) {
      line = newLine;
      break;
    }
  }
  WriteaFile(out, file, false);
  DebugLog("ReplaceLine: End", 9);
}

// ---- files and folders ----

bool FileExists(const std::string& path, bool quiet) {
  bool exists = false;
  if (!Trim(path).empty()) {
    const std::string native = NativePath(path).string();
    // "*", "?" and "[" make the path a glob pattern, true when at least one path matches;
    // otherwise an error from fs::exists counts as missing.
    if (native.find_first_of("*?[") != std::string::npos) {
      glob_t g{};
      exists = glob(native.c_str(), 0, nullptr, &g) == 0 && g.gl_pathc > 0;
      globfree(&g);
    } else {
      std::error_code ec;
      exists = fs::exists(native, ec);
    }
  }
  if (!exists) {
    const std::string text = path + " not found.";
    DebugLog(text, 9);
    // Only a missing path with quiet false, a context and an operator shows a message; the log
    // line is written either way.
    if (!quiet && HasContext() && Ctx().platform.op)
      Ctx().platform.op->Message(text, Ctx().appTitle);
  } else {
    DebugLog(path + " found.", 10);
  }
  return exists;
}

std::string BackupName(const std::string& path) {
  // Only the file name's dots: a dot in a folder name must not send the backup elsewhere.
  const size_t sep = path.find_last_of("\\/");
  const size_t start = sep == std::string::npos ? 0 : sep + 1;
  // Every dot of the file name gains "OLD" before it: "C:\data.v2\setup.ini" gives
  // "C:\data.v2\setupOLD.ini" and "a.b.txt" gives "aOLD.bOLD.txt".
  return path.substr(0, start) + ReplaceAll(path.substr(start), ".", "OLD.");
}

void MakeOLD(const std::string& path) {
  DebugLog("MakeOLD: Start: " + path, 9);
  std::error_code ec;
  const fs::path file = NativePath(path);
  // Only a regular file is backed up; anything else, or a missing path, returns with nothing
  // changed. Owner write is added before the copy, with errors ignored.
  if (!fs::is_regular_file(file, ec)) return;
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
  if (!FCopy(path, BackupName(path))) return;  // keep the file when there is no backup of it
  fs::remove(file, ec);
  DebugLog("MakeOLD made OLD " + path, 9);
}

bool FCopy(const std::string& source, const std::string& destination) {
  // Identical strings count as copied without touching the disk; the comparison is made before
  // trimming.
  if (source == destination) return true;
  const std::string src = Trim(source);
  const std::string dst = Trim(destination);
  FlushDebugLog();  // a copy of the log (its backup at start-up) holds every line logged so far
  std::error_code ec;
  // An existing destination is overwritten; a failure is logged at level 0 with kErrr and returns
  // false rather than throwing.
  fs::copy_file(NativePath(src), NativePath(dst), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    const std::string text = Translate("An error occurred while attempting to copy file") + " " +
                             src + " " + Translate("to file") + " " + dst + "." + " " +
                             Translate("Please contact System Administrator") + "." + ErrorText(ec);
    DebugLog(text, 0, true, kErrr);
    return false;
  }
  DebugLog("FCopy Copied: " + src + " to:" + dst, 9);
  return true;
}

namespace {

// Windows wildcard match, ignoring case: "*" any run, "?" one character; "*.*" matches every
// name, with or without an extension.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Without this shortcut "*.*" would need a dot, and "README" would not match.
  if (pattern == "*.*") return true;
  // star holds the pattern position of the last "*" and mark the name position it has absorbed up
  // to; on a mismatch the star takes one more character and matching restarts after it. For
  // "*.txt" against "a.txt", "." fails at "a", the star absorbs "a", and the rest matches.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || std::toupper(static_cast<unsigned char>(pattern[p])) ==
                                  std::toupper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match an empty rest, so "abc*" matches "abc".
  return p == pattern.size();
}

}  // namespace

void DeleteFileIfExists(const std::string& path) {
  std::error_code ec;
  const fs::path file = NativePath(path);
  const std::string name = file.filename().string();
  // Wildcards count only in the file name, and "[" is not one here; a plain name removes only a
  // regular file, with errors ignored.
  if (name.find_first_of("*?") == std::string::npos) {
    if (fs::is_regular_file(file, ec)) fs::remove(file, ec);
    return;
  }
  // A bare pattern searches the current folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // Matches are collected first because removing entries while a directory_iterator runs leaves it
  // unspecified whether later entries are seen; an iteration error ends the search quietly.
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && WildcardMatch(name, it->path().filename().string()))
      matches.push_back(it->path());
  for (const auto& match : matches) {
    fs::remove(match, ec);
    if (ec) DebugLog("DeleteFileIfExists: " + match.string() + " " + ErrorText(ec), 0);
  }
}

void ChangePath(const std::string& path) {
  std::string native = path;
  // A drive-letter path such as "D:\work" is mapped through the platform's drives when a context
  // has them; a UNC path is only logged, and either way the path goes through NativePath.
  if (native.size() >= 2 && native[1] == ':' && HasContext() && Ctx().platform.drives) {
    native = Ctx().platform.drives->Map(path);
  } else if (path.rfind("\\\\", 0) == 0) {
    DebugLog(path + " is UNC.", 0);
  }
  std::error_code ec;
  fs::current_path(NativePath(native), ec);
  // A failure to change folder is logged with kErrr rather than thrown.
  if (ec) {
    DebugLog(Translate("An error occurred while trying to change path to: ") + path +
                 std::string(kCrLf) + ErrorText(ec),
             0, true, kErrr);
  }
}

}  // namespace zantrel
