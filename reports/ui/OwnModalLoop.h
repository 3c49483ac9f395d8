#pragma once
// A dialog shown modally in an event loop of its own rather than exec(): a window may open it
// from inside the loop of one the operator has just closed, before that loop has returned, and
// exec() refuses to run twice (the window would never be on screen).
#include <QDialog>
#include <QEventLoop>

namespace zantrel {

inline void ShowInOwnLoop(QDialog& dialog) {
  QEventLoop loop;
  const auto closed = QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  loop.exec(QEventLoop::DialogExec);
  QObject::disconnect(closed);
}

}  // namespace zantrel
