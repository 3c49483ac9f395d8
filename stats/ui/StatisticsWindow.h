#pragma once
// The statistics window with its database: opened from the console's menu on the active zone's
// part, or by itself (zanstat --window). The database stays open while the window object lives.
#include <filesystem>
#include <memory>
#include <string>

class QWidget;

namespace zantrel {
class ProgramPlatform;
}

namespace zantrel::stats {

class StatsQuery;
class StatsWindowModel;
class frmStatistics;

class StatisticsWindow {
 public:
  StatisticsWindow();
  ~StatisticsWindow();

  // Opens the installation's statistics database (once) and shows the window on the part and
  // operation, or raises it there. False, the operator told why, when the database cannot be
  // opened.
  bool Open(const std::filesystem::path& settingsFile, const std::filesystem::path& programFolder,
            const std::string& part, const std::string& operation, QWidget* owner = nullptr);
  frmStatistics* Window() const { return form_.get(); }
  const std::string& Connection() const { return connection_; }

 private:
  std::string connection_;
  std::unique_ptr<StatsQuery> query_;
  std::unique_ptr<StatsWindowModel> model_;
  std::unique_ptr<frmStatistics> form_;
};

// The standalone window of zanstat: runs until the operator closes it.
int RunStatisticsWindow(ProgramPlatform& program, const std::filesystem::path& programFolder,
                        const std::string& part, const std::string& operation);

}  // namespace zantrel::stats
