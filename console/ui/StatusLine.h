#pragma once
// The main window's status line: a busy bar while reports wait for their analysis, the names of
// those reports, when the last one was done and where the last print went.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace zantrel {

class AnalysisProgress;

class StatusLine : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLine(QWidget* parent = nullptr);
  // Shown from now on: read again whenever the console waits, and four times a second.
  void SetProgress(AnalysisProgress* progress);
  // Reads the model again and shows it.
  void Refresh();

 private:
  AnalysisProgress* progress_ = nullptr;
  QProgressBar* busy_;
  QLabel* text_;
  QTimer* poll_;
};

}  // namespace zantrel
