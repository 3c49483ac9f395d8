/*
 * Shows an AnalysisProgress model as a busy bar and a wrapping, selectable label in one row.
 * SetProgress attaches the model, starts a 250 ms poll and hooks the event dispatcher's
 * aboutToBlock; both call Refresh. Refresh updates the model against the context clock and
 * repaints only when that update reports a change.
 */
#include "console/ui/StatusLine.h"

#include <QAbstractEventDispatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "foundation/Context.h"
#include "platform/Clock.h"
#include "platform/qt/QtText.h"
#include "reports/AnalysisProgress.h"

namespace zantrel {

namespace {
constexpr int kPollMs = 250;
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusLine");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 4);
  busy_ = new QProgressBar;
  busy_->setObjectName("prgAnalysis");
  busy_->setRange(0, 0);  // moving without an end: how long an analysis takes is not known
  busy_->setTextVisible(false);
  busy_->setFixedSize(90, 14);
  busy_->hide();
  text_ = new QLabel;
  text_->setObjectName("lblAnalysis");
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(busy_, 0, Qt::AlignVCenter);
  row->addWidget(text_, 1);
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &StatusLine::Refresh);
}

void StatusLine::SetProgress(AnalysisProgress* progress) {
  progress_ = progress;
  // A null model stops the poll, and the dispatcher hook stays connected. Refresh then returns at
  // once because progress_ is null.
  if (!progress_) {
    poll_->stop();
    return;
  }
  // start() restarts a running timer, so calling SetProgress again still leaves one 250 ms poll.
  // UniqueConnection below keeps aboutToBlock from being connected to Refresh twice.
  poll_->start();
  // Also whenever the console waits: the queue changes inside report creation and the
  // monitor's tick, between two polls.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &StatusLine::Refresh,
            Qt::UniqueConnection);
  // Refreshes at once so the new model shows without waiting for the first tick.
  Refresh();
}

void StatusLine::Refresh() {
  // Without a context or a clock there is no time to pass, so the widgets keep what they last
  // showed.
  if (!progress_ || !HasContext() || !Ctx().platform.clock) return;
  // A false result from Update skips the repaint, so an idle poll leaves both widgets untouched.
  if (!progress_->Update(Ctx().platform.clock->Now())) return;
  busy_->setVisible(progress_->Busy());
  text_->setText(ToQString(progress_->Text()));
}

}  // namespace zantrel
