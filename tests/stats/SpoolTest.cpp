// The spool: measurements kept on disk, written in order, none lost, none twice, one message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "stats/Spool.h"
#include "stats/StatsRun.h"

namespace zantrel::stats {
namespace {

namespace fs = std::filesystem;

// The fields test encoding edge cases: a tab and backslash in the serial, a newline in a field
// name, CRLF in a field value, and a 1e-13 tail on each actual. The nominal is missing at k = 1
// and -1.5e300 elsewhere, so a round trip must keep exact doubles and absent values.
Measurement Sample(const std::string& report, int values) {
  Measurement m;
  m.report = report;
  m.source = "analysis";
  m.part = "Demo";
  m.serial = "SN\t1\\x";
  m.op = "M._Osei";
  m.measuredAt = "2026-12-13 07:05:09";
  m.fields = {{"Serial", "SN 1"}, {"Odd\nname", "line\r\nend"}};
  for (int k = 0; k < values; ++k) {
    Value v;
    v.section = "A-A";
    v.calc = "C" + std::to_string(k);
    v.actual = 0.1 * k + 1e-13;
    v.nominal = k == 1 ? std::nullopt : std::optional<double>(-1.5e300);
    v.plusTol = 0.005;
    v.minusTol = -0.005;
    v.deviation = 0.1 * k;
    v.oot = k % 2 == 1;
    m.values.push_back(v);
  }
  return m;
}

class SpoolTest : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, cleared first so leftovers from an earlier run
  // cannot count as pending.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("zanstat-spool-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(SpoolTest, AMeasurementComesBackAsItWent) {
  const Measurement m = Sample("r1", 3);
  std::string error;
  const auto back = ParseSpoolText(SpoolText(m), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->report, "r1");
  EXPECT_EQ(back->serial, m.serial);
  EXPECT_EQ(back->op, "M._Osei");
  EXPECT_EQ(back->measuredAt, m.measuredAt);
  EXPECT_EQ(back->fields, m.fields);
  ASSERT_EQ(back->values.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(back->values[k].calc, m.values[k].calc);
    // Exact equality demands that the spool's text form keeps every bit of the double.
    EXPECT_EQ(back->values[k].actual, m.values[k].actual);  // exactly, not nearly
    EXPECT_EQ(back->values[k].nominal, m.values[k].nominal);
    EXPECT_EQ(back->values[k].oot, m.values[k].oot);
  }
}

TEST_F(SpoolTest, AFileCutShortOrForeignIsRefused) {
  const std::string whole = SpoolText(Sample("r1", 2));
  std::string error;
  // Cutting the text just before the final "end" trailer must be refused with an "ends before"
  // message.
  EXPECT_FALSE(ParseSpoolText(whole.substr(0, whole.rfind("end")), error));
  EXPECT_NE(error.find("ends before"), std::string::npos);
  EXPECT_FALSE(ParseSpoolText("hello\n", error));
  EXPECT_FALSE(ParseSpoolText(whole + "value\tx\n", error));
  std::string lying = whole;
  // The trailer claims three values where two are written, so the count check must refuse it.
  lying.replace(lying.rfind("end\t2"), 5, "end\t3");
  EXPECT_FALSE(ParseSpoolText(lying, error));
  EXPECT_FALSE(ParseSpoolText("ZANSTAT SPOOL 1\nsource\tanalysis\nend\t0\n", error));  // no report
}

// A database that is down until told otherwise, and refuses a given report.
class FakeStore : public MeasurementStore {
 public:
  // up switches the whole store on or off, refuse names one report to reject, and stored records
  // the order of accepted writes.
  bool up = true;
  std::string refuse;
  std::vector<std::string> stored;
  bool Open(std::string& error) override {
    if (!up) error = "Cannot open the statistics database: down.";
    return up;
  }
  bool Store(const Measurement& m, std::string& error) override {
    if (!up || m.report == refuse) {
      error = "refused";
      return false;
    }
    stored.push_back(m.report);
    return true;
  }
};

TEST_F(SpoolTest, WrittenInOrderOnceTheDatabaseIsBackWithOneMessage) {
  Spool spool(folder_);
  FakeStore store;
  store.up = false;
  std::string error;
  int messages = 0;
  for (int k = 1; k <= 5; ++k) {
    ASSERT_TRUE(spool.Put(Sample("r" + std::to_string(k), 2), error)) << error;
    // While the store is down, every delivery leaves all k measurements waiting and stores none.
    // The message, mentioning the error text and the spool folder, comes only on the first failure
    // of the episode.
    const Delivery d = WriteSpool(spool, store);
    EXPECT_EQ(d.waiting, k);
    EXPECT_EQ(d.stored, 0);
    if (d.message) {
      ++messages;
      EXPECT_NE(d.message->find("down"), std::string::npos);
      EXPECT_NE(d.message->find(folder_.string()), std::string::npos);
    }
  }
  EXPECT_EQ(messages, 1);

  store.up = true;
  // Once the store is back, a single delivery writes all five in the order they were put, empties
  // the spool and sends no message.
  const Delivery back = WriteSpool(spool, store);
  EXPECT_EQ(back.stored, 5);
  EXPECT_EQ(back.waiting, 0);
  EXPECT_FALSE(back.message);
  EXPECT_EQ(store.stored, (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
  EXPECT_TRUE(spool.Pending().empty());
  EXPECT_EQ(WriteSpool(spool, store).stored, 0);  // none twice

  // A new episode is told again.
  store.up = false;
  // After a successful delivery, the next failure starts a new episode and is reported again.
  ASSERT_TRUE(spool.Put(Sample("r6", 1), error));
  EXPECT_TRUE(WriteSpool(spool, store).message);
}

TEST_F(SpoolTest, ARefusedWriteKeepsItAndEverythingAfterIt) {
  Spool spool(folder_);
  FakeStore store;
  store.refuse = "r2";
  std::string error;
  for (const char* r : {"r1", "r2", "r3"}) ASSERT_TRUE(spool.Put(Sample(r, 1), error));
  // Writing stops at the refused r2, so r3 is not tried even though the store would take it, and
  // both stay waiting.
  const Delivery d = WriteSpool(spool, store);
  EXPECT_EQ(store.stored, std::vector<std::string>{"r1"});
  EXPECT_EQ(d.waiting, 2);
  EXPECT_TRUE(d.message);
  store.refuse.clear();
  WriteSpool(spool, store);
  EXPECT_EQ(store.stored, (std::vector<std::string>{"r1", "r2", "r3"}));
}

TEST_F(SpoolTest, AFileThatIsNoMeasurementIsSetAsideNotLost) {
  Spool spool(folder_);
  FakeStore store;
  std::string error;
  ASSERT_TRUE(spool.Put(Sample("r1", 1), error));
  // A file with the spool's .msr extension but no spool format must be moved to the rejected
  // subfolder, not counted as waiting, and must not block r1.
  const fs::path broken = folder_ / "00000000000000000001-000000-00000000.msr";
  std::ofstream(broken) << "garbage";
  const Delivery d = WriteSpool(spool, store);
  EXPECT_EQ(store.stored, std::vector<std::string>{"r1"});
  EXPECT_EQ(d.waiting, 0);
  EXPECT_TRUE(fs::exists(folder_ / "rejected" / broken.filename()));
}

}  // namespace
}  // namespace zantrel::stats
