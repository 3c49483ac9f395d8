/*
 * Keeps a modeless Qt dialog in step with a CustomSections form: the constructor builds a
 * multi-select list and six buttons, then forwards selection changes and clicks to the form. The
 * form calls back through the listener set here, and Refresh rebuilds the list from
 * lstSect.entries and lstSect.chosen, translates the captions again, and shows, raises or hides
 * the window to follow form_.shown. syncing_ is what keeps Refresh's own list changes from being
 * sent back to the form. The destructor removes the listener so the form never calls into a
 * destroyed window.
 */
#include "bladefiles/ui/frmCustSections.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel {

frmCustSections::frmCustSections(CustomSections& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName("frmCustSections");
  setModal(false);
  auto* grid = new QGridLayout(this);
  lstSect_ = new QListWidget;
  lstSect_->setObjectName("lstSect");
  lstSect_->setSelectionMode(QAbstractItemView::MultiSelection);
  grid->addWidget(lstSect_, 0, 0, 6, 1);
  // Each change sends the state of every row, not only the row that changed. Changes made while
  // syncing_ is set are skipped, because clear and setSelected in Refresh also fire this signal.
  connect(lstSect_, &QListWidget::itemSelectionChanged, this, [this] {
    if (syncing_) return;
    for (int i = 0; i < lstSect_->count(); ++i) form_.Choose(i, lstSect_->item(i)->isSelected());
  });
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdDefault", "Default"}, {"cmdBaseTip", "Base/Tip"}, {"cmdAll", "All"},
      {"cmdNone", "None"},       {"cmdCancel", "Cancel"},    {"cmdOK", "OK"}};
  int row = 0;
  for (auto [name, caption] : buttons) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // The untranslated caption is kept on the button so that each Refresh can translate it again
    // from the source text instead of from the text already shown.
    button->setProperty("caption", caption);
    grid->addWidget(button, row++, 1);
    // Copied into a std::string so that the comparisons below compare text and not pointer values.
    const std::string which = name;
    connect(button, &QPushButton::clicked, this, [this, which] {
      if (which == "cmdDefault") form_.cmdDefault_Click();
      if (which == "cmdBaseTip") form_.cmdBaseTip_Click();
      if (which == "cmdAll") form_.cmdAll_Click();
      if (which == "cmdNone") form_.cmdNone_Click();
      if (which == "cmdCancel") form_.cmdCancel_Click();
      if (which == "cmdOK") form_.cmdOK_Click();
    });
  }
  resize(360, 380);
  // From here on, every change the form reports rebuilds this window.
  form_.SetListener([this] { Refresh(); });
  Refresh();
}

frmCustSections::~frmCustSections() {
  // The form must not call Refresh on a window that is being destroyed.
  form_.SetListener(nullptr);
}

void frmCustSections::Show(CustomSections& /*form*/) {
  Refresh();
}

// Escape and the close box go to the form's Cancel handler instead of QDialog::reject. Hiding is
// left to Refresh, which follows form_.shown.
void frmCustSections::reject() {
  form_.cmdCancel_Click();
}

void frmCustSections::Refresh() {
  syncing_ = true;
  // The caption comes translated from the options window (it names the zone).
  setWindowTitle(ToQString(form_.caption));
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setText(ToQString(Translate(button->property("caption").toString().toStdString())));
  lstSect_->clear();
  for (size_t i = 0; i < form_.lstSect.entries.size(); ++i) {
    auto* item = new QListWidgetItem(ToQString(form_.lstSect.entries[i]), lstSect_);
    item->setSelected(form_.lstSect.chosen[i]);
  }
  syncing_ = false;
  // The window is centred on the primary screen only when it goes from hidden to shown. After that
  // it is only raised, so it stays wherever the operator moved it.
  if (form_.shown && !isVisible()) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    show();
  }
  if (form_.shown) raise();
  if (!form_.shown && isVisible()) hide();
}

}  // namespace zantrel
