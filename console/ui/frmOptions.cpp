/*
 * Builds the Options dialog: eight tab pages with nothing on them, a sample caption and text
 * field, and OK, Cancel and Apply buttons. Every caption is translated once, when the dialog is
 * built, so a later language change does not reach an open dialog. Apply and OK pass to
 * frmOptionsApply and frmOptionsOK, and OK then closes the dialog as accepted.
 */
#include "console/ui/frmOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "console/UtilityMenus.h"
#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel {

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
  setObjectName("frmOptions");
  setWindowTitle(ToQString(Translate("Options")));
  resize(640, 360);  // room for all eight tabs

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("tbsOptions");
  // Each page's object name joins "fra" to the untranslated tab name, for example "fraNetwork", so
  // the name stays the same in every language while the tab caption shows the translated text.
  for (const char* name :
       {"Interface", "Network", "Report", "Statistics", "Misc", "Warnings", "Debug", "Kormet"}) {
    auto* page = new QWidget(tabs);
    page->setObjectName(QString("fra") + name);
    tabs->addTab(page, ToQString(Translate(name)));
  }
  auto* label = new QLabel(ToQString(Translate("Sample")), this);
  label->setObjectName("lblSample");
  auto* text = new QLineEdit(this);
  text->setObjectName("txtSample");

  auto* apply = new QPushButton(ToQString(Translate("Apply")), this);
  apply->setObjectName("cmdApply");
  auto* cancel = new QPushButton(ToQString(Translate("Cancel")), this);
  cancel->setObjectName("cmdCancel");
  auto* ok = new QPushButton(ToQString(Translate("OK")), this);
  ok->setObjectName("cmdOK");

  auto* fields = new QHBoxLayout;
  fields->addWidget(label);
  fields->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // Apply leaves the dialog open, and OK runs frmOptionsOK before accept() so that step is
  // finished before the dialog closes; Cancel rejects without calling either of them.
  connect(apply, &QPushButton::clicked, this, [] { frmOptionsApply(); });
  connect(ok, &QPushButton::clicked, this, [this] {
    frmOptionsOK();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zantrel
