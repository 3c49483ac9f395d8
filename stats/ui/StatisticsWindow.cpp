/*
 * StatisticsWindow opens the statistics database connection on the first Open and builds the
 * query, the model and the form over it. Each later Open reloads the model on the chosen part and
 * operation and brings the form forward. The destructor removes the form, the model and the query
 * in that order, each resting on the one before it, and only then closes the connection.
 * RunStatisticsWindow uses the window as zanstat's standalone program and runs the Qt event loop
 * until it ends.
 */
#include "stats/ui/StatisticsWindow.h"

#include <QApplication>

#include "foundation/Debug.h"
#include "platform/qt/ProgramPlatform.h"
#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "stats/StatsQuery.h"
#include "stats/StatsWindowModel.h"
#include "stats/ui/frmStatistics.h"

namespace zantrel::stats {

StatisticsWindow::StatisticsWindow() = default;

StatisticsWindow::~StatisticsWindow() {
  form_.reset();
  model_.reset();
  query_.reset();
  if (!connection_.empty()) CloseStatsDatabase(connection_);
}

bool StatisticsWindow::Open(const std::filesystem::path& settingsFile,
                            const std::filesystem::path& programFolder, const std::string& part,
                            const std::string& operation, QWidget* owner) {
  DebugLog("StatisticsWindow: Open: part " + part + ", operation " + operation, 7);
  // A connection that no longer answers (the server restarted) is made afresh, same name.
  const bool reopen = query_ && !query_->Reachable();
  if (!query_ || reopen) {
    const StatsConfig config = ReadStatsConfig(settingsFile, programFolder);
    if (reopen) CloseStatsDatabase(connection_);
    std::string error;
    const auto connection = OpenStatsDatabase(config, error, reopen ? connection_ : "");
    if (!connection) {
      DebugLog(config.Scrub(error), 0, true);
      return false;
    }
    connection_ = *connection;
  }
  // Query, model and form are built once; a reopen keeps them.
  if (!query_) {
    query_ = std::make_unique<StatsQuery>(connection_);
    model_ = std::make_unique<StatsWindowModel>(*query_);
    form_ = std::make_unique<frmStatistics>(*model_, owner);
  }
  // Opened again: read afresh, so the values stored since show.
  model_->Open(part, operation);
  form_->show();
  form_->raise();
  form_->activateWindow();
  return true;
}

int RunStatisticsWindow(ProgramPlatform& program, const std::filesystem::path& programFolder,
                        const std::string& part, const std::string& operation) {
  StatisticsWindow window;
  // Exit code 1 when the database cannot be opened; the event loop is then never entered.
  if (!window.Open(programFolder / "zantrel.ini", programFolder, part, operation)) return 1;
  program.StartScript();
  return QApplication::exec();
}

}  // namespace zantrel::stats
