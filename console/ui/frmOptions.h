#pragma once
// The placeholder settings window "Options": its tabs show nothing yet and it changes no setting.
#include <QDialog>

namespace zantrel {

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  explicit frmOptions(QWidget* parent = nullptr);
};

}  // namespace zantrel
