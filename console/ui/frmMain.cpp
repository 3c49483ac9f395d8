/*
 * Builds the main window as a view of MainWindowModel. Bind ties each widget or menu action to a
 * model Control by name, kept in widgets_ (name to object) and controls_ (object to Control). Show
 * copies one Control's caption, entries, enabled, visible and checked state onto its widget with
 * syncing_ set, so the signals this raises are not written back to the model. The window registers
 * with the model, and ControlChanged and WindowChanged redraw one control or the window-wide
 * state. Operator input flows the other way: list choices, typed text and scanner input update the
 * Control and call ZoneCommands or the bar-code handler, and buttons and menu items forward to the
 * MainCommands closures.
 */
#include "console/ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "console/ui/StatusLine.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Lang.h"
#include "host/RestartTimer.h"
#include "platform/Clock.h"
#include "platform/qt/QtText.h"
#include "workflow/BarCodeScan.h"
#include "workflow/CheckTimer.h"
#include "workflow/ExitCommand.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

namespace {

// The highlighted property picks the grey zone background. WindowChanged sets it and repolishes
// the frame, because a style sheet does not re-check a property selector when the property
// changes.
constexpr const char* kStyle = R"(
QMainWindow#frmMain, QWidget#central { background: #e9ecef; }
QGroupBox { font-weight: bold; border: 1px solid #8c939d; border-radius: 6px;
            margin-top: 1.1em; padding: 0.6em 0.5em 0.5em 0.5em; background: #f8f9fa; }
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 6px; color: #1d3557; }
QGroupBox[highlighted="true"] { background: #c0c0c0; }
QGroupBox:disabled { color: #8c939d; background: #eceef0; }
QLabel { color: #343a40; font-weight: normal; }
QComboBox { padding: 4px 8px; min-height: 1.6em; font-weight: normal; }
QPushButton { padding: 6px 18px; border-radius: 6px; border: 1px solid #6c757d;
              background: #f1f3f5; }
QPushButton#cmdGo { background: #2b8a3e; color: white; font-weight: bold; border-color: #1e6b2f; }
QPushButton#cmdGo:disabled { background: #a5c9ae; }
QPushButton#cmdExit { background: #dee2e6; }
QFrame#bottomBar { background: #dde1e6; border-top: 1px solid #b0b6be; }
)";

// The probe picture: a stylus with its ball tip.
QPixmap ProbePicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawing uses a 64-unit square scaled by s. For size 48, s is 0.75, so the ball tip has radius
  // 5.25 px and its centre is at (24, 40.5).
  const double s = size / 64.0;
  p.setPen(QPen(QColor("#495057"), 1.5 * s));
  p.setBrush(QColor("#adb5bd"));
  p.drawRoundedRect(QRectF(22 * s, 2 * s, 20 * s, 14 * s), 3 * s, 3 * s);
  p.setBrush(QColor("#ced4da"));
  p.drawRect(QRectF(29 * s, 16 * s, 6 * s, 32 * s));
  p.setBrush(QColor("#c92a2a"));
  p.drawEllipse(QPointF(32 * s, 54 * s), 7 * s, 7 * s);
  return picture;
}

// Reads the number after the first '(' in a control name; for a name ending in "(3)", atoi stops
// at ')' and gives 3. A name with no '(' gives 0, which no zone uses.
int ZoneOf(const std::string& name) {
  const auto open = name.find('(');
  return open == std::string::npos ? 0 : std::atoi(name.c_str() + open + 1);
}

}  // namespace

frmMain::frmMain(MainWindowModel& model, ZoneCommands& zones, ConsoleState& state,
                 LanguageTable* language, QWidget* parent)
    : QMainWindow(parent), model_(model), zones_(zones), state_(state), language_(language) {
  setObjectName("frmMain");
  setStyleSheet(kStyle);
  resize(1100, 640);

  auto* central = new QWidget(this);
  central->setObjectName("central");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(12, 10, 12, 0);
  auto* zoneRow = new QHBoxLayout;
  zoneRow->setSpacing(10);
  // Zones are numbered 1 to kZones, the same numbers model_.Zone and ZoneOf use.
  for (int n = 1; n <= kZones; ++n) zoneRow->addWidget(BuildZone(n), 1, Qt::AlignTop);
  layout->addLayout(zoneRow);
  layout->addStretch(1);
  layout->addLayout(BuildLogo());
  layout->addStretch(1);
  statusLine_ = new StatusLine;
  layout->addWidget(statusLine_);
  layout->addWidget(BuildBottom());
  setCentralWidget(central);
  // A font set in pixels reports a pointSize of -1, and 10 points is used as the base in that
  // case.
  baseFontSize_ = font().pointSize() > 0 ? font().pointSize() : 10;

  BuildMenu();

  checkTimerWidget_ = new QTimer(this);
  checkTimerWidget_->setObjectName("CheckTimer");
  checkTimerWidget_->setInterval(CheckTimer::kIntervalMs);
  // Once started, the timer always fires. Whether a check runs is decided on each timeout by the
  // CheckTimer's Enabled.
  connect(checkTimerWidget_, &QTimer::timeout, this, [this] {
    if (checkTimer_ && checkTimer_->Enabled()) checkTimer_->Tick();
  });
  restartTimerWidget_ = new QTimer(this);
  restartTimerWidget_->setObjectName("restartTimer");
  restartTimerWidget_->setInterval(RestartTimer::kIntervalMs);
  connect(restartTimerWidget_, &QTimer::timeout, this, [this] {
    if (restartTimer_ && restartTimer_->Enabled() && HasContext() && Ctx().platform.clock)
      restartTimer_->Service(Ctx().platform.clock->Now());
  });

  // The window registers only after every widget exists, because a notification reaches Show,
  // which looks widgets up. The destructor removes the registration again.
  model_.AddObserver(this);
  ShowAll();
}

frmMain::~frmMain() {
  model_.RemoveObserver(this);
}

void frmMain::SetAnalysisProgress(AnalysisProgress* progress) {
  statusLine_->SetProgress(progress);
}

void frmMain::SetTimers(CheckTimer* check, RestartTimer* restart) {
  checkTimer_ = check;
  restartTimer_ = restart;
  // The timers start only here, once their targets are known. The timeout handlers still test for
  // null.
  checkTimerWidget_->start();
  restartTimerWidget_->start();
}

QComboBox* frmMain::List(Control& control, bool editable) {
  auto* box = new QComboBox;
  box->setEditable(editable);
  // NoInsert keeps typed text out of the entry list, so entries come only from the model through
  // Show.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(8);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Bind(box, control);
  if (editable) {
    // The field's text is the operator's: copied into the model as typed.
    connect(box, &QComboBox::editTextChanged, this, [this, &control](const QString& text) {
      // syncing_ is true while Show sets the edit text, so the model's own text is not copied back
      // into it. The captured Control must outlive the box.
      if (!syncing_) control.text = FromQString(text);
    });
  }
  return box;
}

QLabel* frmMain::Caption(Control& control) {
  auto* label = new QLabel;
  Bind(label, control);
  return label;
}

void frmMain::Bind(QWidget* widget, Control& control) {
  widget->setObjectName(ToQString(control.name));
  // Names must be unique. A second Bind with the same name replaces the name lookup but leaves
  // both widgets in controls_.
  widgets_[control.name] = widget;
  controls_[widget] = &control;
}

void frmMain::ListChosen(Control& control, QComboBox* box, int zone) {
  // Ignores selection changes that Show makes while it refills a list.
  if (syncing_) return;
  control.text = FromQString(box->currentText());
  ZoneControls& z = model_.Zone(zone);
  // Only the fixture, blade and operator lists have handlers. They are matched by address, so the
  // Control must be the one held in model_.Zone(zone).
  if (&control == &z.cmbFixture) zones_.cmbFixture_Click(zone);
  if (&control == &z.comboBlade) zones_.comboBlade_Click(zone);
  if (&control == &z.cmbOp) zones_.cmbOp_Click(zone);
}

QWidget* frmMain::BuildZone(int n) {
  ZoneControls& z = model_.Zone(n);
  ZoneWidgets& w = zoneWidgets_[n];
  w.frame = new QGroupBox;
  Bind(w.frame, z.Frame1);
  // The filter sends presses on the frame to Frame1_MouseDown.
  w.frame->installEventFilter(this);
  auto* grid = new QVBoxLayout(w.frame);
  grid->setSpacing(4);

  const auto row = [&](QLabel*& label, Control& labelControl, QComboBox*& list,
                       Control& listControl, bool editable) {
    label = Caption(labelControl);
    list = List(listControl, editable);
    grid->addWidget(label);
    grid->addWidget(list);
    grid->addSpacing(6);
  };
  row(w.lblFix, z.lblFix, w.cmbFixture, z.cmbFixture, false);
  row(w.lblPart, z.lblPart, w.comboBlade, z.comboBlade, false);
  row(w.lblOp, z.lblOp, w.cmbOp, z.cmbOp, false);
  row(w.lbl_zephsn, z.lbl_zephsn, w.cmb_zephsn, z.cmb_zephsn, true);
  // The serial-number field is editable and has no choose handler. Only the three fixed lists get
  // these two connections.
  for (auto entry : {std::pair{w.cmbFixture, &z.cmbFixture}, std::pair{w.comboBlade, &z.comboBlade},
                     std::pair{w.cmbOp, &z.cmbOp}}) {
    // Named copies, not structured bindings: clang before 16 cannot capture those.
    QComboBox* box = entry.first;
    auto* control = entry.second;
    // A new entry arrives as a change, then as an activation; choosing the entry that is
    // already there comes as the activation alone, and runs the handler too.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, control, n] {
      if (syncing_) return;
      // changedBox_ records that the handler has already run for this box, so the activation that
      // follows is swallowed.
      changedBox_ = box;
      ListChosen(*control, box, n);
      // Posted only now: a handler that lets events run (the fixture alignment asks and runs
      // the host) would otherwise see the reset before the activation and run twice.
      QTimer::singleShot(0, this, [this] { changedBox_ = nullptr; });
    });
    connect(box, &QComboBox::activated, this, [this, box, control, n] {
      // An activation on the box with a pending change belongs to that change, so it only clears
      // the mark. Any other activation, including choosing the current entry again, runs
      // ListChosen.
      if (changedBox_ == box) {
        changedBox_ = nullptr;
        return;
      }
      ListChosen(*control, box, n);
    });
  }
  // The filter on the operator list passes its focus-in on to cmbOp_GotFocus.
  w.cmbOp->installEventFilter(this);
  // Only zone 1 carries the route and STAT fields, and WindowChanged shows them only in
  // single-zone mode.
  if (n == 1) grid->addWidget(BuildSingleZoneFields());
  grid->addStretch(1);
  return w.frame;
}

QWidget* frmMain::BuildSingleZoneFields() {
  singleZoneFields_ = new QWidget;
  auto* grid = new QVBoxLayout(singleZoneFields_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  for (auto [label, list] : {std::pair{&model_.lblRoute, &model_.cmbRoute},
                             std::pair{&model_.lblSTAT1, &model_.cmbSTAT1},
                             std::pair{&model_.lblSTAT2, &model_.cmbSTAT2}}) {
    grid->addWidget(Caption(*label));
    // The route box's line edit is its child, and eventFilter finds Enter there by checking that
    // the watched object's parent is the route box.
    QComboBox* box = List(*list, true);
    grid->addWidget(box);
    grid->addSpacing(6);
    // Enter in the router field presses Measure.
    if (list == &model_.cmbRoute) box->lineEdit()->installEventFilter(this);
  }
  return singleZoneFields_;
}

QLayout* frmMain::BuildLogo() {
  logo_ = new QLabel;
  Bind(logo_, model_.Image1);
  logo_->setCursor(Qt::PointingHandCursor);
  // Presses on the logo reach Image1_Click through eventFilter.
  logo_->installEventFilter(this);
  QLabel* logoCaption = Caption(model_.lblLogo);
  auto* column = new QVBoxLayout;
  column->addWidget(logo_, 0, Qt::AlignHCenter);
  column->addWidget(logoCaption, 0, Qt::AlignHCenter);
  return column;
}

QWidget* frmMain::BuildBottom() {
  auto* bar = new QFrame;
  bar->setObjectName("bottomBar");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 8, 12, 8);

  auto* probe = new QLabel;
  Bind(probe, model_.pBkgnd);
  probe->setPixmap(ProbePicture(48));
  probe->setCursor(Qt::PointingHandCursor);
  // The probe picture and its caption both run pBkgnd_Click when pressed.
  probe->installEventFilter(this);
  QLabel* probeCaption = Caption(model_.lblProbe);
  probeCaption->setCursor(Qt::PointingHandCursor);
  probeCaption->installEventFilter(this);
  row->addWidget(probe);
  row->addWidget(probeCaption);
  row->addStretch(1);

  // The scanner types here; kept tiny rather than hidden so it can hold the focus.
  barCodeBox_ = new QPlainTextEdit;
  Bind(barCodeBox_, model_.RichTextBox_BarCode);
  barCodeBox_->setFixedSize(1, 1);
  barCodeBox_->setFrameStyle(QFrame::NoFrame);
  barCodeBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  barCodeBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus on instead of typing a tab into the scanned text.
  barCodeBox_->setTabChangesFocus(true);
  connect(barCodeBox_, &QPlainTextEdit::textChanged, this, [this] {
    if (syncing_) return;
    // The whole text is copied into the model on every change, so the bar-code handler always sees
    // everything typed so far.
    model_.RichTextBox_BarCode.text = FromQString(barCodeBox_->toPlainText());
    if (barCode_) barCode_->RichTextBox_BarCode_Change();
  });
  row->addWidget(barCodeBox_);

  auto* go = new QPushButton;
  Bind(go, model_.cmdGo);
  go->setMinimumSize(150, 52);
  connect(go, &QPushButton::clicked, this, &frmMain::cmdGo_Click);
  auto* exit = new QPushButton;
  Bind(exit, model_.cmdExit);
  exit->setMinimumSize(110, 52);
  connect(exit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
  row->addWidget(go);
  row->addSpacing(8);
  row->addWidget(exit);
  return bar;
}

QAction* frmMain::AddItem(QMenu* menu, Control& control, void (frmMain::*handler)()) {
  QAction* item = menu->addAction(QString());
  // Actions are registered like widgets, so Show and Repaint update them by name.
  widgets_[control.name] = item;
  controls_[item] = &control;
  item->setObjectName(ToQString(control.name));
  connect(item, &QAction::triggered, this, handler);
  return item;
}

QMenu* frmMain::AddMenu(QMenu* menu, Control& control) {
  QMenu* sub = menu->addMenu(QString());
  sub->setObjectName(ToQString(control.name));
  widgets_[control.name] = sub;
  controls_[sub] = &control;
  subMenus_[control.name] = sub;
  return sub;
}

void frmMain::BuildMenu() {
  MainMenus& m = model_.menus;
  mnugo_ = new QMenu(this);
  mnugo_->setObjectName("mnugo");
  // The top menu is registered by hand rather than through AddMenu, and Show leaves its title
  // alone.
  widgets_["mnugo"] = mnugo_;
  controls_[mnugo_] = &m.mnugo;
  AddItem(mnugo_, m.mnuCopy, &frmMain::mnuCopy_Click);
  AddItem(mnugo_, m.mnuClear, &frmMain::mnuClear_Click);
  AddItem(mnugo_, m.mnuCamberixStart, &frmMain::mnuCamberixStart_Click);
  QMenu* reports = AddMenu(mnugo_, m.mnuReports);
  AddItem(reports, m.mnuBlade, &frmMain::mnuBlade_Click);
  AddItem(reports, m.mnuReprint, &frmMain::mnuReprint_Click);
  AddItem(reports, m.mnuPlot, &frmMain::mnuPlot_Click);
  AddItem(reports, m.mnuReprintPlot, &frmMain::mnuReprintPlot_Click);
  AddItem(reports, m.mnuStatistics, &frmMain::mnuStatistics_Click);
  AddItem(mnugo_, m.mnuProbeCal, &frmMain::mnuProbeCal_Click);
  AddItem(mnugo_, m.mnuUpdate, &frmMain::mnuUpdate_Click);
  QMenu* prog = AddMenu(mnugo_, m.mnuProg);
  AddItem(prog, m.mnuSettings, &frmMain::mnuSettings_Click);
  AddItem(prog, m.mnuMakePart, &frmMain::mnuMakePart_Click);
  AddItem(prog, m.mnuConvertPTS, &frmMain::mnuConvertPTS_Click);
  AddItem(prog, m.mnuAssoc, &frmMain::mnuAssoc_Click);
  AddItem(prog, m.mnuReset, &frmMain::mnuReset_Click);
  AddItem(prog, m.mnuProgHelp, &frmMain::mnuProgHelp_Click);
  QMenu* utilities = AddMenu(mnugo_, m.mnuUtilities);
  AddItem(utilities, m.mnuRunKormetProg, &frmMain::mnuRunKormetProg_Click);
  QMenu* languages = AddMenu(mnugo_, m.mnuLang);
  // Builds five language entries, numbered 1 to 5, the same range CheckLanguage accepts.
  for (int n = 1; n <= 5; ++n) {
    QAction* item = languages->addAction(QString());
    Control& control = m.Language(n);
    item->setObjectName(ToQString(control.name));
    item->setCheckable(true);
    widgets_[control.name] = item;
    controls_[item] = &control;
    connect(item, &QAction::triggered, this, [this, n] { ChooseLanguage(n); });
  }
  AddItem(mnugo_, m.mnuHelp, &frmMain::mnuHelp_Click);
  AddItem(mnugo_, m.mnuExit, &frmMain::mnuExit_Click);
  // What changed while the menu was open shows the next time it opens.
  connect(mnugo_, &QMenu::aboutToHide, this, [this] {
    // Deferred by a zero-delay shot because the menu still counts as visible inside aboutToHide,
    // and Show skips every action while it is visible.
    QTimer::singleShot(0, this, [this] {
      for (auto& [name, object] : widgets_)
        if (qobject_cast<QAction*>(object) || qobject_cast<QMenu*>(object))
          Show(*controls_[object]);
    });
  });
}

QString frmMain::Caption(const Control& control) const {
  // A literal control shows its text as it stands. Any other text goes through the language table.
  return ToQString(control.literal ? control.text : Translate(control.text));
}

void frmMain::Show(const Control& control) {
  auto found = widgets_.find(control.name);
  if (found == widgets_.end()) return;
  QObject* object = found->second;
  // syncing_ stays set for the whole update, so every signal raised by the setters below is
  // ignored by the input handlers.
  syncing_ = true;
  if (auto* item = qobject_cast<QAction*>(object)) {
    // Entries of an open menu change when it next opens.
    if (!mnugo_->isVisible()) {
      item->setText(Caption(control));
      item->setEnabled(control.enabled);
      item->setVisible(control.visible);
      item->setChecked(control.checked);
    }
  } else if (auto* menu = qobject_cast<QMenu*>(object)) {
    if (menu != mnugo_ && !mnugo_->isVisible()) {
      menu->setTitle(Caption(control));
      menu->menuAction()->setVisible(control.visible);
      menu->setEnabled(control.enabled);
    }
  } else if (auto* box = qobject_cast<QComboBox*>(object)) {
    QStringList entries;
    for (const auto& e : control.entries) entries << ToQString(e);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    const QString text = ToQString(control.text);
    if (box->isEditable()) {
      // The list is refilled only when it differs, so an unchanged list keeps its state.
      if (shown != entries) {
        box->clear();
        box->addItems(entries);
      }
      box->setEditText(text);
    } else {
      // A text that is no entry (a scanned part number) is shown as an extra entry.
      if (!text.isEmpty() && !entries.contains(text)) entries << text;
      if (shown != entries) {
        box->clear();
        box->addItems(entries);
      }
      // An empty text clears the selection with -1. Otherwise findText finds the entry, which
      // exists because a missing text was appended above.
      box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
    }
    box->setEnabled(control.enabled);
    box->setVisible(control.visible);
  } else if (object == barCodeBox_) {
    // Only a different text is written, so the box is not reset while the scanner types into it.
    if (barCodeBox_->toPlainText() != ToQString(control.text))
      barCodeBox_->setPlainText(ToQString(control.text));
  } else if (object == logo_) {
    QPixmap picture;
    // The control's text is a picture file path. An empty path or an unreadable file leaves a null
    // picture, which hides the logo.
    if (!control.text.empty()) picture.load(ToQString(control.text));
    if (!picture.isNull())
      picture = picture.scaled(QSize(360, 140), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo_->setPixmap(picture);
    logo_->setVisible(control.visible && !picture.isNull());
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    // The probe label shows the drawn picture, so its text is never set.
    if (&control != &model_.pBkgnd) label->setText(Caption(control));
    label->setEnabled(control.enabled);
    label->setVisible(control.visible);
  } else if (auto* frame = qobject_cast<QGroupBox*>(object)) {
    frame->setTitle(Caption(control));
    frame->setEnabled(control.enabled);
    frame->setVisible(control.visible);
  } else if (auto* button = qobject_cast<QPushButton*>(object)) {
    button->setText(Caption(control));
    button->setEnabled(control.enabled);
    button->setVisible(control.visible);
  }
  syncing_ = false;
}

void frmMain::ShowAll() {
  for (Control* control : model_.All()) Show(*control);
  WindowChanged();
}

void frmMain::ControlChanged(const Control& control) {
  Show(control);
}

void frmMain::WindowChanged() {
  if (!model_.caption.empty()) setWindowTitle(ToQString(model_.caption));
  singleZoneFields_->setVisible(model_.singleZone);
  for (int n = 1; n <= kZones; ++n) {
    QGroupBox* frame = zoneWidgets_[n].frame;
    // Setting the property alone does not restyle the frame; unpolish and polish apply the
    // highlighted selector. This happens only on a change, so notifications do not restyle every
    // zone.
    if (frame->property("highlighted").toBool() != model_.Zone(n).highlighted) {
      frame->setProperty("highlighted", model_.Zone(n).highlighted);
      frame->style()->unpolish(frame);
      frame->style()->polish(frame);
    }
  }
  // The single-zone frame keeps a readable width on a wide window.
  zoneWidgets_[1].frame->setMaximumWidth(model_.singleZone ? 520 : QWIDGETSIZE_MAX);
}

void frmMain::PopupMenu() {
  // Captions are refreshed before the menu opens, because Show skips actions while the menu is
  // visible.
  Repaint();
  mnugo_->popup(QCursor::pos());
}

void frmMain::Focus(const Control& control) {
  auto found = widgets_.find(control.name);
  if (found == widgets_.end()) return;
  if (auto* widget = qobject_cast<QWidget*>(found->second)) widget->setFocus();
}

void frmMain::CheckLanguage(int language) {
  // An out-of-range language falls back to 1. The model's checked flags then reach the actions
  // through its notifications.
  if (language < 1 || language > 5) language = 1;
  for (int n = 1; n <= 5; ++n) model_.SetChecked(model_.menus.Language(n), n == language);
}

QAction* frmMain::LanguageItem(int language) const {
  // at() throws if the language entry was never built; BuildMenu builds entries 1 to 5.
  return qobject_cast<QAction*>(widgets_.at(model_.menus.Language(language).name));
}

void frmMain::ChooseLanguage(int language) {
  // Without a language table, only the check mark moves.
  if (language_) language_->loadLanguage(language);
  CheckLanguage(language);
  Repaint();
}

void frmMain::Repaint() {
  for (Control* control : model_.All()) {
    // Only plain captioned controls are redrawn. Lists, the scanner box and the logo are skipped,
    // as is any control with entries or no text.
    if (control->text.empty() || !control->entries.empty()) continue;
    QObject* object = widgets_.count(control->name) ? widgets_[control->name] : nullptr;
    if (object == nullptr || qobject_cast<QComboBox*>(object) || object == barCodeBox_ ||
        object == logo_)
      continue;
    DebugLog("frmMain: Repaint: " + control->name, 10);
    Show(*control);
  }
}

void frmMain::ShowForRun() {
  switch (model_.windowState) {
    case WindowState::Minimised:
      showMinimized();
      break;
    case WindowState::Maximised:
      showMaximized();
      break;
    default:
      show();
  }
}

void frmMain::UnloadAll() {
  // Each visible top-level window is closed, and then the event loop is told to quit. Hidden
  // windows are not closed.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    DebugLog("ExitVB: Unloading: " + FromQString(window->objectName()), 0);
    window->close();
  }
  QCoreApplication::quit();
}

void frmMain::ScaleFonts() {
  // The resizer's job: captions grow and shrink with the window.
  const double factor = std::clamp(std::min(width() / 1100.0, height() / 640.0), 0.85, 1.8);
  const int size = std::max(8, static_cast<int>(baseFontSize_ * 1.3 * factor + 0.5));
  // The style sheet is rebuilt only when the rounded size changes, because setting it restyles the
  // whole window.
  if (size == fontSize_) return;
  fontSize_ = size;
  setStyleSheet(QString(kStyle) +
                QString("#central QLabel, #central QComboBox, #central QGroupBox "
                        "{ font-size: %1pt; } #cmdGo, #cmdExit { font-size: %2pt; }")
                    .arg(size)
                    .arg(size + 4));
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ScaleFonts();
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show scales the fonts and runs the window guard. Later shows, such as a restore
  // from minimised, do not.
  if (shown_) return;
  shown_ = true;
  ScaleFonts();
  // After the window is up and the event loop runs, so Exit can end the loop.
  QTimer::singleShot(0, this, [this] {
    if (exit_) exit_->WindowGuard(model_);
    // Maximises again if the model asks for it and the first show did not leave the window
    // maximised.
    if (model_.windowState == WindowState::Maximised && !isMaximized()) showMaximized();
  });
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The window's close box is Exit, with its question while analyses are pending.
  if (exit_ && !exit_->Exited()) {
    // Ignoring the event keeps the window open while Exit decides. Once exit_ reports Exited, a
    // later close goes through.
    event->ignore();
    cmdExit_Click();
    return;
  }
  QMainWindow::closeEvent(event);
}

void frmMain::mousePressEvent(QMouseEvent* event) {
  // Presses on the bare window, outside any filtered child, report only whether the right button
  // was used.
  zones_.Form_MouseDown(event->button() == Qt::RightButton);
  event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // The route line edit is the only filtered object whose parent is the route box. Enter there
  // clicks Measure and is consumed, so the combo box never sees it.
  if (event->type() == QEvent::KeyPress && watched->parent() == widgets_[model_.cmbRoute.name]) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // click() runs cmdGo_Click only while the button is enabled.
      if (auto* go = qobject_cast<QPushButton*>(widgets_[model_.cmdGo.name])) go->click();
      return true;
    }
  }
  auto found = controls_.find(watched);
  // Objects not bound to a control, such as the route line edit for keys other than Enter, go to
  // the base filter.
  if (found == controls_.end()) return QMainWindow::eventFilter(watched, event);
  const Control& control = *found->second;
  const int zone = ZoneOf(control.name);
  if (event->type() == QEvent::MouseButtonPress) {
    const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // A press on a zone frame goes to Frame1_MouseDown with the zone number taken from the frame's
    // name.
    if (qobject_cast<QGroupBox*>(watched)) {
      zones_.Frame1_MouseDown(zone, right);
      return true;
    }
    if (&control == &model_.pBkgnd || &control == &model_.lblProbe) {
      pBkgnd_Click();
      return true;
    }
    if (&control == &model_.Image1) {
      Image1_Click();
      return true;
    }
  }
  // Focus-in is passed on rather than consumed, so the list still takes the focus.
  if (event->type() == QEvent::FocusIn && zone > 0 && &control == &model_.Zone(zone).cmbOp)
    zones_.cmbOp_GotFocus(zone);
  return QMainWindow::eventFilter(watched, event);
}

// Forwarding: one function per button and menu item.
void frmMain::cmdGo_Click() {
  MainCommands::Run(commands.cmdGo_Click, "cmdGo_Click");
}
void frmMain::cmdExit_Click() {
  // Exit goes to the ExitCommand, not to MainCommands. With none set, the button does nothing.
  if (exit_) exit_->cmdExit_Click();
}
void frmMain::pBkgnd_Click() {
  MainCommands::Run(commands.pBkgnd_Click, "pBkgnd_Click");
}
void frmMain::Image1_Click() {
  MainCommands::Run(commands.Image1_Click, "Image1_Click");
}
void frmMain::mnuCopy_Click() {
  // Copy and Clear go straight to the zone commands.
  zones_.mnuCopy_Click();
}
void frmMain::mnuClear_Click() {
  zones_.mnuClear_Click();
}
void frmMain::mnuCamberixStart_Click() {
  MainCommands::Run(commands.mnuCamberixStart_Click, "mnuCamberixStart_Click");
}
void frmMain::mnuBlade_Click() {
  MainCommands::Run(commands.mnuBlade_Click, "mnuBlade_Click");
}
void frmMain::mnuReprint_Click() {
  MainCommands::Run(commands.mnuReprint_Click, "mnuReprint_Click");
}
void frmMain::mnuPlot_Click() {
  MainCommands::Run(commands.mnuPlot_Click, "mnuPlot_Click");
}
void frmMain::mnuReprintPlot_Click() {
  MainCommands::Run(commands.mnuReprintPlot_Click, "mnuReprintPlot_Click");
}
void frmMain::mnuStatistics_Click() {
  MainCommands::Run(commands.mnuStatistics_Click, "mnuStatistics_Click");
}
void frmMain::mnuProbeCal_Click() {
  MainCommands::Run(commands.mnuProbeCal_Click, "mnuProbeCal_Click");
}
void frmMain::mnuUpdate_Click() {
  MainCommands::Run(commands.mnuUpdate_Click, "mnuUpdate_Click");
}
void frmMain::mnuSettings_Click() {
  MainCommands::Run(commands.mnuSettings_Click, "mnuSettings_Click");
}
void frmMain::mnuMakePart_Click() {
  MainCommands::Run(commands.mnuMakePart_Click, "mnuMakePart_Click");
}
void frmMain::mnuConvertPTS_Click() {
  MainCommands::Run(commands.mnuConvertPTS_Click, "mnuConvertPTS_Click");
}
void frmMain::mnuAssoc_Click() {
  MainCommands::Run(commands.mnuAssoc_Click, "mnuAssoc_Click");
}
void frmMain::mnuReset_Click() {
  MainCommands::Run(commands.mnuReset_Click, "mnuReset_Click");
}
void frmMain::mnuProgHelp_Click() {
  MainCommands::Run(commands.mnuProgHelp_Click, "mnuProgHelp_Click");
}
void frmMain::mnuRunKormetProg_Click() {
  MainCommands::Run(commands.mnuRunKormetProg_Click, "mnuRunKormetProg_Click");
}
void frmMain::mnuHelp_Click() {
  MainCommands::Run(commands.mnuHelp_Click, "mnuHelp_Click");
}
void frmMain::mnuExit_Click() {
  // The Exit menu item clicks the Exit button, so it follows the button's enabled state and runs
  // the same handler.
  if (auto* exit = qobject_cast<QPushButton*>(widgets_["cmdExit"])) exit->click();
}

}  // namespace zantrel
