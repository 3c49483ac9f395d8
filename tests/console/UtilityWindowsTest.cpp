// The directory chooser and the placeholder options window, offscreen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "console/ui/frmDirSelect.h"
#include "console/ui/frmOptions.h"
#include "platform/qt/QtText.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;
using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// Returns the list's row texts in row order, so a whole list can be compared with one QStringList,
// including the ".." row when it is shown.
QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class DirSelectWindow : public ::testing::Test {
 protected:
  // Makes a blade tree under "share", which becomes drive W, and a second tree under "Zantrel"
  // used as a starting folder. "fixtures" and "Fixtures" differ only in case, so the listings
  // below also check that folder names keep their case.
  DirSelectWindow() {
    share = tp.Folder() / "share";
    for (const char* folder :
         {"share/blades/A123", "share/fixtures", "Zantrel/blades", "Zantrel/Fixtures"})
      fs::create_directories(tp.Folder() / folder);
    // W is mapped to the "share" folder as a remote drive, so the model lists it as the second
    // drive, "w:".
    tp.drives.SetDrive('W', share.string(), DriveType::Remote);
  }
  TestPlatform tp;
  fs::path share;
};

TEST_F(DirSelectWindow, DrivesFoldersAndOK) {
  DirSelectModel model(tp.drives, (tp.Folder() / "Zantrel").string());
  frmDirSelect window(model);
  auto* drives = window.findChild<QComboBox*>("Drive1");
  auto* folders = window.findChild<QListWidget*>("Dir1");
  ASSERT_TRUE(drives && folders);
  EXPECT_EQ(drives->count(), 2);
  EXPECT_EQ(drives->itemText(0), "c:");
  EXPECT_EQ(drives->itemText(1), "w:");
  EXPECT_EQ(drives->currentIndex(), 0);
  // The model starts in Zantrel, below its drive's root, so the list begins with "..", followed by
  // the two folders made in the constructor.
  EXPECT_EQ(Items(folders), (QStringList{"..", "blades", "Fixtures"}));

  // Changing the drive moves the folder list to its root; a double click opens a folder.
  drives->setCurrentIndex(1);
  // At the root of W there is no ".." row, only the share's two top folders.
  EXPECT_EQ(Items(folders), (QStringList{"blades", "fixtures"}));
  // The signal is emitted directly, standing in for a mouse double click; row 0 is "blades"
  // because the root has no ".." row.
  emit folders->itemDoubleClicked(folders->item(0));
  EXPECT_EQ(window.findChild<QLabel*>("lblPath")->text(),
            PathToQString((share / "blades").string()));
  EXPECT_EQ(Items(folders), (QStringList{"..", "A123"}));

  window.show();
  // A screenshot is saved only when ZANTREL_SCREENSHOTS names a folder, and the window must be
  // shown first for grab() to paint it.
  if (const char* keep = std::getenv("ZANTREL_SCREENSHOTS"))
    window.grab().save(QString(keep) + "/frmDirSelect.png");

  // OK takes the current folder, or the highlighted one.
  window.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(window.Chosen(), (share / "blades").string());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // Row 0 is "..", so row 1 highlights A123, and OK then returns that subfolder instead of the
  // current one.
  folders->setCurrentRow(1);
  window.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(window.Chosen(), (share / "blades" / "A123").string());
}

TEST_F(DirSelectWindow, CancelChoosesNothingAndUpStopsAtTheRoot) {
  DirSelectModel model(tp.drives, "W:\\nowhere");
  // W:\nowhere does not exist, so the model starts at the root of the first drive, which here is
  // the platform's folder.
  EXPECT_EQ(model.Path(), tp.Folder().string());  // not there: the first drive's root
  model.SelectDrive(1);
  model.Open("fixtures");
  model.Open("..");
  // The first ".." goes from share/fixtures up to the share's root; the second leaves the path at
  // that root.
  model.Open("..");
  EXPECT_EQ(model.Path(), share.string());
  // Opening a folder that does not exist leaves the path unchanged.
  model.Open("missing");
  EXPECT_EQ(model.Path(), share.string());

  frmDirSelect window(model);
  window.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(window.Chosen());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(DirSelectWindow, TheDialogChooserShowsTheCaption) {
  DialogDirectoryChooser chooser;
  // ChooseDirectory blocks in the dialog's modal loop, so the check is queued with a zero-delay
  // timer that fires once that loop runs, and clicking OK there ends it.
  QTimer::singleShot(0, [] {
    auto* window = qobject_cast<frmDirSelect*>(QApplication::activeModalWidget());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Select the directory containing fixture programs.");
    window->findChild<QPushButton*>("cmdOK")->click();
  });
  const auto chosen = chooser.ChooseDirectory("Select the directory containing fixture programs.",
                                              (tp.Folder() / "Zantrel" / "Fixtures").string());
  EXPECT_EQ(chosen, (tp.Folder() / "Zantrel" / "Fixtures").string());
}

// Apply and OK each post one placeholder message; Apply keeps the window open, OK hides it. Cancel
// hides it without posting, so the count stays at 2.
TEST(OptionsWindow, PlaceholderButtons) {
  TestPlatform tp;
  frmOptions window;
  auto* tabs = window.findChild<QTabWidget*>();
  ASSERT_TRUE(tabs);
  QStringList names;
  for (int i = 0; i < tabs->count(); ++i) names << tabs->tabText(i);
  EXPECT_EQ(names, (QStringList{"Interface", "Network", "Report", "Statistics", "Misc", "Warnings",
                                "Debug", "Kormet"}));
  EXPECT_EQ(window.windowTitle(), "Options");
  window.show();
  if (const char* keep = std::getenv("ZANTREL_SCREENSHOTS"))
    window.grab().save(QString(keep) + "/frmOptions.png");
  window.findChild<QPushButton*>("cmdApply")->click();
  EXPECT_TRUE(window.isVisible());
  window.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Place code here to set options w/o closing dialog!",
                                            "Place code here to set options and close dialog!"));
  window.show();
  window.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(tp.op.Messages().size(), 2u);
}

}  // namespace
