/*
 * Runs a modal blade-picking dialog over MbrSelection. The list's selection is copied row by row
 * into the model, and each button calls the matching model handler. Refresh then copies the model
 * back into the list. The dialog closes once the model's open flag is cleared. QtMbrView runs the
 * dialog and treats a close by the frame as Cancel.
 */
#include "workflow/ui/frmMBR.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel {

namespace {
QString Tr(const char* text) {
  return ToQString(Translate(text));
}
}  // namespace

frmMBR::frmMBR(MbrSelection& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("frmMBR");
  setWindowTitle(Tr("Select Blade(s) to Inspect"));
  auto* box = new QVBoxLayout(this);
  lstBlades_ = new QListWidget;
  lstBlades_->setObjectName("lstBlades");
  lstBlades_->setSelectionMode(QAbstractItemView::MultiSelection);
  box->addWidget(lstBlades_);
  connect(lstBlades_, &QListWidget::itemSelectionChanged, this, [this] {
    // Refresh sets selections itself, which fires this signal; without the guard, a half-updated
    // list would be written back into the model.
    if (syncing_) return;
    for (int i = 0; i < lstBlades_->count(); ++i)
      form_.Select(i, lstBlades_->item(i)->isSelected());
  });
  auto* row = new QHBoxLayout;
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdAll", "All"}, {"cmdNone", "None"}, {"cmdCancel", "Cancel"}, {"cmdOK", "OK"}};
  for (auto [name, caption] : buttons) {
    auto* button = new QPushButton(Tr(caption));
    button->setObjectName(name);
    row->addWidget(button);
    const std::string which = name;
    connect(button, &QPushButton::clicked, this, [this, which] {
      if (which == "cmdAll") form_.cmdAll_Click();
      if (which == "cmdNone") form_.cmdNone_Click();
      if (which == "cmdCancel") form_.cmdCancel_Click();
      if (which == "cmdOK") form_.cmdOK_Click();
      Refresh();
      // After any button, the dialog shows the handler's effect (for example All or None), then
      // closes once the handler has cleared open.
      if (!form_.open) accept();
    });
  }
  box->addLayout(row);
  resize(320, 420);
  Refresh();
}

void frmMBR::Refresh() {
  syncing_ = true;
  // The rows are rebuilt only when the count differs; with the same count, the existing item texts
  // stay.
  if (lstBlades_->count() != static_cast<int>(form_.lstBlades.size())) {
    lstBlades_->clear();
    for (const auto& entry : form_.lstBlades) {
      auto* item = new QListWidgetItem(ToQString(entry.text), lstBlades_);
      // Non-selectable entries are also disabled, so they cannot be picked or focused.
      if (!entry.selectable)
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable & ~Qt::ItemIsEnabled);
    }
  }
  for (int i = 0; i < lstBlades_->count(); ++i)
    lstBlades_->item(i)->setSelected(form_.lstBlades[i].selected);
  syncing_ = false;
}

void QtMbrView::ShowModal(MbrSelection& form) {
  frmMBR window(form, parent_);
  // Centred over its parent, or on the screen without one (QDialog's own placement).
  window.exec();
  // Closing the window by its frame is a Cancel.
  if (form.open) form.cmdCancel_Click();
}

}  // namespace zantrel
