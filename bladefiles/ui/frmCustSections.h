#pragma once
// frmCustSections "Select Custom Sections": a modeless view over CustomSections.
#include <QDialog>

#include "bladefiles/CustomSections.h"

class QListWidget;

namespace zantrel {

class frmCustSections : public QDialog, public CustSectionsView {
  Q_OBJECT
 public:
  frmCustSections(CustomSections& form, QWidget* parent = nullptr);
  ~frmCustSections() override;
  void Refresh();
  // CustSectionsView: the window follows the form's shown flag; this brings it to the front.
  void Show(CustomSections& form) override;

 protected:
  void reject() override;  // Escape or the frame's close: Cancel

 private:
  CustomSections& form_;
  QListWidget* lstSect_ = nullptr;
  bool syncing_ = false;
};

}  // namespace zantrel
