/*
 * Runs a modal folder chooser over a DirSelectModel: a drive combo box, the current path and a
 * list of entries. Each drive change, and each double-click or activation of an entry, goes to the
 * model first. ShowFolder then redraws all three widgets from the model, so the widgets keep no
 * state of their own. OK asks the model for the chosen folder, passing the highlighted entry if
 * there is one, and Cancel clears the result. DialogDirectoryChooser builds a model on the
 * context's drives for a single call, runs the dialog and returns its result.
 */
#include "console/ui/frmDirSelect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/Context.h"
#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel {

frmDirSelect::frmDirSelect(DirSelectModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("frmDirSelect");
  setWindowTitle(ToQString(Translate("Select Directory")));
  resize(520, 420);

  Drive1_ = new QComboBox(this);
  Drive1_->setObjectName("Drive1");
  // Drive names are read once. ShowFolder changes only which one is selected.
  for (const std::string& name : model_.DriveNames()) Drive1_->addItem(ToQString(name));
  lblPath_ = new QLabel(this);
  lblPath_->setObjectName("lblPath");
  Dir1_ = new QListWidget(this);
  Dir1_->setObjectName("Dir1");
  auto* ok = new QPushButton(ToQString(Translate("OK")), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(ToQString(Translate("Cancel")), this);
  cancel->setObjectName("cmdCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Drive1_);
  layout->addWidget(lblPath_);
  layout->addWidget(Dir1_, 1);
  layout->addLayout(buttons);

  connect(Drive1_, &QComboBox::currentIndexChanged, this, &frmDirSelect::Drive1_Change);
  connect(Dir1_, &QListWidget::itemDoubleClicked, this, &frmDirSelect::Dir1_DblClick);
  // Enter on an entry opens it the same way a double-click does.
  connect(Dir1_, &QListWidget::itemActivated, this, &frmDirSelect::Dir1_DblClick);
  connect(ok, &QPushButton::clicked, this, &frmDirSelect::cmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmDirSelect::cmdCancel_Click);
  ShowFolder();
}

void frmDirSelect::ShowFolder() {
  {
    // Blocking signals keeps this index change from reaching Drive1_Change. That handler would
    // select the drive again and call back into ShowFolder.
    const QSignalBlocker quiet(Drive1_);
    Drive1_->setCurrentIndex(model_.CurrentDrive());
  }
  lblPath_->setText(PathToQString(model_.Path()));
  Dir1_->clear();
  for (const std::string& entry : model_.Entries()) Dir1_->addItem(PathToQString(entry));
}

void frmDirSelect::Drive1_Change(int index) {
  model_.SelectDrive(index);
  ShowFolder();
}

void frmDirSelect::Dir1_DblClick(QListWidgetItem* item) {
  if (!item) return;
  model_.Open(PathFromQString(item->text()));
  ShowFolder();
}

void frmDirSelect::cmdOK_Click() {
  std::optional<std::string> highlighted;
  // An entry counts only if it is both current and selected. A current entry the user has
  // deselected leaves highlighted empty.
  if (QListWidgetItem* item = Dir1_->currentItem(); item && item->isSelected())
    highlighted = PathFromQString(item->text());
  chosen_ = model_.Chosen(highlighted);
  accept();
}

void frmDirSelect::cmdCancel_Click() {
  chosen_.reset();
  reject();
}

std::optional<std::string> DialogDirectoryChooser::ChooseDirectory(const std::string& caption,
                                                                   const std::string& startFolder) {
  DirSelectModel model(*Ctx().platform.drives, startFolder);
  frmDirSelect window(model, parent_);
  window.setWindowTitle(ToQString(caption));
  // Closing with the window's close box runs neither button handler, so Chosen stays as it
  // started, which is nullopt for this new dialog.
  window.exec();
  return window.Chosen();
}

}  // namespace zantrel
