/*
 * Answers the program's questions to the operator with Qt's standard dialogs: message boxes, a
 * text prompt, a file-open dialog and a folder chooser. Each dialog is parented to the active
 * window and titled from the caller, else from the context's app title, else from the application
 * name. Windows-style filters ("description|patterns|...") are turned into Qt's filter form by
 * ConvertFilter before the file dialog gets them. A cancelled dialog gives nullopt, and chosen
 * paths come back with native separators. SetBusy shows the wait cursor while the program works.
 */
#include "platform/qt/QtOperator.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "foundation/Context.h"
#include "platform/qt/QtText.h"

namespace zantrel {

namespace {

// The first non-empty source wins: the caller's title, then the context's app title, then the
// application name.
QString BoxTitle(const std::string& title) {
  if (!title.empty()) return ToQString(title);
  if (HasContext()) return ToQString(Ctx().appTitle);
  return QApplication::applicationName();
}

// When no window is active this is null and the dialog opens without a parent.
QWidget* Parent() {
  return QApplication::activeWindow();
}

// "*.*" matches every file on Windows, also names without a dot.
QString ConvertPatterns(const QString& patterns) {
  // Splits on semicolons, commas and blanks and drops exact duplicates; e.g. "*.txt;*.TXT, *.*"
  // gives "*.txt *.TXT *", and nothing at all gives "*".
  QStringList out;
  for (QString p : patterns.split(QRegularExpression("[;,\\s]+"), Qt::SkipEmptyParts)) {
    if (p == "*.*") p = "*";
    if (!out.contains(p)) out << p;
  }
  return out.isEmpty() ? QString("*") : out.join(' ');
}

}  // namespace

// Takes description|patterns pairs; e.g. "Text files (*.txt)|*.txt|All (*.*)|*.*" gives "Text
// files (*.txt);;All (*)", since the shown patterns are removed from each description and the
// converted ones appended.
QString QtOperator::ConvertFilter(const std::string& filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // A trailing description without a pattern part serves as its own patterns, e.g. a lone
    // "*.log" gives "*.log".
    const QString patterns = i + 1 < parts.size() ? parts[i + 1] : description;
    // Qt reads the patterns from the last parentheses of the entry, so the shown ones are replaced.
    description.remove(QRegularExpression("\\s*\\([^()]*\\)\\s*$"));
    // An empty pair, such as the one a trailing "|" leaves, adds no entry.
    if (description.isEmpty() && patterns.trimmed().isEmpty()) continue;
    const QString converted = ConvertPatterns(patterns);
    // When the description reads the same as its patterns, e.g. "*.csv|*.csv", the entry is the
    // bare "*.csv" instead of "*.csv (*.csv)".
    const bool bare = description.isEmpty() || ConvertPatterns(description) == converted;
    entries << (bare ? converted : description + " (" + converted + ")");
  }
  return entries.join(";;");
}

Answer QtOperator::Box(const std::string& text, const std::string& title, Buttons buttons) {
  QMessageBox box(Parent());
  box.setWindowTitle(BoxTitle(title));
  box.setText(ToQString(text));
  switch (buttons) {
    case Buttons::Ok:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // exec() gives the standard button pressed; any other result lands in the default branch, which
  // answers as the escape button would: Ok for an Ok box, No for yes/no boxes, Cancel for the
  // rest.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:  // closed without a button
      if (buttons == Buttons::Ok) return Answer::Ok;
      return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                             : Answer::Cancel;
  }
}

std::optional<std::string> QtOperator::Input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  bool ok = false;
  const QString shownDefault = ToQString(defaultText);
  const QString text = QInputDialog::getText(Parent(), BoxTitle(title), ToQString(prompt),
                                             QLineEdit::Normal, shownDefault, &ok);
  // Cancel or closing the dialog gives nullopt, which differs from an accepted empty text.
  if (!ok) return std::nullopt;
  // An untouched default comes back as the very bytes it came in.
  if (text == shownDefault) return defaultText;
  return FromQString(text);
}

std::optional<std::string> QtOperator::OpenFile(const std::string& title, const std::string& filter,
                                                const std::string& initialFolder,
                                                const std::string& initialName) {
  // An absolute name, or a name without a folder, is used alone; otherwise it is joined to the
  // folder, e.g. "/data" and "run.txt" give "/data/run.txt".
  QString start = PathToQString(initialFolder);
  if (!initialName.empty()) {
    const QString name = PathToQString(initialName);
    start = QDir::isAbsolutePath(name) || start.isEmpty() ? name : QDir(start).filePath(name);
  }
  const QString chosen =
      QFileDialog::getOpenFileName(Parent(), BoxTitle(title), start, ConvertFilter(filter));
  if (chosen.isEmpty()) return std::nullopt;
  return PathFromQString(QDir::toNativeSeparators(chosen));
}

std::optional<std::string> QtOperator::ChooseFolder(const std::string& title,
                                                    const std::string& initialFolder) {
  const QString chosen =
      QFileDialog::getExistingDirectory(Parent(), BoxTitle(title), PathToQString(initialFolder));
  if (chosen.isEmpty()) return std::nullopt;
  return PathFromQString(QDir::toNativeSeparators(chosen));
}

void QtOperator::SetBusy(bool busy) {
  // busy_ keeps at most one override cursor pushed, since Qt stacks override cursors and every
  // push needs its own restore; without a QApplication nothing changes, busy_ included.
  if (busy == busy_ || !QApplication::instance()) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace zantrel
