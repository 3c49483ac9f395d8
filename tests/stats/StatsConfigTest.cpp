// Where the database is, from the installation's settings; the password kept out of every text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "stats/StatsConfig.h"

namespace zantrel::stats {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder under the system temporary directory and removes it whole
// afterwards, so a settings file written by one test never reaches the next.
class StatsConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "zanstat-config-test";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Writes the text in binary mode so the CRLF endings reach the reader unchanged, then reads it
  // with /opt/cmm as the folder that relative paths resolve against. The temporary stream is
  // destroyed, and so flushed and closed, before the read starts.
  StatsConfig Read(const std::string& text) {
    std::ofstream(folder_ / "zantrel.ini", std::ios::binary) << text;
    return ReadStatsConfig(folder_ / "zantrel.ini", "/opt/cmm");
  }
  fs::path folder_;
};

// With no settings file, both paths fall back to names inside the program folder, and with no
// server the description names the file.
TEST_F(StatsConfigTest, DefaultsBesideTheProgram) {
  const StatsConfig none = ReadStatsConfig(folder_ / "missing.ini", "/opt/cmm");
  EXPECT_EQ(none.database, fs::path("/opt/cmm/zanstat.db"));
  EXPECT_EQ(none.spool, fs::path("/opt/cmm/statspool"));
  EXPECT_FALSE(none.UsesServer());
  EXPECT_EQ(none.Describe(), "the statistics database /opt/cmm/zanstat.db");
}

// Keys match regardless of case, and a line starting with "!" is skipped. Text after " !" is
// dropped as a comment, while a "!" or "=" inside a value survives.
TEST_F(StatsConfigTest, KeysWithCommentsAndRelativePaths) {
  const StatsConfig c = Read(
      "!StatsDatabase = /commented/out.db\r\n"
      "statsdatabase = data/shop.db ! the shop's\r\n"
      "StatsSpool = /var/spool/zanstat\r\n"
      "StatsServer = host=db.shop port=5433 dbname=stats user=cmm7 ! shared\r\n"
      "StatsPassword = pa!ss=w ord ! kept apart\r\n");
  EXPECT_EQ(c.database, fs::path("/opt/cmm/data/shop.db"));
  EXPECT_EQ(c.spool, fs::path("/var/spool/zanstat"));
  EXPECT_EQ(c.server, "host=db.shop port=5433 dbname=stats user=cmm7");
  EXPECT_EQ(c.password, "pa!ss=w ord");
  EXPECT_TRUE(c.UsesServer());
  // The description takes only dbname, host and port from the server string. Scrub replaces every
  // occurrence of the password with eight asterisks.
  EXPECT_EQ(c.Describe(), "the statistics database stats on db.shop:5433");
  EXPECT_EQ(c.Scrub("auth failed for pa!ss=w ord, again pa!ss=w ord"),
            "auth failed for ********, again ********");
}

// Settings may be split by runs of spaces or a tab. The bad cases check that a missing dbname, a
// non-numeric port and an unknown key are each refused, and that neither the error nor Describe
// repeats a password written into the server string.
TEST_F(StatsConfigTest, ServerSettings) {
  std::string error;
  const auto p = ParseServer("dbname=stats  user=u host=h\tport=1", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->host, "h");
  EXPECT_EQ(p->port, "1");
  EXPECT_EQ(p->dbname, "stats");
  EXPECT_EQ(p->user, "u");
  const struct {
    const char* text;
    const char* error;
  } bad[] = {{"host=h user=u", "names no database"},
             {"dbname=d port=5x", "port is not a number"},
             {"dbname=d password=Secret1", "not one of"}};
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseServer(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
    EXPECT_EQ(error.find("Secret1"), std::string::npos) << error;
  }
  StatsConfig c;
  c.server = "dbname=d password=Secret1";
  EXPECT_EQ(c.Describe().find("Secret1"), std::string::npos);
}

}  // namespace
}  // namespace zantrel::stats
