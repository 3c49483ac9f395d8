/*
 * Tests QtOperator against real Qt dialogs: filter conversion, byte-to-QString conversion, message
 * boxes, input dialogs and the busy pointer. Box, YesNo and Input run a modal dialog and return
 * only when it closes. So each test first queues an action with WhenModal, which polls the event
 * loop until a modal widget is active and then clicks, accepts or rejects it. The call under test
 * then returns that answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/QtOperator.h"
#include "platform/qt/QtText.h"
#include "platform/testing/TestPlatform.h"

namespace zantrel {
namespace {

// Retries every 10 ms until a modal widget is active. Each timer lambda captures its own copy of
// act, which keeps act alive until that poll runs.
void PollModal(const std::function<void(QWidget*)>& act) {
  if (QWidget* modal = QApplication::activeModalWidget())
    act(modal);
  else
    QTimer::singleShot(10, [act] { PollModal(act); });
}

// Acts on the modal dialog once it is up. Each poll holds only the action: a poll that held
// itself would never be freed.
void WhenModal(std::function<void(QWidget*)> act) {
  // A zero delay defers the first poll until an event loop runs, which is the modal dialog's own
  // loop inside the call that follows WhenModal.
  QTimer::singleShot(0, [act] { PollModal(act); });
}

// Windows filters are description|pattern pairs. Each pair becomes "description (patterns)", with
// ; between patterns turned into spaces and pairs joined by ;;, and *.* becomes *. A parenthesized
// pattern already in the description is replaced by the given one, so *.pts becomes *.PTS. A bare
// pattern or an empty string passes through unchanged.
TEST(QtOperatorFilter, WindowsFilterBecomesQtFilter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Text (*.txt)|*.txt", "Text (*.txt)"},
      {"Text (*.txt)|*.txt|All (*.*)|*.*", "Text (*.txt);;All (*)"},
      {"Nominal files|*.nom;*.ua", "Nominal files (*.nom *.ua)"},
      {"Points (*.pts)|*.PTS", "Points (*.PTS)"},
      {"*.rpt", "*.rpt"},
      {"", ""},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(QtOperator::ConvertFilter(in).toStdString(), out) << in;
}

// Valid UTF-8 bytes pass through unchanged, and bytes that are not valid UTF-8 are read as
// Windows-1252 instead of being rejected. FromQString gives UTF-8 bytes back.
TEST(QtOperatorText, BytesAreShownAsUtf8OrWindows1252) {
  EXPECT_EQ(ToQString("R\xc3\xa9glage"), QString::fromUtf8("R\xc3\xa9glage"));
  EXPECT_EQ(ToQString("R\xe9glage \x80"), QString::fromUtf8("R\xc3\xa9glage \xe2\x82\xac"));
  EXPECT_EQ(FromQString(QString::fromUtf8("\xc3\xa9")), "\xc3\xa9");
}

TEST(QtOperatorBoxes, BoxShowsTextAndTitleAndReturnsTheButton) {
  TestPlatform tp;
  // Box falls back to this application title when it is given an empty title, as the first Box
  // call shows.
  tp.context.appTitle = "Zantrel 1.0";
  QtOperator op;
  QString title, text;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::No)->click();
  });
  // The queued action records the title and text while the box is still open, then clicks No.
  EXPECT_EQ(op.Box("Create a new settings file?", "", Buttons::YesNo), Answer::No);
  EXPECT_EQ(title, "Zantrel 1.0");
  EXPECT_EQ(text, "Create a new settings file?");

  WhenModal([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->reject(); });
  // Rejecting the box, as closing it would, answers Cancel for an OK/Cancel box.
  EXPECT_EQ(op.Box("Go on?", "Question", Buttons::OkCancel), Answer::Cancel);
  WhenModal(
      [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
  EXPECT_TRUE(op.YesNo("Sure?", "Question"));
}

// Enter takes the preselected button: No for a question whose Yes cannot be undone.
TEST(QtOperatorBoxes, EnterOnAQuestionThatDefaultsToNoAnswersNo) {
  TestPlatform tp;
  QtOperator op;
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    QTest::keyClick(box, Qt::Key_Return);
  });
  // The third argument makes No the default button, so Return answers No.
  EXPECT_FALSE(op.YesNo("Quit?", "Exit?", true));
}

TEST(QtOperatorBoxes, InputReturnsTheTextOrNothing) {
  TestPlatform tp;
  QtOperator op;
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    dialog->setTextValue("S/N 1234");
    dialog->accept();
  });
  // value_or("?") makes an empty optional fail the comparison visibly instead of throwing.
  EXPECT_EQ(op.Input("Serial number", "Zone 1", "").value_or("?"), "S/N 1234");
  // An untouched default keeps its bytes, whatever they were.
  WhenModal([](QWidget* modal) { qobject_cast<QInputDialog*>(modal)->accept(); });
  // The default text is given as bytes that are not valid UTF-8. Accepting without an edit must
  // return exactly those bytes.
  EXPECT_EQ(op.Input("Lot", "Zone 1", "Lot \xe9").value_or("?"), "Lot \xe9");
  WhenModal([](QWidget* modal) { qobject_cast<QInputDialog*>(modal)->reject(); });
  // A rejected dialog yields an empty optional.
  EXPECT_FALSE(op.Input("Lot", "Zone 1", "x"));
}

TEST(QtOperatorBoxes, BusyPointerIsNotNested) {
  QtOperator op;
  // Two calls with true still leave a single override cursor.
  op.SetBusy(true);
  op.SetBusy(true);
  ASSERT_TRUE(QApplication::overrideCursor());
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  op.SetBusy(false);
  EXPECT_FALSE(QApplication::overrideCursor());
  // An extra false call when nothing is set must not fail or change anything.
  op.SetBusy(false);
  EXPECT_FALSE(QApplication::overrideCursor());
}

}  // namespace
}  // namespace zantrel
