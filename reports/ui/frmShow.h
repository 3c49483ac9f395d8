#pragma once
// The report viewer: the shown file's path as caption, its text in RichTextBox1, Close and
// Print. Shown modally; its buttons go to the logic's commands.
#include <QDialog>

#include "reports/ReportViewer.h"

class QPushButton;
class QTextEdit;

namespace zantrel {

class frmShow : public QDialog, public ReportViewer {
  Q_OBJECT
 public:
  explicit frmShow(QWidget* parent = nullptr);

  bool IsVisible() override { return isVisible(); }
  void ShowModal(const ViewerContents& contents, ViewerCommands& commands) override;
  // Puts the contents into the window without showing it.
  void Bind(const ViewerContents& contents);

  // Escape and the title bar's close button: Close.
  void reject() override;

 private:
  QTextEdit* RichTextBox1;
  QPushButton* cmdClose;
  QPushButton* cmdPrint;
  ViewerCommands* commands_ = nullptr;
};

}  // namespace zantrel
