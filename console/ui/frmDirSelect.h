#pragma once
// The directory chooser "Select Directory": a drive list, a folder list, OK and Cancel.
#include <QDialog>
#include <optional>
#include <string>

#include "console/CheckDirectories.h"
#include "console/DirSelectModel.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace zantrel {

class frmDirSelect : public QDialog {
  Q_OBJECT
 public:
  explicit frmDirSelect(DirSelectModel& model, QWidget* parent = nullptr);

  // The folder chosen with OK; nullopt after Cancel or while open.
  const std::optional<std::string>& Chosen() const { return chosen_; }

 private:
  void ShowFolder();
  void Drive1_Change(int index);
  void Dir1_DblClick(QListWidgetItem* item);
  void cmdOK_Click();
  void cmdCancel_Click();

  DirSelectModel& model_;
  QComboBox* Drive1_;
  QLabel* lblPath_;
  QListWidget* Dir1_;
  std::optional<std::string> chosen_;
};

// The chooser the console shows when an operator is at the screen.
class DialogDirectoryChooser : public DirectoryChooser {
 public:
  explicit DialogDirectoryChooser(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> ChooseDirectory(const std::string& caption,
                                             const std::string& startFolder) override;

 private:
  QWidget* parent_;
};

}  // namespace zantrel
