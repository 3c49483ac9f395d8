/*
 * Tests for the frmShow report viewer: ShowModal puts a ViewerContents on screen and forwards the
 * Close and Print buttons to a ViewerCommands sink, while Bind only fills the window. The modal
 * tests queue their actions with zero-delay single-shot timers, which fire only once ShowModal is
 * running its event loop, so every check and click happens while the window is shown. The other
 * tests cover formatted RTF, the choice of a fixed-pitch font, opening a long report at its top,
 * and saving screenshots.
 */
#include "reports/ui/frmShow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/qt/TextDocument.h"

namespace zantrel {
namespace {

// Records each forwarded button in order, so a test compares the whole sequence; Print then Close
// gives {"print", "close"}.
struct Commands : ViewerCommands {
  void cmdClose_Click() override { calls.push_back("close"); }
  void cmdPrint_Click() override { calls.push_back("print"); }
  std::vector<std::string> calls;
};

// The content ends each line with CRLF, and the test below expects exactly three lines back, so
// the final line end adds no empty fourth line.
ViewerContents Sample() {
  ViewerContents c;
  c.caption = "/srv/cmm/blades/A123/A123_CMM2_240303140509.cmb";
  c.content =
      "PART A123   SERIAL SN-0001   OPERATION CMM2\r\n"
      "SECTION 1   CHORD     45.12345   45.10000    0.02345  |----+--*-|\r\n"
      "SECTION 1   MAX THK    3.20000    3.25000   -0.05000  |--*-+----| OUT\r\n";
  c.fontSize = 10;
  return c;
}

// Escape and the title bar's close button are the viewer's Close.
TEST(frmShowWindow, EscapeAndTheCloseBoxAreClose) {
  frmShow window;
  // One window serves both passes, so the second pass also shows that a closed viewer can be shown
  // again.
  for (const bool escape : {true, false}) {
    Commands commands;
    // The lambda runs only after ShowModal has started its loop, so the key or the close reaches a
    // window that is on screen.
    QTimer::singleShot(0, [&] {
      if (escape)
        QTest::keyClick(&window, Qt::Key_Escape);
      else
        window.close();
    });
    window.ShowModal(Sample(), commands);
    // Streaming the flag names the failing pass: 1 for Escape, 0 for the close box.
    EXPECT_EQ(commands.calls, std::vector<std::string>{"close"}) << escape;
    EXPECT_FALSE(window.IsVisible());
  }
}

TEST(frmShowWindow, ShowsTheFileUnderItsPathAndForwardsTheButtons) {
  frmShow window;
  EXPECT_EQ(window.windowTitle(), "Data");
  auto* text = window.findChild<QTextEdit*>("RichTextBox1");
  auto* close = window.findChild<QPushButton*>("cmdClose");
  auto* print = window.findChild<QPushButton*>("cmdPrint");
  // Stops the test here, because the dereferences below would crash on a missing child.
  ASSERT_TRUE(text && close && print);
  EXPECT_EQ(close->text(), "Close");
  EXPECT_EQ(print->text(), "Print");

  Commands commands;
  bool checked = false;
  // These checks run inside the modal loop; checked proves the lambda ran before ShowModal
  // returned.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.windowTitle(), "/srv/cmm/blades/A123/A123_CMM2_240303140509.cmb");
    EXPECT_EQ(text->toPlainText().split('\n').size(), 3);
    EXPECT_TRUE(text->toPlainText().startsWith("PART A123   SERIAL SN-0001"));
    EXPECT_EQ(text->font().pointSize(), 10);
    print->click();
    close->click();
    checked = true;
  });
  window.ShowModal(Sample(), commands);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(window.IsVisible());
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"print", "close"}));
}

// The analysis monitor's timer may show the next report from inside the loop of the one the
// operator has just closed, before that loop has returned: the next one is on screen too.
TEST(frmShowWindow, AReportShownFromInsideAClosedOnesLoopIsOnScreenUntilClosed) {
  frmShow window;
  auto* close = window.findChild<QPushButton*>("cmdClose");
  Commands first, second;
  bool secondShown = false;
  // Runs inside the first loop: after the Close click, a second ShowModal starts before the first
  // call has returned.
  QTimer::singleShot(0, [&] {
    close->click();  // the first is closed, its loop not yet returned
    ViewerContents next = Sample();
    next.caption = "/srv/cmm/blades/A123/next.cmb";
    // Queued from inside the nested call, so it fires in the second loop and closes that report.
    QTimer::singleShot(0, [&] {
      secondShown = window.IsVisible() && window.windowTitle() == "/srv/cmm/blades/A123/next.cmb";
      close->click();
    });
    window.ShowModal(next, second);
  });
  window.ShowModal(Sample(), first);
  EXPECT_TRUE(secondShown);
  EXPECT_FALSE(window.IsVisible());
  // Each sink receives only its own Close, so the nested call must not hand its commands to the
  // outer one.
  EXPECT_EQ(first.calls, std::vector<std::string>{"close"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"close"});
}

TEST(frmShowWindow, RichTextIsShownFormatted) {
  frmShow window;
  ViewerContents c;
  c.rich = true;
  c.content =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20 {\\b Dimension "
      "report}\\par A123\\tab 12.5\\par}";
  // The RTF size \fs20 counts half-points, so the text is expected at 10 pt; position 1 lies
  // inside the bold "Dimension".
  window.Bind(c);
  auto* text = window.findChild<QTextEdit*>("RichTextBox1");
  EXPECT_EQ(text->toPlainText(), "Dimension report\nA123\t12.5");
  QTextCursor cursor(text->document());
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 10.0);
  window.resize(420, 160);
  window.show();
  const auto folder = std::filesystem::path(ZANTREL_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / "frmShow-rtf.png").string())));
}

TEST(frmShowWindow, Screenshot) {
  frmShow window;
  window.Bind(Sample());
  window.resize(760, 240);
  window.show();
  auto* text = window.findChild<QTextEdit*>("RichTextBox1");
  // Offscreen text needs real glyphs; without fonts Qt would draw empty boxes.
  const QFontMetrics metrics(text->font());
  // Each glyph is checked on its own, and the message names the family that lacked it.
  for (char c : std::string("A1|-*"))
    EXPECT_TRUE(metrics.inFont(QChar(c)))
        << c << " in " << QFontInfo(text->font()).family().toStdString();
  EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
  const auto folder = std::filesystem::path(ZANTREL_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / "frmShow.png").string())));
}

// The settings' font counts when it is an installed fixed-pitch family; a proportional or
// missing one gives way to the fixed-pitch font, so deviation bars still line up.
TEST(frmShowWindow, TheFontIsAlwaysAnInstalledFixedPitchOne) {
  const QFont chosen = ReportFont("DejaVu Sans Mono", 12);
  EXPECT_EQ(chosen.family(), "DejaVu Sans Mono");
  EXPECT_EQ(chosen.pointSize(), 12);
  // These cover a proportional family, an unknown name, a possibly uninstalled one and an empty
  // name; a size of 0 yields 10 points in each case.
  for (const char* name : {"DejaVu Sans", "No Such Font", "Courier New", ""}) {
    const QFont font = ReportFont(name, 0);
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << name << " gave " << font.family().toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << name;
    EXPECT_EQ(font.pointSize(), 10);
  }
}

TEST(frmShowWindow, ALongReportOpensAtItsTop) {
  frmShow window;
  ViewerContents c;
  // Two hundred lines overflow a 300-pixel window, so the scroll bar gets a range greater than 0.
  for (int i = 1; i <= 200; ++i) c.content += "LINE " + std::to_string(i) + "\r\n";
  window.Bind(c);
  window.resize(600, 300);
  window.show();
  // Lets the layout settle so the scroll bar's range and value are final before they are read.
  QApplication::processEvents();
  auto* text = window.findChild<QTextEdit*>("RichTextBox1");
  EXPECT_EQ(text->textCursor().position(), 0);
  EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(text->verticalScrollBar()->value(), 0);
}

// The combined report of the demo's measurement road in the viewer, as the operator sees it;
// scripts/screenshots leaves the report (road.cmb) in ZANTREL_SCREENSHOT_DIR.
TEST(frmShowWindow, ScreenshotOfACombinedReport) {
  const char* dir = std::getenv("ZANTREL_SCREENSHOT_DIR");
  // Without the variable the test is skipped, not failed.
  if (!dir) GTEST_SKIP() << "made by scripts/screenshots";
  const std::filesystem::path cmb = std::filesystem::path(dir) / "road.cmb";
  std::ifstream in(cmb, std::ios::binary);
  ASSERT_TRUE(in) << cmb;
  ViewerContents c;
  c.caption = cmb.string();
  // Read in binary mode and in full, so the bytes reach Bind unchanged, CRs included.
  c.content.assign(std::istreambuf_iterator<char>(in), {});
  c.fontName = "Courier New";
  c.fontSize = 10;
  frmShow window;
  window.Bind(c);
  window.resize(900, 650);
  window.show();
  auto* text = window.findChild<QTextEdit*>("RichTextBox1");
  EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
  // The report's widest lines fit the window without scrolling sideways.
  EXPECT_LE(text->document()->idealWidth(), text->viewport()->width() + 1);
  EXPECT_TRUE(window.grab().save(QString::fromLocal8Bit(dir) + "/frmShow-cmb.png"));
}

}  // namespace
}  // namespace zantrel
