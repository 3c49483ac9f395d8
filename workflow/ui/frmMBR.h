#pragma once
// frmMBR "Select Blade(s) to Inspect": a modal view over MbrSelection.
#include <QDialog>

#include "workflow/Rotors.h"

class QListWidget;

namespace zantrel {

class frmMBR : public QDialog {
  Q_OBJECT
 public:
  frmMBR(MbrSelection& form, QWidget* parent = nullptr);
  void Refresh();

 private:
  MbrSelection& form_;
  QListWidget* lstBlades_ = nullptr;
  bool syncing_ = false;
};

// Opens frmMBR modally over the given parent.
class QtMbrView : public MbrView {
 public:
  explicit QtMbrView(QWidget* parent = nullptr) : parent_(parent) {}
  void ShowModal(MbrSelection& form) override;

 private:
  QWidget* parent_;
};

}  // namespace zantrel
