// Fills the statistics database of an installation with made-up measurements of the demo part,
// for the README's picture: stats_demo_seed <installation folder> [measurements].
#include <QCoreApplication>
#include <iostream>

#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "tests/stats/DemoStatistics.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: stats_demo_seed <installation folder> [measurements]\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const auto config = zantrel::stats::ReadStatsConfig(folder / "zantrel.ini", folder);
  std::string error;
  const auto connection = zantrel::stats::OpenStatsDatabase(config, error);
  if (!connection) {
    std::cerr << error << "\n";
    return 1;
  }
  zantrel::stats::testing::DemoPlan plan;
  if (argc > 2) plan.measurements = std::atoi(argv[2]);
  const long long values = zantrel::stats::testing::SeedDemoStatistics(*connection, plan);
  std::cout << "stats_demo_seed: " << values << " values of " << plan.part << " in "
            << config.Describe() << "\n";
  zantrel::stats::CloseStatsDatabase(*connection);
  return 0;
}
