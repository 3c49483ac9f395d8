/*
 * A small dialog with a text label and a progress bar running from 0 to 100. Callers set the
 * title, label and value through it, and the std::string texts go through Shown before Qt displays
 * them.
 */
#include "geometry/ui/frmProgress.h"

#include <QVBoxLayout>

#include "foundation/Lang.h"

namespace zantrel {

namespace {

// Files and settings are 8-bit; show UTF-8 when it is valid, else Windows-1252's Latin range.
QString Shown(const std::string& text) {
  // A lone byte 0xE9 is not valid UTF-8, so decoding adds a replacement character and the text is
  // read as Latin-1 instead, which shows 'é'.
  const QString utf8 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog), label_(new QLabel(this)), bar_(new QProgressBar(this)) {
  setObjectName("frmProgress");
  setWindowTitle(Shown(Translate("Processing...")));
  label_->setObjectName("Label1");
  label_->setText(Shown(Translate("Processing Data File...")));
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  setMinimumWidth(360);
}

void frmProgress::SetCaption(const std::string& text) {
  setWindowTitle(Shown(text));
}

void frmProgress::SetLabel(const std::string& text) {
  label_->setText(Shown(text));
}

void frmProgress::SetValue(int value) {
  // Values are clamped to the bar's range, so 120 shows as 100 and -5 as 0.
  bar_->setValue(value < 0 ? 0 : (value > 100 ? 100 : value));
}

int frmProgress::Value() const {
  return bar_->value();
}

void frmProgress::Show() {
  show();
  // raise puts the dialog above the program's other windows after showing it.
  raise();
}

void frmProgress::Refresh() {
  // repaint draws at once instead of waiting for the event loop, so the bar moves during long work
  // that never returns to the loop.
  repaint();
}

void frmProgress::Close() {
  close();
}

}  // namespace zantrel
