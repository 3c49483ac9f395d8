/*
 * Tests the splash window built by frmSplash against a TestPlatform, reading its labels and
 * buttons by object name and checking the platform's log, shell and operator fakes. Each test
 * makes its own TestPlatform, so files, log lines and recorded calls never carry over between
 * tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "console/ui/frmSplash.h"
#include "platform/testing/TestPlatform.h"

using namespace zantrel;

namespace {

// Writes a solid red width-by-height RGB32 image to logo.bmp in the platform folder and returns
// its path. Qt picks the file format from the .bmp suffix.
std::string Logo(TestPlatform& tp, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  const auto file = tp.File("logo.bmp").string();
  image.save(QString::fromStdString(file));
  return file;
}

TEST(SplashWindow, ShowsProductVersionAndScaledLogo) {
  TestPlatform tp;
  frmSplash splash("Zantrel", Logo(tp, 100, 50), tp.File("help.chm").string());
  splash.ShowSplash();
  splash.Show("Initializing Zantrel...");
  EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Zantrel");
  EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "Version 1.0.0");
  EXPECT_EQ(splash.findChild<QLabel*>("lblStatus")->text(), "Initializing Zantrel...");
  EXPECT_FALSE(splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());
  EXPECT_TRUE(tp.LogHas("Logo is: " + tp.File("logo.bmp").string()));
  // The 100-by-50 logo is wider than tall, so the fit logs the Short shape.
  EXPECT_TRUE(tp.LogHas("Picture is Short"));
}

TEST(SplashWindow, MissingLogoShowsNoPicture) {
  TestPlatform tp;
  // none.bmp is never written, so the window gets a path to a missing file: the label holds no
  // pixmap and no shape line is logged.
  frmSplash splash("Zantrel", tp.File("none.bmp").string(), "");
  EXPECT_TRUE(splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());
  EXPECT_FALSE(tp.LogHas("Picture is"));
}

TEST(SplashWindow, ClosedByClickOrKey) {
  TestPlatform tp;
  frmSplash splash("Zantrel", "", "");
  splash.ShowSplash();
  QTest::mouseClick(&splash, Qt::LeftButton);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_TRUE(tp.LogHas("frmSplash: Unloaded."));
  splash.ShowSplash();
  QTest::keyClick(&splash, Qt::Key_Space);
  EXPECT_FALSE(splash.isVisible());
}

TEST(SplashWindow, HelpAndSystemInfoAsAboutWindow) {
  TestPlatform tp;
  frmSplash splash("Zantrel", "", tp.File("help.chm").string());
  auto* help = splash.findChild<QPushButton*>("cmdHelp");
  // The help button starts disabled and can only be clicked after EnableButtons(true).
  EXPECT_FALSE(help->isEnabled());
  splash.EnableButtons(true);
  help->click();
  ASSERT_EQ(tp.shell.calls.size(), 1u);
  EXPECT_EQ(tp.shell.calls[0].verb, "Open");
  EXPECT_EQ(tp.shell.calls[0].file, tp.File("help.chm").string());
  // System information is not opened through the shell; the operator fake records one message
  // instead.
  splash.findChild<QPushButton*>("cmdSysInfo")->click();
  EXPECT_EQ(tp.op.Messages(),
            (std::vector<std::string>{"System Information Is Unavailable At This Time"}));
}

}  // namespace
