/*
 * Holds the navigation state of a folder chooser. The drive list is built once from the drive
 * types of letters A to Z, and path_ is the current folder, always kept in the form Clean
 * produces. SelectDrive and Open move path_, Entries lists what can be opened from it, and Chosen
 * gives the final result. Root is worked out from path_'s drive letter through the drive map, or
 * is "/" when the path has no letter.
 */
#include "console/DirSelectModel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "foundation/StringM.h"
#include "platform/Drives.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

std::string Clean(const std::string& folder) {
  std::string path = fs::path(folder).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // Any error counts as not being a folder.
  return fs::is_directory(path, error);
}

}  // namespace

DirSelectModel::DirSelectModel(Drives& drives, const std::string& startFolder) : drives_(drives) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (drives_.Type(letter) != DriveType::None)
      driveNames_.push_back(std::string(1, static_cast<char>(std::tolower(letter))) + ":");
  }
  // If the start folder is not there, the chooser starts at the first drive's root. With no drives
  // at all, path_ stays empty.
  if (IsFolder(startFolder)) {
    path_ = Clean(startFolder);
  } else if (!driveNames_.empty()) {
    SelectDrive(0);
  }
}

int DirSelectModel::CurrentDrive() const {
  const char letter = drives_.LetterOf(path_);
  for (size_t i = 0; i < driveNames_.size(); ++i) {
    // The letter from LetterOf is compared against the upper-cased first character of each name.
    if (std::toupper(static_cast<unsigned char>(driveNames_[i][0])) == letter)
      return static_cast<int>(i);
  }
  return -1;
}

void DirSelectModel::SelectDrive(int index) {
  // An out-of-range index, such as -1 from CurrentDrive, is ignored.
  if (index < 0 || index >= static_cast<int>(driveNames_.size())) return;
  path_ = Clean(drives_.Map(driveNames_[index] + "\\"));
}

std::string DirSelectModel::Root() const {
  const char letter = drives_.LetterOf(path_);
  return letter == 0 ? "/" : Clean(drives_.Map(std::string(1, letter) + ":\\"));
}

std::vector<std::string> DirSelectModel::Entries() const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->is_directory(kind)) names.push_back(it->path().filename().string());
  }
  // Names are ordered ignoring case, with ties broken by exact comparison. For example, "b", "B",
  // "a" sorts to "a", "B", "b".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UCase(a), ub = UCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  // ".." is left out only at the drive root or at "/".
  if (path_ != Root() && path_ != "/") names.insert(names.begin(), "..");
  return names;
}

void DirSelectModel::Open(const std::string& entry) {
  if (entry == "..") {
    // Going up never passes the drive's root.
    if (path_ != Root()) path_ = Clean(fs::path(path_).parent_path().string());
    return;
  }
  const std::string next = Clean((fs::path(path_) / entry).string());
  // A name that is not a folder leaves path_ unchanged.
  if (IsFolder(next)) path_ = next;
}

std::string DirSelectModel::Chosen(const std::optional<std::string>& highlighted) const {
  // No highlight, an empty one, "..", or a name that is not a folder all give the current folder.
  if (!highlighted || highlighted->empty() || *highlighted == "..") return path_;
  const std::string folder = Clean((fs::path(path_) / *highlighted).string());
  return IsFolder(folder) ? folder : path_;
}

}  // namespace zantrel
