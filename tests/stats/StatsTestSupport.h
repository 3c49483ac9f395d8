#pragma once
// The database tests' fixture: a fresh database of the engine the test program is built for
// (SQLite, or with ZANSTAT_TEST_POSTGRES the shared test server), sample measurements, and
// installations that run the real zanstat program.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "stats/Measurement.h"
#include "stats/StatsConfig.h"
#include "stats/StatsDatabase.h"
#include "tests/stats/PostgresServer.h"

namespace zantrel::stats {

namespace fs = std::filesystem;

inline std::string PostgresServerPassword() {
  return testing::PostgresServer::Password();
}

// n values: C0 in tolerance, C1 with no nominal or tolerance, C2 out of tolerance, then more.
inline Measurement SampleMeasurement(const std::string& report, const std::string& source, int n) {
  Measurement m;
  m.report = report;
  m.source = source;
  m.part = "Demo";
  m.operation = "Final_Inspection";
  m.serial = "SN-0001";
  m.op = "M._Osei";
  m.cmm = "cmm7";
  m.partCount = "12";
  m.blade = "3";
  m.lot = "Lot_A";
  m.measuredAt = "2026-12-13 07:05:09";
  m.fields = {{"Serial", "SN-0001"}, {"CMM", "cmm7"}, {"OPERATOR", "M._Osei"}};
  for (int k = 0; k < n; ++k) {
    Value v;
    v.calc = "C" + std::to_string(k);
    v.section = k == 2 ? "B-B" : "A-A";
    if (k == 0) {
      v.actual = 10.001, v.nominal = 10, v.plusTol = 0.005, v.minusTol = -0.005;
      v.deviation = 0.001;
    } else if (k == 1) {
      v.actual = 2.5;
    } else if (k == 2) {
      v.actual = 0.25, v.nominal = 0.2, v.plusTol = 0.04, v.minusTol = -0.04, v.deviation = 0.05;
      v.oot = true;
    } else {
      v.actual = k, v.nominal = k, v.plusTol = 1, v.minusTol = -1, v.deviation = 0;
    }
    m.values.push_back(v);
  }
  return m;
}

// The result rows, fields parted by "|", a line each, NULL for an empty value.
inline std::string Rows(const std::string& connection, const std::string& sql) {
  QSqlQuery query(QSqlDatabase::database(QString::fromStdString(connection)));
  if (!query.exec(QString::fromStdString(sql))) return "ERROR " + sql;
  std::string out;
  while (query.next()) {
    for (int c = 0; c < query.record().count(); ++c) {
      if (c) out += "|";
      out += query.value(c).isNull() ? "NULL" : query.value(c).toString().toStdString();
    }
    out += "\n";
  }
  return out;
}

inline std::string Unique() {
  static std::atomic<int> counter{0};
  return std::to_string(getpid()) + "_" + std::to_string(++counter);
}

class StatsDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zanstat-db-" + Unique());
    fs::create_directories(folder_);
    config_.database = folder_ / "zanstat.db";
    config_.spool = folder_ / "statspool";
    config_.password = PostgresServerPassword();
#ifdef ZANSTAT_TEST_POSTGRES
    auto& server = testing::SharedPostgres();
    ASSERT_TRUE(server.Running() || server.Start()) << server.Error();
    config_.server = server.NewDatabase("zanstat_" + Unique());
    ASSERT_FALSE(config_.server.empty());
#endif
  }
  void TearDown() override {
    for (const auto& c : connections_) CloseStatsDatabase(c);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::optional<std::string> Open() {
    std::string error;
    auto connection = OpenStatsDatabase(config_, error);
    EXPECT_TRUE(connection) << error;
    if (connection) connections_.push_back(*connection);
    return connection;
  }

  long Count(const std::string& table) {
    auto connection = Open();
    if (!connection) return -1;
    return std::stol("0" + Rows(*connection, "SELECT COUNT(*) FROM " + table));
  }

  // The database out of reach: the server stopped, or the SQLite file replaced by one that is
  // not a database (the real one kept aside).
  void MakeUnreachable() {
    for (const auto& c : connections_) CloseStatsDatabase(c);
    connections_.clear();
#ifdef ZANSTAT_TEST_POSTGRES
    ASSERT_TRUE(testing::SharedPostgres().Stop());
#else
    fs::rename(config_.database, folder_ / "kept.db");
    std::ofstream(config_.database, std::ios::binary) << kNotADatabase;
#endif
  }
  void MakeReachable() {
#ifdef ZANSTAT_TEST_POSTGRES
    ASSERT_TRUE(testing::SharedPostgres().Start());
#else
    // The file that was not a database is left as it was.
    std::ifstream in(config_.database, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), kNotADatabase);
    for (const char* beside : {"-journal", "-wal", "-shm"})
      EXPECT_FALSE(fs::exists(fs::path(config_.database.string() + beside))) << beside;
    fs::rename(folder_ / "kept.db", config_.database);
#endif
  }

  static constexpr const char* kNotADatabase = "Part list of the week\r\nA123 12 pcs\r\n";
  fs::path folder_;
  StatsConfig config_;
  std::vector<std::string> connections_;
};

// An installation with its own zanstat, settings naming the test's database, and an unattended
// operator whose message boxes land in a transcript.
class Installation {
 public:
  Installation(const std::string& name, const StatsConfig& config, const fs::path& root)
      : folder_(root / ("install-" + name)) {
    fs::create_directories(folder_);
    fs::copy_file(fs::path(ZANTREL_BINARY_DIR) / "stats" / "zanstat", folder_ / "zanstat",
                  fs::copy_options::overwrite_existing);
    std::ofstream ini(folder_ / "zantrel.ini", std::ios::binary);
    ini << "StatsDatabase = " << config.database.string() << " ! the test's\r\n";
    if (config.UsesServer()) ini << "StatsServer = " << config.server << "\r\n";
    ini << "StatsPassword = " << PostgresServerPassword() << "\r\n";
    std::ofstream(folder_ / "answers.txt") << "# message boxes need no answer\n";
  }

  // The analysis of report name with n values, handed to zanstat as the analysis program does.
  int Analyse(const std::string& report, int n) {
    const fs::path rpt = folder_ / (report + ".rpt");
    std::ofstream(rpt, std::ios::binary)
        << "PART Demo\r\nDATE 12/13/26 07:05:09\r\nTEXT Serial=SN-" << report
        << "\r\nTEXT OPERATION=Final\r\nSAVEDP ON\r\nNUM_SECT  1 \r\n";
    const fs::path csv = folder_ / (report + ".savedp.csv");
    std::ofstream values(csv, std::ios::binary);
    values << "Part,Serial,Date,Section,Z,Code,Calculation,Actual,Nominal,Deviation,Plus,Minus,"
              "Status\r\n";
    for (int k = 0; k < n; ++k)
      values << "Demo,S,d,A-A,1.0,C" << k << ",c," << k << ".5,1.0,0.5,1.0,-1.0,OK\r\n";
    values.close();
    const std::string command = "cd '" + folder_.string() +
                                "' && QT_QPA_PLATFORM=offscreen ZANTREL_OPERATOR_SCRIPT=answers.txt"
                                " ./zanstat --analysis '" +
                                rpt.string() + "' '" + csv.string() + "' >>run.log 2>&1";
    const int status = std::system(command.c_str());
    // Every run writes its own transcript.
    transcripts_ += Read("answers.txt.transcript");
    EXPECT_FALSE(fs::exists(csv)) << "the values file handed over is taken";
    return status;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Transcript() const { return transcripts_; }
  std::string LogText() const { return Read("zanstat.log") + Read("run.log"); }
  int Messages() const {
    std::istringstream in(Transcript());
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind("message", 0) == 0;
    return count;
  }
  int Spooled() const {
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_ / "statspool", ec), end; !ec && it != end;
         it.increment(ec))
      count += it->path().extension() == ".msr";
    return count;
  }

 private:
  fs::path folder_;
  std::string transcripts_;
};

}  // namespace zantrel::stats
