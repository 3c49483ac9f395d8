#pragma once
// The report viewer: the shown file's path as caption, its text in RichTextBox1, Close and
// Print. Shown modally; its buttons go to the logic's commands.
#include <QDialog>
#include <functional>
#include <string>

#include "reports/ReportViewer.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace zantrel {

class frmShow : public QDialog, public ReportViewer {
  Q_OBJECT
 public:
  explicit frmShow(QWidget* parent = nullptr);

  bool IsVisible() override { return isVisible(); }
  void ShowModal(const ViewerContents& contents, ViewerCommands& commands) override;
  void ShowStatus(const std::string& text) override;
  // Puts the contents into the window without showing it.
  void Bind(const ViewerContents& contents);

  // The section plot of the shown file (empty: none, no "Plot" button), and opening it.
  std::function<std::string(const std::string& shown)> plotOf;
  std::function<void(const std::string& plot)> openPlot;

  // Escape and the title bar's close button: Close.
  void reject() override;

 private:
  QTextEdit* RichTextBox1;
  QPushButton* cmdClose;
  QPushButton* cmdPrint;
  QPushButton* cmdPlot;
  std::string plot_;
  ViewerCommands* commands_ = nullptr;
  QLabel* lblStatus_ = nullptr;
};

}  // namespace zantrel
