// The scan writes blade.rtf so that the console's reader finds two blocks per section, nose to
// tail and tail to nose, with the points moved as configured.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "geometry/ReadPts.h"
#include "platform/rtf/RtfRichText.h"
#include "platform/testing/TestPlatform.h"
#include "sim/kormet/Scan.h"

namespace zantrel::kormetsim {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ZANTREL_FIXTURES) / "sim";

const points& First(const ijk& block) {
  return block.Item(1);
}
const points& Last(const ijk& block) {
  return block.Item(block.Count());
}

std::optional<SectionSet> ReadBack(const fs::path& file) {
  RtfRichText rtf;
  MemoryProgress progress;
  return readData(rtf, file.string(), 4, progress);
}

TEST(Scan, WritesTwoBlocksPerSectionThatTheReaderTakesBack) {
  TestPlatform tp(0);
  const fs::path out = tp.File("blade.rtf");
  ScanSettings settings;
  settings.pointsPerHalf = 25;
  const ScanResult result = ScanBlade(kFixtures / "blade.txt", kFixtures, out, settings);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.sections, (std::vector<std::string>{"A", "B"}));

  auto sections = ReadBack(out);
  ASSERT_TRUE(sections.has_value());
  ASSERT_EQ(sections->Count(), 4);
  for (const auto& block : *sections) EXPECT_EQ(block.Count(), 25);
  // Section A nose to tail: from x -20 to x 20 at the section's height.
  const ijk& first = sections->Item(1);
  EXPECT_NEAR(First(first).x, -20.0, 0.05);
  EXPECT_NEAR(Last(first).x, 20.0, 0.05);
  EXPECT_NEAR(First(first).z, 10.0, 1e-5);
  // Tail back to nose, then section B.
  EXPECT_NEAR(First(sections->Item(2)).x, 20.0, 0.05);
  EXPECT_NEAR(Last(sections->Item(2)).x, -20.0, 0.05);
  EXPECT_NEAR(First(sections->Item(3)).z, 25.0, 1e-5);
}

// The nominal named on the SCAN line: a file of either format, or the blades folder, where the
// part's ".nom" is taken and, without it, its ".ua".
TEST(Scan, TakesTheNominalAsFileOrFromThePartFolder) {
  const struct {
    const char* name;
    fs::path bladeTxt, nominal;
    std::vector<std::string> sections;
    std::string error;
  } cases[] = {
      {".nom file", kFixtures / "blade.txt", kFixtures / "TB100" / "TB100.nom", {"A", "B"}, ""},
      {".ua file", kFixtures / "blade-ua.txt", kFixtures / "TU200" / "TU200.ua", {"R1", "R2"}, ""},
      {"folder with .nom", kFixtures / "blade.txt", kFixtures, {"A", "B"}, ""},
      {"folder with .ua", kFixtures / "blade-ua.txt", kFixtures, {"R1", "R2"}, ""},
      {"folder without the part",
       kFixtures / "blade-ua.txt",
       kFixtures / "TB100",
       {},
       "nominal file not found: " + (kFixtures / "TB100" / "TU200" / "TU200").string() +
           ".nom (nor TU200.ua)"},
      {"missing .ua file",
       kFixtures / "blade-ua.txt",
       kFixtures / "TU200" / "TU300.ua",
       {},
       "nominal file not found: " + (kFixtures / "TU200" / "TU300.ua").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform tp(0);
    const fs::path out = tp.File("blade.rtf");
    ScanSettings settings;
    settings.pointsPerHalf = 15;
    const ScanResult result = ScanBlade(c.bladeTxt, c.nominal, out, settings);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.sections, c.sections);
    if (!c.error.empty()) {
      EXPECT_FALSE(fs::exists(out));
      continue;
    }
    // Both parts are ellipses 40 long at heights 10 and 25, the nose at x -20.
    auto sections = ReadBack(out);
    ASSERT_TRUE(sections.has_value());
    ASSERT_EQ(sections->Count(), 4);
    EXPECT_NEAR(First(sections->Item(1)).x, -20.0, 0.05);
    EXPECT_NEAR(Last(sections->Item(1)).x, 20.0, 0.05);
    EXPECT_NEAR(First(sections->Item(1)).z, 10.0, 1e-5);
    EXPECT_NEAR(First(sections->Item(3)).z, 25.0, 1e-5);
  }
}

TEST(Scan, PartFolderHoldingBothFormatsGivesTheNom) {
  TestPlatform tp(0);
  const fs::path part = tp.File("blades/P1");
  fs::create_directories(part);
  fs::copy_file(kFixtures / "TB100" / "TB100.nom", part / "P1.nom");
  fs::copy_file(kFixtures / "TU200" / "TU200.ua", part / "P1.ua");
  const fs::path bladeTxt = tp.Write("blade.txt", "PART P1\n-20 0 10 0 0 0 FULL");
  const ScanResult result = ScanBlade(bladeTxt, tp.File("blades"), tp.File("blade.rtf"), {});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.sections, std::vector<std::string>{"A"});
}

TEST(Scan, UaNominalReadsItsSectionsAndFindsNoseAndTail) {
  std::string error;
  const auto sections = ReadNominal(kFixtures / "TU200" / "TU200.ua", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1].label, "R2");
  EXPECT_EQ(sections[1].points.size(), 12u);
  EXPECT_DOUBLE_EQ(sections[1].points[3].y, 5.0);
  EXPECT_DOUBLE_EQ(sections[1].points[3].z, 25.0);
  // The format names no edges: the two points farthest apart, the nose at the smaller x.
  EXPECT_EQ(sections[0].nose, 1);
  EXPECT_EQ(sections[0].tail, 7);
}

TEST(Scan, PointsFollowTheConfiguredOffsetAndTheSeed) {
  TestPlatform tp(0);
  ScanSettings exact;
  exact.offsetX = 0.25;
  exact.offsetY = -0.5;
  exact.rotation = 0;
  exact.noise = 0;
  ASSERT_EQ(ScanBlade(kFixtures / "blade.txt", kFixtures, tp.File("a.rtf"), exact).error, "");
  auto sections = ReadBack(tp.File("a.rtf"));
  ASSERT_TRUE(sections);
  EXPECT_NEAR(First(sections->Item(1)).x, -19.75, 1e-4);
  EXPECT_NEAR(First(sections->Item(1)).y, -0.5, 1e-4);

  ScanSettings noisy;
  ASSERT_EQ(ScanBlade(kFixtures / "blade.txt", kFixtures, tp.File("b.rtf"), noisy).error, "");
  ASSERT_EQ(ScanBlade(kFixtures / "blade.txt", kFixtures, tp.File("c.rtf"), noisy).error, "");
  noisy.seed = 2;
  ASSERT_EQ(ScanBlade(kFixtures / "blade.txt", kFixtures, tp.File("d.rtf"), noisy).error, "");
  EXPECT_EQ(ReadAll(tp.File("b.rtf")), ReadAll(tp.File("c.rtf")));
  EXPECT_NE(ReadAll(tp.File("b.rtf")), ReadAll(tp.File("d.rtf")));
}

// A part of its own: [Scan <part>] starts from [Scan], wherever that stands, and changes what
// it names; other parts keep [Scan]. The fixture part TB100 is in mm, as its nominal.
TEST(Scan, APartsOwnSectionMeasuresThatPartOnly) {
  TestPlatform tp(0);
  tp.Write("kormetsim.ini",
           "[Scan tb100]\nOffsetX = 0.5\nPointsPerHalf = 3\nWobble = 1\n"
           "[Scan]\nOffsetX = 0\nOffsetY = 0\nRotation = 0\nNoise = 0\nPointsPerHalf = 15\n");
  std::vector<std::string> errors;
  const SimConfig config = LoadConfig(tp.Folder(), tp.File("kormetsim.ini"), errors);
  EXPECT_EQ(errors, std::vector<std::string>{"Wobble = 1"});
  EXPECT_EQ(config.scan.For("TB100").offsetX, 0.5);
  EXPECT_EQ(config.scan.For("TB100").noise, 0);
  EXPECT_EQ(config.scan.For("TB100").pointsPerHalf, 11);  // the least
  EXPECT_EQ(config.scan.For("TU200").offsetX, 0);
  EXPECT_EQ(config.scan.For("TU200").pointsPerHalf, 15);

  ASSERT_EQ(ScanBlade(kFixtures / "blade.txt", kFixtures, tp.File("own.rtf"), config.scan).error,
            "");
  auto own = ReadBack(tp.File("own.rtf"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Item(1).Count(), 11);
  EXPECT_NEAR(First(own->Item(1)).x, -19.5, 1e-5);  // the nose at x -20, moved
  EXPECT_NEAR(First(own->Item(1)).y, 0.0, 1e-5);
}

// Without settings the host measures a well-made blade finely: the demo part Demo (inch) with
// hundreds of points per half and every deviation well inside its contour band of 0.003.
TEST(Scan, DefaultsMeasureTheDemoBladeWellInsideItsTolerances) {
  TestPlatform tp(0);
  tp.Write("blade.txt",
           "PART Demo\nNUMBER_OF_SECTIONS 1\n"
           "-0.69282   -0.40000   0.50000   0.00000   0.00000   0.00000   FULL\n");
  const fs::path blades = fs::path(ZANTREL_SOURCE_DIR) / "demo" / "blades";
  const ScanResult result = ScanBlade(tp.File("blade.txt"), blades, tp.File("d.rtf"), {});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.sections, std::vector<std::string>{"A-A"});
  auto sections = ReadBack(tp.File("d.rtf"));
  ASSERT_TRUE(sections);
  for (const auto& block : *sections) EXPECT_GE(block.Count(), 200);
  // The last value of a point line is its deviation from the nominal profile.
  const std::string text = ReadAll(tp.File("d.rtf")).value_or("");
  const std::regex point(R"(PNT\d+(?:   -?\d+\.\d{5}){6}   (-?\d+\.\d{5}))");
  int count = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), point), end; it != end; ++it, ++count)
    EXPECT_LT(std::abs(std::stod((*it)[1].str())), 0.001) << (*it)[0].str();
  EXPECT_EQ(count, sections->Count() * sections->Item(1).Count());
}

TEST(Scan, BadInputIsReportedAndWritesNothing) {
  TestPlatform tp(0);
  const fs::path out = tp.File("blade.rtf");
  EXPECT_NE(ScanBlade(tp.File("none.txt"), kFixtures, out, {}).error.find("none.txt"),
            std::string::npos);
  const fs::path empty = tp.Write("empty.txt", "PART TB100\r\nNUMBER_OF_SECTIONS 0");
  EXPECT_NE(ScanBlade(empty, kFixtures, out, {}).error.find("no points"), std::string::npos);
  const fs::path other = tp.Write("other.txt", "PART XX9\r\n1 2 3 0 0 0 FULL");
  EXPECT_NE(ScanBlade(other, kFixtures, out, {}).error.find("XX9.nom"), std::string::npos);
  const fs::path badNom = tp.Write("bad.nom", "SECTION A 3 1\r\n1 2\r\n");
  EXPECT_NE(ScanBlade(kFixtures / "blade.txt", badNom, out, {}).error.find("bad point line"),
            std::string::npos);
  // A ".ua" file whose header does not count its sections, or that ends early.
  std::string header;
  for (int n = 1; n <= 13; ++n) header += n == 10 ? "NUMBER OF SECTIONS: 0\n" : "X: 1\n";
  const fs::path noCount = tp.Write("zero.ua", header);
  EXPECT_NE(
      ScanBlade(kFixtures / "blade.txt", noCount, out, {}).error.find("no number of sections"),
      std::string::npos);
  const fs::path shortUa = tp.Write("short.ua", "UA\nPART: P\n");
  EXPECT_NE(ScanBlade(kFixtures / "blade.txt", shortUa, out, {}).error.find("header"),
            std::string::npos);
  const fs::path early = tp.Write(
      "early.ua", header.replace(header.find(": 0"), 3, ": 2") + "BEGIN\nSECTION NAME: R1\n");
  EXPECT_THAT(ScanBlade(kFixtures / "blade.txt", early, out, {}).error,
              testing::HasSubstr("section 2 missing"));
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace zantrel::kormetsim
