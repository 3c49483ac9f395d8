// The statistics program: stores analysis and host results in the statistics database, through
// the spool, so a database out of reach loses nothing.
#include <QCoreApplication>
#include <QLockFile>
#include <filesystem>
#include <iostream>

#include "foundation/Context.h"
#include "foundation/FileOps.h"
#include "foundation/TextFile.h"
#include "host/api/Binding.h"
#include "host/api/HostError.h"
#include "platform/Operator.h"
#include "platform/qt/ProgramPlatform.h"
#include "platform/qt/QtText.h"
#include "stats/HostInput.h"
#include "stats/StatsWriter.h"
#include "stats/Zanstat.h"
#include "stats/ui/StatisticsWindow.h"
#include "stats/ui/frmUpdating.h"

using namespace zantrel;
using namespace zantrel::stats;

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Zanstat";
// How long a run waits for another one writing the spool (a slow server, a full shift).
constexpr int kLockWaitMs = 120000;

class Run {
 public:
  Run(ProgramPlatform& program, fs::path folder)
      : program_(program),
        folder_(std::move(folder)),
        config_(ReadStatsConfig(folder_ / "zantrel.ini", folder_)),
        spool_(config_.spool) {}

  int Do(const Job& job) {
    std::optional<Measurement> m;
    if (job.kind == Job::Kind::Analysis) m = Analysis(job);
    if (job.kind == Job::Kind::Host) m = Host(job);
    if (job.kind != Job::Kind::Flush && !m) return 1;

    frmUpdating window(m ? m->part : "", m ? m->serial : "spool");
    window.show();
    QCoreApplication::processEvents();
    if (m && !Spooled(*m, job)) return 1;
    const Delivery d = Deliver();
    window.close();
    QCoreApplication::processEvents();
    for (const std::string& line : d.log) Log(line);
    if (d.message) Tell(*d.message);
    return 0;
  }

 private:
  void Log(const std::string& line) {
    try {
      AppendLine(folder_ / "zanstat.log", NowText() + "  " + config_.Scrub(line));
    } catch (const std::exception&) {
      std::cerr << "zanstat: " << config_.Scrub(line) << "\n";
    }
  }

  void Tell(const std::string& text) {
    Log(text);
    if (Operator* op = program_.Services().op) op->Message(config_.Scrub(text), kTitle);
  }

  std::optional<Measurement> Analysis(const Job& job) {
    std::string error;
    auto m = AnalysisMeasurement(job.report, job.values, error);
    if (!m) Tell(error + " Nothing is stored for " + job.report + ".");
    return m;
  }

  std::optional<Measurement> Host(const Job& job) {
    std::string headerError;
    const auto header = ReadReportHead(NativePath(job.header), headerError);
    try {
      host::BindOptions options;
      // Joins the running host only: a routine's values live in the host that runs it.
      options.executable = "/nonexistent/kormet";
      auto application = host::BindKormet(options);
      auto routine = application ? application->ActivePartProgram() : nullptr;
      if (!routine) {
        Tell("The measurement host has no active routine; no dimension is stored.");
        return std::nullopt;
      }
      std::vector<std::string> missing;
      auto values = HostValues(*routine->Commands(), job.dimensions, missing);
      if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += " " + name;
        Log("Dimensions not found in " + routine->Name() + ":" + names + ".");
      }
      return HostMeasurement(header, routine->PartName(), routine->SerialNumber(),
                             std::move(values));
    } catch (const host::HostError& error) {
      Tell("No measurement host answers; no dimension is stored." + ErrorText(error));
      return std::nullopt;
    }
  }

  // Into the spool first, so nothing is lost whatever the database does.
  bool Spooled(const Measurement& m, const Job& job) {
    std::string error;
    if (!spool_.Put(m, error)) {
      Tell(error + " The results of " + m.report + " are not stored.");
      return false;
    }
    // The values file was handed over; the spool holds them now.
    if (job.kind == Job::Kind::Analysis) DeleteFileIfExists(job.values);
    return true;
  }

  Delivery Deliver() {
    std::error_code ec;
    fs::create_directories(config_.spool, ec);
    QLockFile lock(PathToQString((config_.spool / "spool.lock").string()));
    // Stale only when its program has ended: writing a long spool may take minutes.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs)) {
      Delivery d;
      d.log.push_back("Another zanstat is writing the spool; the results wait there.");
      return d;
    }
    SqlStore store(config_);
    return WriteSpool(spool_, store);
  }

  ProgramPlatform& program_;
  fs::path folder_;
  StatsConfig config_;
  Spool spool_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  const auto job = ParseJob(args, error);
  if (!job) {
    std::cerr << error << "\n" << UsageText();
    return 2;
  }
  if (job->kind == Job::Kind::Help) {
    std::cout << UsageText();
    return 0;
  }
  // Started by the analysis program or a routine on a machine without a display: the window
  // is then drawn offscreen, as the host's is.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunProgram(argc, argv, kTitle, [&](ProgramPlatform& program) {
    Context context;
    context.platform = program.Services();
    context.debugLevel = 0;
    context.appTitle = kTitle;
    const fs::path folder = PathFromQString(QCoreApplication::applicationDirPath());
    context.programFolder = folder;
    ScopedContext scope(context);
    if (job->kind == Job::Kind::Window)
      return RunStatisticsWindow(program, folder, job->part, job->operation);
    return Run(program, folder).Do(*job);
  });
}
