// The main window binds its widgets to the model: object names, the layout rules of the
// settings, the operator's choices reaching the handlers, the pop-up menu, the capture box.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "console/ui/frmMain.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"
#include "platform/qt/InstanceLock.h"
#include "platform/qt/QtSound.h"
#include "reports/AnalysisQueue.h"
#include "tests/console/LoadRun.h"
#include "workflow/BarCodeScan.h"
#include "workflow/ExitCommand.h"

using namespace zantrel;

namespace {

struct Window {
  // The window is built before Load and then shown at a fixed size. Processing events afterwards
  // settles visibility and layout before any checks run.
  explicit Window(const std::string& settings) : run(settings) {
    window = std::make_unique<frmMain>(run.model, run.zones, run.state, nullptr);
    EXPECT_TRUE(run.Load());
    window->resize(1100, 640);
    window->show();
    QApplication::processEvents();
  }
  template <class T>
  T* Find(const char* name) {
    // Finds a child widget or action by object name; the result is null when it is absent or of
    // another type.
    return window->findChild<T*>(name);
  }

  LoadRun run;
  std::unique_ptr<frmMain> window;
};

TEST(MainWindow, EveryControlCarriesItsNameAndThereIsNoMenuBar) {
  Window w("SingleZone = 0\nFixtureIsVisible = 1");
  // Zone controls carry array names from ArrayName, such as "comboBlade(2)".
  for (int n = 1; n <= kZones; ++n) {
    for (const char* name : {"cmbFixture", "comboBlade", "cmbOp", "cmb_zephsn"})
      EXPECT_NE(w.Find<QComboBox>(ArrayName(name, n).c_str()), nullptr) << name << n;
    for (const char* name : {"lblFix", "lblPart", "lblOp", "lbl_zephsn"})
      EXPECT_NE(w.Find<QLabel>(ArrayName(name, n).c_str()), nullptr) << name << n;
    auto* frame = w.Find<QGroupBox>(ArrayName("Frame1", n).c_str());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title().toStdString(), "Zone " + std::to_string(n));
  }
  for (const char* name : {"cmbRoute", "cmbSTAT1", "cmbSTAT2"})
    EXPECT_NE(w.Find<QComboBox>(name), nullptr) << name;
  EXPECT_EQ(w.Find<QPushButton>("cmdGo")->text(), "Measure");
  EXPECT_EQ(w.Find<QPushButton>("cmdExit")->text(), "Exit");
  EXPECT_EQ(w.Find<QLabel>("lblProbe")->text(), "Click to Qualify");
  EXPECT_EQ(w.Find<QLabel>("lblLogo")->text(), "Click Logo for Help");
  EXPECT_NE(w.Find<QLabel>("pBkgnd"), nullptr);
  EXPECT_NE(w.Find<QPlainTextEdit>("RichTextBox_BarCode"), nullptr);
  // Every model control whose name starts with "mnu" needs a matching QAction or QMenu.
  for (const Control* c : w.run.model.All()) {
    if (c->name.rfind("mnu", 0) != 0) continue;
    const bool found = w.Find<QAction>(c->name.c_str()) || w.Find<QMenu>(c->name.c_str());
    EXPECT_TRUE(found) << c->name;
  }
  EXPECT_EQ(w.window->findChild<QMenuBar*>(), nullptr);
}

TEST(MainWindow, ChoosingAPartRunsTheHandlerAndFillsTheOperations) {
  Window w("SingleZone = 0");
  auto* part = w.Find<QComboBox>("comboBlade(2)");
  // Only the Demo part was written, so the list holds one entry.
  ASSERT_EQ(part->count(), 1);
  part->setCurrentIndex(0);
  EXPECT_EQ(w.run.zoneState.Zone(2).PartNo, "Demo");
  auto* op = w.Find<QComboBox>("cmbOp(2)");
  EXPECT_EQ(op->count(), 1);
  EXPECT_EQ(op->currentText(), "Final Inspection");
  EXPECT_EQ(w.run.zoneState.Zone(2).Operation, "Final Inspection");
  // Choosing the entry that is already there runs the handler again (as a click on it would).
  QApplication::processEvents();
  // Clearing PartNo and then activating the same entry shows that the handler runs on activation,
  // not only when the index changes.
  w.run.zoneState.Zone(2).PartNo.clear();
  emit part->activated(0);
  EXPECT_EQ(w.run.zoneState.Zone(2).PartNo, "Demo");
  // A new choice runs it once.
  const auto fills = [&] {
    int count = 0;
    for (const auto& line : w.run.tp.LogLines())
      if (line.find("parseOP: End") != std::string::npos) ++count;
    return count;
  };
  w.run.tp.Write("blades/Demo2/Demo2.op", "operation Final");
  w.run.model.SetEntries(w.run.model.Zone(2).comboBlade, {"Demo", "Demo2"});
  const int before = fills();
  // Both the index change and the activation happen, yet the parse count must rise by only one.
  part->setCurrentIndex(1);
  emit part->activated(1);
  EXPECT_EQ(fills(), before + 1);
  EXPECT_EQ(w.run.zoneState.Zone(2).PartNo, "Demo2");
  // A model change shows at once.
  w.run.model.SetText(w.run.model.Zone(3).cmb_zephsn, "ZPH0001");
  EXPECT_EQ(w.Find<QComboBox>("cmb_zephsn(3)")->currentText(), "ZPH0001");
}

// An operator whose boxes let window events run while they are up, as a real box does.
struct WaitingOperator : ScriptedOperator {
  // Lets pending window events run before answering, as a modal box would.
  zantrel::Answer Box(const std::string& text, const std::string& title, Buttons buttons) override {
    QApplication::processEvents();
    return ScriptedOperator::Box(text, title, buttons);
  }
};

TEST(MainWindow, ChoosingAFixtureAsksOnceThoughTheQuestionLetsEventsRun) {
  Window w("SingleZone = 0\nFixtureIsVisible = 1");
  w.run.model.SetEntries(w.run.model.Zone(1).cmbFixture, {"Nest A", "Nest B"});
  QApplication::processEvents();
  WaitingOperator op;
  // Two answers are scripted but only one question is expected, so a repeated question would show
  // up in Questions().
  op.Answers({"No", "No"});
  Operator* before = Ctx().platform.op;
  // The handler asks through the context's operator, so it is swapped for the waiting one and
  // restored afterwards.
  Ctx().platform.op = &op;
  auto* fixture = w.Find<QComboBox>("cmbFixture(1)");
  // A click on a new entry: the change, then the activation.
  fixture->setCurrentIndex(1);
  emit fixture->activated(1);
  QApplication::processEvents();
  Ctx().platform.op = before;
  EXPECT_EQ(op.Questions(),
            std::vector<std::string>{"Do you want to execute the fixture alignment?"});
}

TEST(MainWindow, SingleZoneShowsOnlyZoneOneWithTheRouterField) {
  // Single zone with a custom frame label, SZ_Serial on and a router key label.
  Window w("SingleZone = 1\nSingleZoneLabel = Bench A\nSZ_Serial = 1\nKeyLabel = Router");
  EXPECT_TRUE(w.Find<QGroupBox>("Frame1(1)")->isVisible());
  EXPECT_EQ(w.Find<QGroupBox>("Frame1(1)")->title(), "Bench A");
  for (int n = 2; n <= kZones; ++n)
    EXPECT_FALSE(w.Find<QGroupBox>(ArrayName("Frame1", n).c_str())->isVisible());
  EXPECT_TRUE(w.Find<QComboBox>("cmbRoute")->isVisible());
  EXPECT_EQ(w.Find<QLabel>("lblRoute")->text(), "Router");
  EXPECT_FALSE(w.Find<QComboBox>("cmbSTAT1")->isVisible());
  // Enter in the router field presses Measure.
  int measures = 0;
  // The Measure handler is replaced with a counter.
  w.window->commands.cmdGo_Click = [&] { ++measures; };
  QTest::keyClick(w.Find<QComboBox>("cmbRoute")->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(measures, 1);
}

TEST(MainWindow, DisabledZonesHiddenFixturesAndScanFields) {
  Window w(
      "SingleZone = 0\n4ZoneQueueing = 1\nZone3_DISABLE = 1\nFixtureIsVisible = 0\n"
      "Zeph4ZoneBarCodeScan = 1");
  // The disabled zone stays visible, but its frame and lists are disabled.
  EXPECT_FALSE(w.Find<QGroupBox>("Frame1(3)")->isEnabled());
  EXPECT_TRUE(w.Find<QGroupBox>("Frame1(3)")->isVisible());
  EXPECT_FALSE(w.Find<QComboBox>("comboBlade(3)")->isEnabled());
  EXPECT_TRUE(w.Find<QComboBox>("comboBlade(2)")->isEnabled());
  for (int n = 1; n <= kZones; ++n) {
    EXPECT_FALSE(w.Find<QComboBox>(ArrayName("cmbFixture", n).c_str())->isVisible());
    EXPECT_FALSE(w.Find<QLabel>(ArrayName("lblFix", n).c_str())->isVisible());
    EXPECT_TRUE(w.Find<QComboBox>(ArrayName("cmb_zephsn", n).c_str())->isVisible());
    EXPECT_TRUE(w.Find<QLabel>(ArrayName("lbl_zephsn", n).c_str())->isVisible());
  }
  // With bar-code scanning on, the capture box starts with keyboard focus.
  EXPECT_EQ(QApplication::focusWidget(), w.Find<QPlainTextEdit>("RichTextBox_BarCode"));
}

TEST(MainWindow, ScannerTypingReachesTheScanHandler) {
  Window w("SingleZone = 0\nZeph4ZoneBarCodeScan = 1");
  OptionsSerialFields serials;
  BarCodeScan scan(w.run.model, &serials);
  // Installs the scan handler; typed text reaches it when Return is pressed.
  w.window->SetBarCode(&scan);
  auto* box = w.Find<QPlainTextEdit>("RichTextBox_BarCode");
  QTest::keyClicks(box, "zone2");
  EXPECT_FALSE(w.Find<QGroupBox>("Frame1(2)")->property("highlighted").toBool());
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(w.Find<QGroupBox>("Frame1(2)")->property("highlighted").toBool());
  EXPECT_TRUE(box->toPlainText().isEmpty());
  // After zone 2 is selected, this scan fills its serial with "ZPH12345" and its part with
  // "2032M", then clears the highlight.
  QTest::keyClicks(box, "ZPH12345AB");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w.Find<QComboBox>("cmb_zephsn(2)")->currentText(), "ZPH12345");
  EXPECT_EQ(w.Find<QComboBox>("comboBlade(2)")->currentText(), "2032M");
  EXPECT_FALSE(w.Find<QGroupBox>("Frame1(2)")->property("highlighted").toBool());
}

// Tab walks the zones as they stand, top to bottom and left to right, then Measure and Exit;
// a Tab in the scanner's capture box moves on instead of typing into the scan.
TEST(MainWindow, TabFollowsTheVisualOrder) {
  Window w("SingleZone = 0\nFixtureIsVisible = 1\nZeph4ZoneBarCodeScan = 1\n4ZoneQueueing = 1");
  std::vector<std::string> expected;
  for (int n = 1; n <= kZones; ++n)
    for (const char* name : {"cmbFixture", "comboBlade", "cmbOp", "cmb_zephsn"})
      expected.push_back(ArrayName(name, n));
  for (const char* name : {"RichTextBox_BarCode", "cmdGo", "cmdExit"}) expected.push_back(name);
  // Focus only moves in an active window, so the test waits for activation.
  w.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
  w.Find<QComboBox>("cmbFixture(1)")->setFocus();
  std::vector<std::string> walked;
  // Records the focus owner, then sends Tab, once per expected name.
  for (size_t i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // An editable list's field has the focus on behalf of its list.
    if (!focus->objectName().size() && focus->parentWidget()) focus = focus->parentWidget();
    walked.push_back(focus->objectName().toStdString());
    // The key goes to the widget that really has focus, which is the line edit for an editable
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(walked, expected);
  // The Tab in the capture box moved the focus instead of typing into the scan.
  EXPECT_EQ(w.Find<QPlainTextEdit>("RichTextBox_BarCode")->toPlainText(), "");
}

TEST(MainWindow, OperatorModeHidesProgrammingAndLanguageMenus) {
  Window w("Operator_Mode = 1");
  // Each menu is hidden through its menu action.
  EXPECT_FALSE(w.Find<QMenu>("mnuProg")->menuAction()->isVisible());
  EXPECT_FALSE(w.Find<QMenu>("mnuLang")->menuAction()->isVisible());
  EXPECT_TRUE(w.Find<QMenu>("mnuUtilities")->menuAction()->isVisible());
  EXPECT_TRUE(w.Find<QAction>("mnuSettings")->isVisible());  // TEST mode
}

TEST(MainWindow, RightClickOnAFrameOpensTheMenuWithCopy) {
  Window w("SingleZone = 0\n4ZoneQueueing = 1");
  QTest::mouseClick(w.Find<QGroupBox>("Frame1(3)"), Qt::RightButton);
  // The pop-up is one shared menu widget returned by the window.
  QMenu* menu = w.window->PopupMenuWidget();
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(w.Find<QAction>("mnuCopy")->text(), "Copy Zone 3 settings to all zones");
  // The zone of the right-clicked frame becomes the copy source.
  EXPECT_EQ(w.run.zoneState.CopySourceZone, 3);
  menu->hide();
  // Copy through the menu item fills the other zones.
  w.Find<QAction>("mnuCopy")->trigger();
  EXPECT_EQ(w.Find<QComboBox>("comboBlade(1)")->currentText(), "");
  // The background menu leaves Copy out while it is open.
  QTest::mouseClick(w.window->centralWidget(), Qt::RightButton, {}, QPoint(500, 400));
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(w.Find<QAction>("mnuCopy")->isVisible());
  menu->hide();
  // Processing events after the menu hides lets Copy become visible again.
  QApplication::processEvents();
  EXPECT_TRUE(w.Find<QAction>("mnuCopy")->isVisible());
}

TEST(MainWindow, QueueingOffAClickInAnotherZoneMakesItTheActiveOne) {
  Window w("SingleZone = 0\n4ZoneQueueing = 0");
  // With queueing off, zone 3 starts disabled.
  EXPECT_FALSE(w.Find<QComboBox>("comboBlade(3)")->isEnabled());
  // A click on a disabled list reaches its frame.
  QTest::mouseClick(w.Find<QComboBox>("comboBlade(3)"), Qt::LeftButton);
  EXPECT_EQ(w.run.zoneState.ActiveFrameZone, 3);
  EXPECT_TRUE(w.Find<QComboBox>("comboBlade(3)")->isEnabled());
  EXPECT_FALSE(w.Find<QComboBox>("comboBlade(1)")->isEnabled());
  // The previously active zone's labels are disabled along with its lists.
  EXPECT_FALSE(w.Find<QLabel>("lblOp(1)")->isEnabled());
}

TEST(MainWindow, ButtonsAndMenuItemsForwardToTheirCommands) {
  Window w("");
  std::vector<std::string> ran;
  w.window->commands.cmdGo_Click = [&] { ran.push_back("go"); };
  w.window->commands.mnuAssoc_Click = [&] { ran.push_back("assoc"); };
  w.window->commands.pBkgnd_Click = [&] { ran.push_back("probe"); };
  w.Find<QPushButton>("cmdGo")->click();
  w.Find<QAction>("mnuAssoc")->trigger();
  QTest::mouseClick(w.Find<QLabel>("lblProbe"), Qt::LeftButton);
  w.Find<QAction>("mnuReset")->trigger();  // not yet there: logged
  EXPECT_EQ(ran, (std::vector<std::string>{"go", "assoc", "probe"}));
  EXPECT_TRUE(w.run.tp.LogHas("mnuReset_Click: not available in this version."));

  AnalysisQueue pending;
  // ExitCommand runs over an empty pending queue; unloadWindows counts how often the windows are
  // unloaded.
  ExitCommand exit(w.run.state, pending, nullptr);
  int unloads = 0;
  exit.unloadWindows = [&] { ++unloads; };
  w.window->SetExit(&exit);
  // Exit from the menu must run the command exactly once.
  w.Find<QAction>("mnuExit")->trigger();
  EXPECT_TRUE(exit.Exited());
  EXPECT_EQ(unloads, 1);
}

TEST(MainWindow, LanguageMenuTranslatesAndChecks) {
  Window w("");
  // One tab-separated Lang.ini row: an empty first field, then French and its translation.
  w.run.tp.Write("Lang.ini", "\tFrench\tFrançais");
  LanguageTable table(w.run.tp.Folder());
  w.run.tp.context.language = &table;
  table.loadLanguage(1);
  w.window->SetLanguageTable(&table);
  w.window->CheckLanguage(7);
  EXPECT_TRUE(w.window->LanguageItem(1)->isChecked());
  // Triggering item 2 checks it and unchecks item 1.
  w.window->LanguageItem(2)->trigger();
  EXPECT_TRUE(w.window->LanguageItem(2)->isChecked());
  EXPECT_FALSE(w.window->LanguageItem(1)->isChecked());
  EXPECT_EQ(w.window->LanguageItem(2)->text().toStdString(), "Français");
  EXPECT_TRUE(w.run.tp.LogHas("frmMain: Repaint: mnuFrench"));
  // Captions without a translation are appended once and stay as they are.
  EXPECT_EQ(w.window->LanguageItem(4)->text(), "German");
  w.window->Repaint();
  // Repaint appends a NEW row for the untranslated German caption, with German in every column. A
  // count of exactly 1 shows that repaints do not add the row twice.
  auto lines = *ReadLines(w.run.tp.File("Lang.ini"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "NEW\tGerman\tGerman\tGerman\tGerman\tGerman"),
            1);
  // Back to English: captions come from the model, not from what is shown.
  w.window->LanguageItem(1)->trigger();
  EXPECT_EQ(w.window->LanguageItem(2)->text(), "French");
  // Clears the context's pointer to the table, which is a local that goes out of scope.
  w.run.tp.context.language = nullptr;
}

TEST(MainWindow, ScreenshotShowsTextInDejaVu) {
  Window w("SingleZone = 0");
  // A DejaVu family must be installed, or the test stops here.
  ASSERT_TRUE(QFontDatabase::families().join(",").contains("DejaVu"));
  auto* label = w.Find<QLabel>("lblProbe");
  EXPECT_TRUE(QFontInfo(label->font()).family().contains("DejaVu"));
  // The label's font has a glyph for Q.
  EXPECT_TRUE(QFontMetrics(label->font()).inFontUcs4('Q'));
  const QImage shot = w.window->grab().toImage();
  const QImage text = label->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The label's text draws dark pixels on its light background.
  int dark = 0;
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x)
      if (qGray(text.pixel(x, y)) < 100) ++dark;
  // More than 20 dark pixels shows that text was drawn.
  EXPECT_GT(dark, 20);
}

TEST(QtSound, PlaysAWaveFileOrStaysSilentWithoutAudio) {
  TestPlatform tp;
  // 0.1 s of silence, 8 kHz mono 8-bit.
  std::string wav = "RIFF";
  // Appends the value little-endian in the given number of bytes.
  const auto number = [&](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  // RIFF size: 36 header bytes after the size field plus 800 data bytes.
  number(36 + 800, 4);
  wav += "WAVEfmt ";
  // fmt fields: chunk size 16, PCM format 1, 1 channel, 8000 Hz, byte rate 8000, block align 1;
  // the next line gives 8 bits per sample.
  number(16, 4), number(1, 2), number(1, 2), number(8000, 4), number(8000, 4), number(1, 2);
  number(8, 2);
  wav += "data";
  number(800, 4);
  // 128 is the midpoint of unsigned 8-bit samples, so the data is silence; 800 samples at 8000 Hz
  // last 0.1 s.
  wav += std::string(800, static_cast<char>(128));
  WriteAll(tp.File("ReadZone.wav"), wav);
  QtSound sound;
  sound.Play(tp.File("ReadZone.wav").string());
  // Waits 200 ms, longer than the clip.
  QTest::qWait(200);
  sound.Stop();
  // Playing a missing file must return without throwing.
  sound.Play(tp.File("missing.wav").string());
  sound.Stop();
  // There is no assertion: the test passes if playing and stopping both return.
  SUCCEED();
}

TEST(InstanceLock, OneHolderAtATimeAndNoneAfterItEnds) {
  TestPlatform tp;
  // The process id in the name keeps separate test processes from sharing a lock.
  const std::string name = "zantrel-test-lock-" + std::to_string(getpid());
  {
    InstanceLock first(name);
    ASSERT_TRUE(first.TryLock());
    InstanceLock second(name);
    // A second lock with the same name fails while the first one holds it.
    EXPECT_FALSE(second.TryLock());
  }
  // The lock file stays behind, as after a crash; it holds nobody.
  InstanceLock third(name);
  EXPECT_TRUE(third.TryLock());
  // Removes the lock file that is left behind.
  std::remove(third.File().c_str());
}

}  // namespace
