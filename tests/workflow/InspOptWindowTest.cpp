// The inspection options window, frmMBR and frmCustSections bind to their models.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "OptionsTest.h"
#include "bladefiles/ui/frmCustSections.h"
#include "workflow/FeatureColumns.h"
#include "workflow/ui/frmInspOpt.h"
#include "workflow/ui/frmMBR.h"

namespace zantrel {
namespace {

// Adds two things to the options fixture: a main-window Measure over two demo parts that fills the
// model before a window is built, and a lookup of widgets by object name.
class OptionsWindow : public OptionsTest {
 protected:
  // Demo goes in zone 1 and DemoUA in zone 2, with QUENBY nominals, feature selection on and every
  // feature ticked. The caller's extra settings lines are appended last.
  void MeasureTwoZones(const std::string& settings) {
    InstallDemo();
    Settings("NOM_MODE = QUENBY\nFEATURE_SEL = ON\nFEATURE_CHECKALL = ON\n" + settings);
    Choose(1, "Demo");
    Choose(2, "DemoUA");
    go.cmdGo_Click();
  }
  // Object names are the control name followed by the zone or column in brackets, such as
  // "chkFeat3(2)". A missing widget records a failure and returns null, so callers that go on to
  // use the result ASSERT it first.
  template <class W>
  W* Find(QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

// Clicking a box writes straight to the model. chkFeat3(2) starts unticked, while chkFeat1(2)
// starts ticked because FEATURE_CHECKALL is on, so clicking it unticks it.
TEST_F(OptionsWindow, TickingABoxChangesTheModel) {
  MeasureTwoZones("");
  frmInspOpt window(model, handlers);
  ASSERT_TRUE(window.isVisible());
  QCheckBox* box = Find<QCheckBox>(window, "chkFeat3(2)");
  ASSERT_TRUE(box);
  model.Feature(2, 3).enabled = true;  // MAXTHK is zone 1's only; let the operator at it
  // The window reads model edits only on Changed(); without this call the box would still be
  // disabled.
  model.Changed();
  ASSERT_TRUE(box->isEnabled());
  ASSERT_FALSE(box->isChecked());
  box->click();
  EXPECT_TRUE(model.Feature(2, 3).checked);
  QCheckBox* first = Find<QCheckBox>(window, "chkFeat1(2)");
  first->click();
  EXPECT_FALSE(model.Feature(2, 1).checked);
}

// Edits made to the model, for a feature box, the counter, the print choice and the serial, reach
// the widgets at the next Changed().
TEST_F(OptionsWindow, ModelChangesShow) {
  MeasureTwoZones("");
  frmInspOpt window(model, handlers);
  EXPECT_EQ(Find<QLabel>(window, "lbl(1)")->text(), "LE Thickness 0.030");
  EXPECT_EQ(Find<QLabel>(window, "lblSet(2)")->text(), "Part: DemoUA F: QUENBY2 Op: Final");
  model.Feature(1, 2).checked = false;
  model.Zone(1).txtPcnt.text = "42";
  model.Zone(2).print = PrintChoice::optPrintOOT;
  model.cmbSN[1].text = "SN-7";
  model.Changed();
  EXPECT_FALSE(Find<QCheckBox>(window, "chkFeat2(1)")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(window, "txtPcnt(1)")->text(), "42");
  EXPECT_TRUE(Find<QRadioButton>(window, "optPrintOOT(2)")->isChecked());
  EXPECT_EQ(Find<QComboBox>(window, "cmbSN(1)")->currentText(), "SN-7");
}

// Zone 3 has no part, so every control in its column exists but is hidden, while zone 2's column
// shows.
TEST_F(OptionsWindow, ZoneWithoutPartHasNoVisibleColumn) {
  MeasureTwoZones("");
  frmInspOpt window(model, handlers);
  for (const char* name : {"chkFeat1(3)", "lblz(3)", "lblSet(3)", "cmbSN(3)", "txtPcnt(3)",
                           "framSec(3)", "framRpt(3)", "cmdMBR(3)", "chkPlot(3)"}) {
    QWidget* widget = Find<QWidget>(window, name);
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->isVisible()) << name;
  }
  for (const char* name : {"chkFeat1(2)", "lblz(2)", "cmbSN(2)", "framRpt(2)"})
    EXPECT_TRUE(Find<QWidget>(window, name)->isVisible()) << name;
}

// PLOT_SEL = OFF keeps the auto-plot box in view but greyed, and leaves the database box usable.
TEST_F(OptionsWindow, PlotSelOffLeavesAutoPlotVisibleAndDisabled) {
  MeasureTwoZones("PLOT_SEL = OFF\n");
  frmInspOpt window(model, handlers);
  QCheckBox* plot = Find<QCheckBox>(window, "chkPlot(1)");
  EXPECT_TRUE(plot->isVisible());
  EXPECT_FALSE(plot->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>(window, "chkSaveDP(1)")->isEnabled());
}

// Valid text reaches the model as it is typed. Refused text changes nothing and raises no message
// until Return, when the box goes back to 7 and one message appears. Clearing tp.op between
// entries lets each entry expect a single message.
TEST_F(OptionsWindow, TypedCountersAndLotSizeAreCheckedWhenDone) {
  MeasureTwoZones("");
  // Makes the lot fields part of the window so they can be found and typed into.
  model.framLot.visible = true;
  frmInspOpt window(model, handlers);
  QLineEdit* counter = Find<QLineEdit>(window, "txtPcnt(2)");
  counter->selectAll();
  QTest::keyClicks(counter, "7");
  QTest::keyClick(counter, Qt::Key_Return);
  EXPECT_EQ(model.Zone(2).txtPcnt.text, "7");
  // A refused entry shows the count it had before the operator typed.
  for (const char* typed : {"abc", "-2"}) {
    counter->selectAll();
    QTest::keyClicks(counter, typed);
    EXPECT_EQ(model.Zone(2).txtPcnt.text, "7");
    EXPECT_TRUE(Messages().empty());  // typing alone says nothing
    QTest::keyClick(counter, Qt::Key_Return);
    EXPECT_EQ(counter->text(), "7") << typed;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Incorrect Part Count Entered."});
    tp.op.Clear();
  }

  QLineEdit* lotSize = Find<QLineEdit>(window, "txtLotSize");
  lotSize->selectAll();
  QTest::keyClicks(lotSize, "250");
  QTest::keyClick(lotSize, Qt::Key_Return);
  // 250 falls in the 201 to 500 band, so the sample size is 25 and the current count starts again
  // at 1.
  EXPECT_EQ(Find<QLineEdit>(window, "txtLot2")->text(), "25");
  EXPECT_EQ(Find<QLineEdit>(window, "txtLot1")->text(), "1");
}

// Typing a serial updates the model at once. Return presses Measure (count 1) and the button
// presses it again (count 2). Option3 selects exactly sections A-A and E-E, and Exit hides the
// window.
TEST_F(OptionsWindow, ButtonsReachTheHandlers) {
  MeasureTwoZones("");
  frmInspOpt window(model, handlers);
  QComboBox* serial = Find<QComboBox>(window, "cmbSN(1)");
  QTest::keyClicks(serial, "SN-1");
  EXPECT_EQ(model.cmbSN[1].text, "SN-1");
  QTest::keyClick(serial, Qt::Key_Return);
  EXPECT_EQ(measurePresses, 1);
  Find<QPushButton>(window, "cmdMeasure")->click();
  EXPECT_EQ(measurePresses, 2);
  Find<QRadioButton>(window, "optPrintOff(2)")->click();
  EXPECT_EQ(model.Zone(2).print, PrintChoice::optPrintOff);
  Find<QRadioButton>(window, "Option3(1)")->click();
  EXPECT_EQ(model.Zone(1).section, SectionChoice::Option3);
  EXPECT_TRUE(zones.Zone(1).IsSectionSelected("A-A"));
  EXPECT_TRUE(zones.Zone(1).IsSectionSelected("E-E"));
  EXPECT_EQ(zones.Zone(1).SelectedCount(), 2);
  Find<QPushButton>(window, "cmdExit")->click();
  EXPECT_FALSE(window.isVisible());
}

// What hands meet: the focus where the next serial goes, Escape and the close box as Exit,
// Tab across the zones, and buttons that show a run is going.
TEST_F(OptionsWindow, KeyboardFocusEscapeCloseAndTabOrder) {
  MeasureTwoZones("");
  model.cmbSN[1].text = "SN-OLD";
  // The window is built hidden and then shown through the model, so the steps that run when it
  // appears are exercised: serial 1 takes the focus with its old text selected.
  model.shown = false;
  frmInspOpt window(model, handlers);
  model.shown = true;
  model.Changed();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QComboBox* serial1 = Find<QComboBox>(window, "cmbSN(1)");
  ASSERT_TRUE(serial1->hasFocus());
  EXPECT_EQ(serial1->lineEdit()->selectedText(), "SN-OLD");
  QTest::keyClicks(serial1->lineEdit(), "SN-NEW");  // typing replaces the previous serial
  EXPECT_EQ(model.cmbSN[1].text, "SN-NEW");

  QTest::keyClick(serial1->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QComboBox>(window, "cmbSN(2)"));
  // Measure pressed again while the window is up: back to the first serial.
  model.bringToFront = true;
  model.Changed();
  EXPECT_TRUE(serial1->hasFocus());
  EXPECT_FALSE(model.bringToFront);
  // A message names a field: the focus goes there, its text selected.
  model.txtLotNo.visible = true;
  model.framLot.visible = true;
  model.Changed();
  // Focus reports whether the named control could take the focus, and selects the control's text.
  EXPECT_TRUE(window.Focus(model.cmbSN[1]));
  EXPECT_TRUE(serial1->hasFocus());
  EXPECT_EQ(serial1->lineEdit()->selectedText(), "SN-NEW");

  int exits = 0;
  // This Exit hides the window through the model, so the test can see that Escape and the close
  // box both reach it.
  handlers.cmdExit = [&] {
    ++exits;
    model.shown = false;
    model.Changed();
  };
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(window.isVisible());
  model.shown = true;
  model.Changed();
  // The close request is refused, so close() returns false and the request goes to Exit instead,
  // which hides the window.
  EXPECT_FALSE(window.close());  // the close box: Exit hides the window, nothing is destroyed
  EXPECT_EQ(exits, 2);
  EXPECT_FALSE(window.isVisible());

  // During the run the buttons are not available; a close request does nothing.
  model.shown = true;
  model.Changed();
  bool buttonsOff = false;
  // Records whether both buttons are disabled mid-run and tries to close the window from inside
  // the run. Returning false means the run did not complete, so no Exit follows and exits stays at
  // 2.
  handlers.cmdMeasure = [&] {
    buttonsOff = !Find<QPushButton>(window, "cmdMeasure")->isEnabled() &&
                 !Find<QPushButton>(window, "cmdExit")->isEnabled();
    window.close();
    return false;
  };
  Find<QPushButton>(window, "cmdMeasure")->click();
  EXPECT_TRUE(buttonsOff);
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(Find<QPushButton>(window, "cmdMeasure")->isEnabled());
}

// optCust(1) opens the custom-sections window, titled with its zone. Of its five rows, the test
// selects rows 1 and 4, which are B-B and E-E, then presses OK; the window hides and the zone
// stores exactly those two sections.
TEST_F(OptionsWindow, CustomSectionsChosenInTheirWindow) {
  MeasureTwoZones("");
  frmInspOpt window(model, handlers);
  frmCustSections custom(sections);
  handlers.sectionsView = &custom;
  Find<QRadioButton>(window, "optCust(1)")->click();
  ASSERT_TRUE(custom.isVisible());
  EXPECT_EQ(custom.windowTitle(), "Zone 1 section selection");
  QListWidget* list = Find<QListWidget>(custom, "lstSect");
  ASSERT_EQ(list->count(), 5);
  list->clearSelection();
  list->item(1)->setSelected(true);
  list->item(4)->setSelected(true);
  Find<QPushButton>(custom, "cmdOK")->click();
  EXPECT_FALSE(custom.isVisible());
  EXPECT_EQ(zones.Zone(1).SelectedCount(), 2);
  EXPECT_TRUE(zones.Zone(1).IsSectionSelected("B-B"));
  EXPECT_TRUE(zones.Zone(1).IsSectionSelected("E-E"));
}

// frmMBR runs modally, so the click on cmdMBR(1) blocks until the dialog closes. The zero-delay
// timer fires inside that modal loop: it clears the selection, picks rows 2 and 6 and presses OK.
// Those rows come back as blades "3" and "7".
TEST_F(OptionsWindow, RotorBladesChosenInFrmMbr) {
  InstallDemo();
  Settings("NOM_MODE = QUENBY\nMBR = ON\n");
  Choose(1, "DemoRotor");
  go.cmdGo_Click();
  frmInspOpt window(model, handlers);
  QtMbrView view(&window);
  handlers.mbrView = &view;
  EXPECT_TRUE(Find<QPushButton>(window, "cmdMBR(1)")->isVisible());
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<frmMBR*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("cmdNone")->click();
    auto* list = dialog->findChild<QListWidget*>("lstBlades");
    list->item(2)->setSelected(true);
    list->item(6)->setSelected(true);
    dialog->findChild<QPushButton*>("cmdOK")->click();
  });
  Find<QPushButton>(window, "cmdMBR(1)")->click();
  ASSERT_TRUE(zones.Zone(1).MbrBlades);
  EXPECT_EQ(*zones.Zone(1).MbrBlades, (std::vector<std::string>{"3", "7"}));
}

// The window as an operator sees it with two zones; ZANTREL_SCREENSHOT_DIR keeps the picture.
TEST_F(OptionsWindow, ScreenshotWithTwoZones) {
  // Builds the window at 1280 by 800 with two statistics fields and rotor blades on. The test
  // needs DejaVu Sans in the font database, and heading 11 must have text.
  MeasureTwoZones("STAT1 = OPERATOR Operator Name\nSTAT2 = SHIFT Shift\nMBR = ON\n");
  frmInspOpt window(model, handlers);
  window.resize(1280, 800);
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
  EXPECT_FALSE(Find<QLabel>(window, "lbl(11)")->text().isEmpty());
  // Readable at 1280 by 800: every heading and the buttons lie inside the window.
  for (const char* name : {"lbl(11)", "cmdMeasure", "cmdExit", "cmbSN(2)"}) {
    QWidget* widget = Find<QWidget>(window, name);
    // The widget's rectangle in window coordinates has to lie wholly inside the window.
    const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(window.rect().contains(area)) << name;
  }
  if (const char* dir = std::getenv("ZANTREL_SCREENSHOT_DIR"))
    shot.save(QString::fromLocal8Bit(dir) + "/frmInspOpt.png");
}

// Fills four zones by hand with the same 30 calculation codes, then runs the same steps Measure
// would: assign columns, build the boxes, activate each zone and place the window. The minimum
// size must fit 1280 by 800, and column 25's heading and boxes must be visible inside the window.
TEST_F(OptionsWindow, ReadableWithFourZonesAndTwentyFiveColumns) {
  Settings("FEATURE_SEL = ON\nFEATURE_CHECKALL = ON\nMBR = ON\nSTAT1 = OPERATOR Operator\n");
  CalcTable table;
  std::vector<std::string> codes;
  for (int r = 1; r <= 30; ++r) codes.push_back(table.Code(r));
  for (int z = 1; z <= kZones; ++z) {
    ZoneState& zone = zones.Zone(z);
    zone.PartNo = "PART-" + std::to_string(z);
    zone.Flavor = "QUENBY1";
    zone.Operation = "Final Inspection";
    zone.FlavorCalcs = codes;
    zone.CalcOffer = zones.calcTable.Offer(codes);
  }
  AssignFeatureColumns(model, zones);
  InitFeatureBoxes(model, zones);
  for (int z = 1; z <= kZones; ++z) handlers.ActivateZone2(z, true);
  handlers.SetInspPos();
  // Shows the first statistics field so its row is counted in the layout.
  model.framStat.visible = model.cmbStat[1].visible = model.lblStat[1].visible = true;
  model.shown = true;
  frmInspOpt window(model, handlers);
  EXPECT_LE(window.minimumSizeHint().width(), 1280);
  EXPECT_LE(window.minimumSizeHint().height(), 800);
  window.resize(1280, 800);
  QApplication::processEvents();
  for (const char* name : {"lbl(1)", "lbl(25)", "chkFeat25(4)", "chkFeat1(4)", "cmbSN(4)",
                           "chkSaveDP(4)", "cmdMBR(4)", "cmdMeasure", "cmbStat(1)"}) {
    QWidget* widget = Find<QWidget>(window, name);
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->isVisible()) << name;
    const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(window.rect().contains(area)) << name;
  }
  // Headings and boxes of a column line up.
  const int heading = Find<QWidget>(window, "lbl(25)")->mapTo(&window, QPoint(0, 0)).x();
  QWidget* box = Find<QWidget>(window, "chkFeat25(4)");
  const int centre = box->mapTo(&window, QPoint(box->width() / 2, 0)).x();
  EXPECT_GE(centre, heading);
  EXPECT_LE(centre, heading + Find<QWidget>(window, "lbl(25)")->width());
  if (const char* dir = std::getenv("ZANTREL_SCREENSHOT_DIR"))
    window.grab().save(QString::fromLocal8Bit(dir) + "/frmInspOpt-four-zones.png");
}

}  // namespace
}  // namespace zantrel
