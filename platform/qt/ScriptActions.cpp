/*
 * Carries out an operator script's action lines on the program's live Qt windows. A repeating
 * timer calls Tick, which watches the deadlines of Exit and of waits, asks MayAct whether the
 * program is at a point where an operator could act, and posts RunNext on a zero-delay single
 * shot. RunNext hands the step's answers to the ScriptedOperator and performs the action through
 * PerformAction, which finds the named control with FindControl, refusing hidden, disabled or
 * modally blocked ones by throwing ScriptActionError, and drives it with synthetic events or the
 * control's own methods. Failures stop the timer and go to the fail callback; when the steps run
 * out, frmMain's Exit is clicked or the application quits.
 */
#include "platform/qt/ScriptActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Clock.h"
#include "platform/WindowRegistry.h"
#include "platform/qt/QtText.h"
#include "platform/testing/ScriptedOperator.h"

namespace zantrel {

namespace {

std::string Name(const ScriptAction& a) {
  return a.control.Text();
}

// The message is the action's source, the control and the reason; the throw ends the action, and
// RunNext turns it into Fail.
[[noreturn]] void Refuse(const ScriptAction& a, const std::string& why) {
  throw ScriptActionError(a.source + ": " + Name(a) + " " + why);
}

// The window a control lives in; for a menu item, the window of its menu.
QWidget* OwnerWindow(QObject* control) {
  // A widget gives its own top-level window; an action gives the window of the first widget among
  // its parents, such as the menu it sits in.
  if (auto* w = qobject_cast<QWidget*>(control)) return w->window();
  for (QObject* p = control ? control->parent() : nullptr; p; p = p->parent())
    if (auto* w = qobject_cast<QWidget*>(p)) return w->window();
  return nullptr;
}

// Open top-level windows, the one the operator works in first.
std::vector<QWidget*> OpenWindows() {
  // The order is the active popup, the active modal window, the active window, then the other
  // top-level widgets; hidden ones and repeats are skipped, so a control named without its window
  // is found first where the operator is looking.
  std::vector<QWidget*> out;
  auto add = [&out](QWidget* w) {
    if (w && w->isVisible() && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  };
  add(QApplication::activePopupWidget());
  add(QApplication::activeModalWidget());
  add(QApplication::activeWindow());
  for (QWidget* w : QApplication::topLevelWidgets()) add(w);
  return out;
}

QObject* FindIn(QWidget* window, const std::string& name) {
  const QString objectName = ToQString(name);
  // findChildren searches the whole tree below the window; only widgets and actions count, and the
  // first in findChildren's order is taken.
  for (QObject* o : window->findChildren<QObject*>(objectName))
    if (qobject_cast<QWidget*>(o) || qobject_cast<QAction*>(o)) return o;
  return nullptr;
}

bool IsInside(QWidget* window, QWidget* ancestor) {
  for (QWidget* w = window; w; w = w->parentWidget())
    if (w == ancestor) return true;
  return false;
}

QObject* FindControl(const ScriptAction& a) {
  const ControlName& c = a.control;
  QObject* found = nullptr;
  if (!c.window.empty()) {
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == ToQString(c.window) && (!window || w->isVisible())) window = w;
    if (!window || !window->isVisible())
      throw ScriptActionError(a.source + ": the window " + c.window + " is not open");
    found = FindIn(window, c.name);
  } else {
    for (QWidget* w : OpenWindows())
      if ((found = FindIn(w, c.name))) break;
  }
  // Checks run in order: existence, visibility, enabled state, then reachability behind a modal
  // window.
  if (!found) Refuse(a, "does not exist");

  if (auto* w = qobject_cast<QWidget*>(found)) {
    if (!w->isVisible()) Refuse(a, "is hidden");
    if (!w->isEnabled()) Refuse(a, "is disabled");
  } else if (auto* action = qobject_cast<QAction*>(found)) {
    if (!action->isVisible()) Refuse(a, "is hidden");
    if (!action->isEnabled()) Refuse(a, "is disabled");
    // The menus it sits in must be reachable too.
    for (auto* menu = qobject_cast<QMenu*>(action->parent()); menu;
         menu = qobject_cast<QMenu*>(menu->parentWidget())) {
      if (!menu->menuAction()->isVisible()) Refuse(a, "is in a hidden menu");
      if (!menu->menuAction()->isEnabled()) Refuse(a, "is in a disabled menu");
    }
  }
  // While a modal window is up, the operator can reach nothing behind it.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = OwnerWindow(found);
  // A control inside the active popup stays reachable even when that popup lies outside the modal
  // window, e.g. a pop-up menu opened from the modal window.
  if (modal && owner && !IsInside(owner, modal) &&
      !(QApplication::activePopupWidget() && IsInside(owner, QApplication::activePopupWidget())))
    Refuse(a, "is behind the modal window " + FromQString(modal->objectName()));
  return found;
}

void MouseClick(QWidget* w, Qt::MouseButton button, QPoint at) {
  // The press carries the button as held and the release none; sendEvent delivers synchronously,
  // so the widget's handlers have run when MouseClick returns.
  const QPointF local(at);
  const QPointF global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// The entry of a list whose text is the given one: exactly, else ignoring case and blanks.
int FindEntry(const QStringList& entries, const std::string& entry) {
  const QString wanted = ToQString(entry);
  // An exact match comes first; e.g. wanted "Mode A" and entries "mode a " only match in the
  // second pass, which trims and ignores case.
  int index = static_cast<int>(entries.indexOf(wanted));
  if (index >= 0) return index;
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].trimmed().compare(wanted.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QStringList ListEntries(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

[[noreturn]] void NoEntry(const ScriptAction& a, const std::string& entry, const QStringList& all) {
  // The refusal lists every entry so the script's writer can see what the list offered.
  Refuse(a, "has no entry \"" + entry + "\" (entries: " + FromQString(all.join(", ")) + ")");
}

// As a mouse or keyboard would: the control's window becomes the active one and the control
// takes the focus, so the field the operator leaves runs its checks before the action.
void TakeFocus(QObject* control) {
  auto* w = qobject_cast<QWidget*>(control);
  // Actions and widgets that take no focus are left as they are.
  if (!w || w->focusPolicy() == Qt::NoFocus) return;
  if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::MouseFocusReason);
}

void Select(const ScriptAction& a, QObject* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    const int i = FindEntry(entries, a.text);
    if (i < 0) NoEntry(a, a.text, entries);
    // A click on an entry both changes the index and activates it.
    combo->setCurrentIndex(i);
    // setCurrentIndex only emits the index-change signals, so the activation signals are emitted
    // here as a real click would; they fire even when the entry was already current.
    emit combo->activated(i);
    emit combo->textActivated(combo->itemText(i));
    return;
  }
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    const int i = FindEntry(ListEntries(list), a.text);
    if (i < 0) NoEntry(a, a.text, ListEntries(list));
    list->setCurrentRow(i);
    // itemClicked is emitted by hand for handlers that listen to clicks rather than to row
    // changes.
    emit list->itemClicked(list->item(i));
    return;
  }
  Refuse(a, "is not a list");
}

void TypeInto(QLineEdit* edit, const ScriptAction& a) {
  if (edit->isReadOnly()) Refuse(a, "is read-only");
  edit->setFocus(Qt::OtherFocusReason);
  // Edits of the operator's kind, so textEdited fires as well as textChanged.
  edit->selectAll();
  // Empty text deletes the selected whole content, so the field ends empty through an edit of the
  // operator's kind.
  if (a.text.empty())
    edit->del();
  else
    edit->insert(ToQString(a.text));
}

void Type(const ScriptAction& a, QObject* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return TypeInto(edit, a);
  // Only an editable combo box is typed into, through its line edit; any other combo box is
  // refused as not a text field.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    return TypeInto(combo->lineEdit(), a);
  if (auto* text = qobject_cast<QTextEdit*>(control)) {
    if (text->isReadOnly()) Refuse(a, "is read-only");
    text->setPlainText(ToQString(a.text));
    return;
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    if (text->isReadOnly()) Refuse(a, "is read-only");
    text->setPlainText(ToQString(a.text));
    return;
  }
  Refuse(a, "is not a text field");
}

void Key(const ScriptAction& a, QObject* control) {
  auto* w = qobject_cast<QWidget*>(control);
  if (!w) Refuse(a, "takes no keys");
  w->setFocus(Qt::OtherFocusReason);
  // Any text other than "Enter" sends Escape.
  const int key = a.text == "Enter" ? Qt::Key_Return : Qt::Key_Escape;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

void ClickAction(QAction* action) {
  // An item of an open pop-up menu is clicked in the menu, so the menu's exec() returns it.
  auto* menu = qobject_cast<QMenu*>(action->parent());
  // When the parent is no visible menu, a visible menu among the objects the action belongs to is
  // used, the last one found.
  if (!menu || !menu->isVisible()) {
    for (QObject* o : action->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o); m && m->isVisible()) menu = m;
  }
  // The item is clicked at the centre of its place in the menu; an item with no place there, or no
  // open menu, is triggered instead.
  if (menu && menu->isVisible() && !menu->actionGeometry(action).isEmpty()) {
    MouseClick(menu, Qt::LeftButton, menu->actionGeometry(action).center());
    return;
  }
  action->trigger();
}

void Click(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) return ClickAction(action);
  // A menu is opened through its own menu action; a button's click() sends press, release and
  // click and toggles a checkable button.
  if (auto* menu = qobject_cast<QMenu*>(control)) return menu->menuAction()->trigger();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->click();
  auto* w = qobject_cast<QWidget*>(control);
  // Any other widget gets a left click at the centre of its rectangle.
  MouseClick(w, Qt::LeftButton, w->rect().center());
}

// Notes whether a pop-up or modal window opened while it watched.
class OpenedWatch : public QObject {
 public:
  // An application-wide filter for the watch's lifetime; it only looks, never consuming an event,
  // and any window shown sets opened.
  OpenedWatch() { qApp->installEventFilter(this); }
  ~OpenedWatch() override { qApp->removeEventFilter(this); }
  bool opened = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) opened = true;
    return false;
  }
};

void RightClick(const ScriptAction& a, QObject* control) {
  auto* w = qobject_cast<QWidget*>(control);
  if (!w) Refuse(a, "takes no right-button click");
  const QPoint at = w->rect().center();
  const QPointF local(at);
  const QPointF global(w->mapToGlobal(at));
  OpenedWatch watch;
  // As on this desktop: the press, then the context-menu request, then the release; a window
  // that opened its pop-up on the press gets no second one.
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  // When the press opens a pop-up by exec(), sendEvent returns only after it closes; opened is
  // then set and the events below are skipped.
  QCoreApplication::sendEvent(w, &press);
  if (!watch.opened) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &menu);
  }
  // The release is also left out once a window opened, as the pop-up took the mouse.
  if (!watch.opened) {
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
  }
}

void Check(const ScriptAction& a, QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    if (!action->isCheckable()) Refuse(a, "cannot be checked");
    // trigger() flips a checkable action, so it is called only when the state differs.
    if (action->isChecked() != a.on) action->trigger();
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button || !button->isCheckable()) Refuse(a, "cannot be checked");
  if (button->isChecked() == a.on) return;
  // Clicking a checked option button leaves it checked, so switching one off is refused instead of
  // silently doing nothing.
  if (!a.on && qobject_cast<QRadioButton*>(button))
    Refuse(a, "is an option button: choose another option to switch it off");
  button->click();
}

void Pick(const ScriptAction& a, QObject* control) {
  auto* list = qobject_cast<QListWidget*>(control);
  if (!list) Refuse(a, "is not a list");
  const QStringList entries = ListEntries(list);
  std::vector<bool> picked(static_cast<size_t>(list->count()), false);
  // A name given twice marks the same entry once; an unknown name refuses the whole pick before
  // anything changes.
  for (const auto& entry : a.entries) {
    const int i = FindEntry(entries, entry);
    if (i < 0) NoEntry(a, entry, entries);
    picked[static_cast<size_t>(i)] = true;
  }
  // A list of check boxes (its entries carry a check state) is picked by ticking.
  bool checkable = list->count() > 0;
  for (int i = 0; i < list->count(); ++i)
    checkable = checkable && list->item(i)->data(Qt::CheckStateRole).isValid();
  if (checkable) {
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(picked[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    return;
  }
  const auto mode = list->selectionMode();
  // A single-selection list takes at most one entry; no entries at all just clears the selection.
  if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection &&
      a.entries.size() > 1)
    Refuse(a, "takes one entry only");
  list->clearSelection();
  for (int i = 0; i < list->count(); ++i)
    if (picked[static_cast<size_t>(i)]) list->item(i)->setSelected(true);
}

}  // namespace

void PerformAction(const ScriptAction& a) {
  // The control is found and checked before any focus moves, so a refused action changes nothing.
  QObject* control = FindControl(a);
  switch (a.kind) {
    case ActionKind::Select:
    case ActionKind::Type:
    case ActionKind::Click:
    case ActionKind::Check:
      // Only these kinds take the focus first; a key, a right-click and a pick act where the focus
      // already is.
      TakeFocus(control);
      break;
    default:
      break;
  }
  switch (a.kind) {
    case ActionKind::Select:
      return Select(a, control);
    case ActionKind::Type:
      return Type(a, control);
    case ActionKind::Key:
      return Key(a, control);
    case ActionKind::Click:
      return Click(control);
    case ActionKind::RightClick:
      return RightClick(a, control);
    case ActionKind::Check:
      return Check(a, control);
    case ActionKind::Pick:
      return Pick(a, control);
    default:
      return;
  }
}

ScriptActions::ScriptActions(std::vector<ScriptStep> steps, ScriptedOperator& op,
                             WindowRegistry& windows, Clock& clock,
                             std::function<void(const std::string&)> fail)
    : steps_(std::move(steps)), op_(op), windows_(windows), clock_(clock), fail_(std::move(fail)) {
  // kTickMs sets how often Tick checks whether the next step may run.
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
}

void ScriptActions::Start() {
  tick_.start();
}

void ScriptActions::Stop() {
  // Unlike Fail, Stop ends the run without calling the fail callback.
  failed_ = true;
  tick_.stop();
}

void ScriptActions::Fail(const std::string& error) {
  failed_ = true;
  tick_.stop();
  fail_(error);
}

bool ScriptActions::MayAct() const {
  QWidget* popup = QApplication::activePopupWidget();
  QWidget* modal = QApplication::activeModalWidget();
  // Between actions: when the program is idle in its main loop, or has opened a window the
  // operator works in (e.g. the viewer from a timer), not while a handler waits for something.
  if (running_.empty())
    return QThread::currentThread()->loopLevel() <= baseLevel_ || popup || modal;
  // An action still running may only be followed from inside the window it opened.
  const Frame& inner = running_.back();
  // While an action runs, a next one may come only from a popup or modal window other than the
  // ones up when it started, e.g. a dialog its click opened.
  return (popup && popup != inner.popup) || (modal && modal != inner.modal);
}

void ScriptActions::Tick() {
  if (failed_) return;
  // The lowest loop level any tick ran at is kept as the idle main loop's level.
  baseLevel_ = std::min(baseLevel_, QThread::currentThread()->loopLevel());
  if (exitPressed_) {
    // After Exit was pressed each tick only watches the deadline; the program itself has to end.
    if (clock_.Now() >= deadline_)
      Fail("the program did not end within " + std::to_string(kExitGraceSeconds) +
           " s after Exit was pressed");
    return;
  }
  if (waiting_) {
    if (!WaitDone()) return;
    waiting_ = nullptr;
  }
  // posted_ keeps at most one RunNext queued.
  if (posted_ || !MayAct()) return;
  if (next_ >= steps_.size()) {
    // Exit is pressed only when no window is left open and no action is still running.
    if (!WindowLeftOpen() && running_.empty()) PressExit();
    return;
  }
  // Taken from a timer of its own: a repeating timer does not fire again inside its own slot,
  // and the action may open a window whose loop must go on taking actions.
  posted_ = true;
  QTimer::singleShot(0, this, [this] {
    posted_ = false;
    RunNext();
  });
}

// The first sight of an open popup or modal window starts a grace of kOpenWindowGraceSeconds; a
// different window restarts it, and the same one still open at the deadline fails the run. Returns
// true while such a window is open.
bool ScriptActions::WindowLeftOpen() {
  QWidget* open = QApplication::activePopupWidget();
  if (!open) open = QApplication::activeModalWidget();
  if (!open) {
    leftOpen_ = nullptr;
    return false;
  }
  if (open != leftOpen_) {
    leftOpen_ = open;
    leftOpenDeadline_ = clock_.Now() + std::chrono::seconds(kOpenWindowGraceSeconds);
  } else if (clock_.Now() >= leftOpenDeadline_) {
    const std::string name = FromQString(open->objectName());
    Fail("the script is used up while the window " +
         (name.empty() ? std::string("\"") + FromQString(open->windowTitle()) + "\"" : name) +
         " is open: an operator would have to close it");
  }
  return true;
}

bool ScriptActions::WaitDone() {
  const ScriptAction& a = *waiting_;
  const bool late = clock_.Now() >= deadline_;
  switch (a.kind) {
    case ActionKind::WaitWindow:
      // The window registry is asked by title on every tick until the deadline.
      if (windows_.FindByTitle(a.text)) return true;
      if (late) Fail(a.source + ": no window titled \"" + a.text + "\" appeared");
      return false;
    case ActionKind::WaitAnalyses:
      // A program that never set the analysis check fails such a wait at once.
      if (!analysesPending_) {
        Fail(a.source + ": this program has no analysis queue");
        return false;
      }
      if (!analysesPending_()) return true;
      if (late) Fail(a.source + ": analyses still pending");
      return false;
    default:
      // A plain Wait ends only at its deadline.
      return late;
  }
}

void ScriptActions::RunNext() {
  // Checked again, since state may have changed between the post and this call.
  if (failed_ || waiting_ || !MayAct() || next_ >= steps_.size()) return;
  const ScriptStep& step = steps_[next_++];
  // Reset for each step, so only the script's last action decides whether the main Exit was
  // already clicked.
  mainExitClicked_ = false;
  // Answers left from the step before mean a question the script expected never came; the run
  // fails before this step's answers are added.
  if (op_.Pending() > 0)
    return Fail("before \"" + step.action.source + "\" (line " + std::to_string(step.action.line) +
                "): " + std::to_string(op_.Pending()) + " answer(s) of the script were not used");
  for (const auto& answer : step.answers) op_.Answer(answer);
  op_.Note("action", step.action.source);
  const ScriptAction& a = step.action;
  if (a.kind == ActionKind::Wait || a.kind == ActionKind::WaitWindow ||
      a.kind == ActionKind::WaitAnalyses) {
    waiting_ = &a;
    // Seconds become rounded milliseconds, e.g. 1.5 gives 1500 ms.
    deadline_ = clock_.Now() + std::chrono::milliseconds(std::llround(a.seconds * 1000));
    // A wait already met ends here, without waiting a tick.
    if (WaitDone()) waiting_ = nullptr;
    return;
  }
  // The picture of the control's window is taken before the action, as "<folder>/<line>-<window
  // name>.png".
  if (!pictureFolder_.empty()) SavePicture(a);
  // The frame records the modal and popup windows up at the start for MayAct; it is popped when
  // the action returns, which for a click opening a modal window is after that window closes.
  running_.push_back({QApplication::activeModalWidget(), QApplication::activePopupWidget()});
  try {
    if (a.kind == ActionKind::Click && a.control.name == "cmdExit") {
      QWidget* owner = OwnerWindow(FindControl(a));
      mainExitClicked_ = owner && owner->objectName() == "frmMain";
    }
    PerformAction(a);
  } catch (const ScriptActionError& e) {
    Fail(e.what());
  }
  running_.pop_back();
}

void ScriptActions::SavePicture(const ScriptAction& a) {
  QWidget* window = nullptr;
  try {
    window = OwnerWindow(FindControl(a));
  } catch (const ScriptActionError&) {
    return;  // the action itself reports it
  }
  if (!window) return;
  const QString file = ToQString(pictureFolder_) + "/" + QString::number(a.line) + "-" +
                       window->objectName() + ".png";
  if (!window->grab().save(file)) op_.Note("picture", "cannot save " + FromQString(file));
}

void ScriptActions::PressExit() {
  exitPressed_ = true;
  // The grace starts before the checks below, so every way out of this method leaves Tick watching
  // the deadline.
  deadline_ = clock_.Now() + std::chrono::seconds(kExitGraceSeconds);
  if (op_.Pending() > 0)
    return Fail("the script is used up but " + std::to_string(op_.Pending()) +
                " answer(s) of it were not used");
  // A script that ends with the main window's own Exit is not pressed twice; another window's
  // Exit (the options window's) is not the program's.
  if (mainExitClicked_) return;
  ScriptAction exit;
  exit.kind = ActionKind::Click;
  exit.control = {"frmMain", "cmdExit"};
  exit.source = "click frmMain.cmdExit";
  QWidget* main = nullptr;
  // Of several visible windows named frmMain the last one found is used.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmMain" && w->isVisible()) main = w;
  if (main && FindIn(main, "cmdExit")) {
    op_.Note("action", exit.source + " (script used up)");
    try {
      PerformAction(exit);
      return;
    } catch (const ScriptActionError& e) {
      return Fail(std::string(e.what()) + " (script used up)");
    }
  }
  op_.Note("action", "quit (script used up)");
  // Without a main window Exit button, the application's event loop is told to quit.
  QCoreApplication::quit();
}

}  // namespace zantrel
