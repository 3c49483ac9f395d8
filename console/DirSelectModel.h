#pragma once
// The directory chooser frmDirSelect as logic: a drive list and the folder list of one folder.
#include <optional>
#include <string>
#include <vector>

namespace zantrel {

class Drives;

class DirSelectModel {
 public:
  // Starts in the folder (or the root of the first drive when it is not there).
  DirSelectModel(Drives& drives, const std::string& startFolder);

  // The drives of the map, "c:" style, in letter order.
  const std::vector<std::string>& DriveNames() const { return driveNames_; }
  // Index into DriveNames of the current folder's drive; -1 when none holds it.
  int CurrentDrive() const;
  // Drive1_Change: the folder list moves to the drive's root.
  void SelectDrive(int index);

  const std::string& Path() const { return path_; }
  // ".." (except at the drive's root) and the subfolders, sorted regardless of case.
  std::vector<std::string> Entries() const;
  // Dir1 double-click: into the subfolder, or up for "..".
  void Open(const std::string& entry);
  // cmdOK: the highlighted subfolder when there is one, else the current folder.
  std::string Chosen(const std::optional<std::string>& highlighted) const;

 private:
  std::string Root() const;

  Drives& drives_;
  std::vector<std::string> driveNames_;
  std::string path_;
};

}  // namespace zantrel
