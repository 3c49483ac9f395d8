// The demo part's definition files as the analysis reads them.
#include "sim/camberix/PartFiles.h"

#include <gtest/gtest.h>

#include "tests/camberix/Fixture.h"

namespace zantrel::camberix {
namespace {

using namespace testing;

std::string DemoUaFile(const std::string& name) {
  // The DemoUA folder holds the .ua nominal and .te tolerance variants of the part files.
  return std::string(ZANTREL_SOURCE_DIR) + "/demo/blades/DemoUA/" + name;
}

TEST(CamberixPartFiles, NomFile) {
  std::string error;
  auto nominal = ReadNominal(DemoFile("Demo.nom"), error);
  ASSERT_TRUE(nominal) << error;
  EXPECT_EQ(nominal->units, "INCH");
  ASSERT_EQ(nominal->sections.size(), 5u);
  // Find returns null for a label not in the file, as F-F shows.
  const NominalSection* c = nominal->Find("C-C");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->points.size(), 61u);
  EXPECT_DOUBLE_EQ(c->z, 1.5);
  const NominalSection* a = nominal->Find("A-A");
  EXPECT_DOUBLE_EQ(a->noseHint.x, -0.69282);  // NOSE 1
  EXPECT_DOUBLE_EQ(a->noseHint.y, -0.40000);
  EXPECT_FALSE(nominal->Find("F-F"));
}

TEST(CamberixPartFiles, NoseGivenAsARange) {
  TempFolder folder;
  // Points are numbered from 1, so NOSE 2 4 spans (1,0) to (3,1). The hint is their midpoint (2,
  // 0.5).
  std::ofstream(folder / "r.nom") << "NUM_SECT 1\nSECTION A 4 0.5\nNOSE 2 4 PARTIAL\n"
                                     "0 0 0.5\n1 0 0.5\n1 1 0.5\n3 1 0.5\n";
  std::string error;
  auto nominal = ReadNominal(folder / "r.nom", error);
  ASSERT_TRUE(nominal) << error;
  EXPECT_DOUBLE_EQ(nominal->sections[0].noseHint.x, 2);
  EXPECT_DOUBLE_EQ(nominal->sections[0].noseHint.y, 0.5);
}

TEST(CamberixPartFiles, UaFile) {
  std::string error;
  auto nominal = ReadNominal(DemoUaFile("DemoUA.ua"), error);
  ASSERT_TRUE(nominal) << error;
  EXPECT_EQ(nominal->units, "INCH");
  ASSERT_EQ(nominal->sections.size(), 3u);
  EXPECT_EQ(nominal->sections[1].label, "R2");
  EXPECT_EQ(nominal->sections[0].points.size(), 60u);
  // The x value is read as written in the .ua file.
  EXPECT_DOUBLE_EQ(nominal->sections[1].points[0].x, -0.47631);
  // A .ua section's z is compared within 1e-12, not exactly.
  EXPECT_NEAR(nominal->sections[1].z, 0.9, 1e-12);
}

TEST(CamberixPartFiles, TolFile) {
  std::string error;
  auto tolerances = ReadTolerances(DemoFile("Demo.tol"), error);
  ASSERT_TRUE(tolerances) << error;
  ASSERT_EQ(tolerances->sections.size(), 5u);
  const ToleranceLine* contour = tolerances->Find("E-E")->Find("CONTOUR");
  ASSERT_TRUE(contour);
  EXPECT_DOUBLE_EQ(contour->plus, 0.003);
  EXPECT_DOUBLE_EQ(contour->minus, -0.003);
  // A line with no fourth number has no distance.
  EXPECT_FALSE(contour->distance);

  TempFolder folder;
  std::ofstream(folder / "d.tol")
      << "NUM_SECT 1\nSECTION A DEFAULT\n  LETHCK2 0.004 -0.002 0.060\n";
  auto withDistance = ReadTolerances(folder / "d.tol", error);
  ASSERT_TRUE(withDistance) << error;
  // A fourth number on a tolerance line becomes the distance: 0.060 gives 0.06.
  EXPECT_DOUBLE_EQ(*withDistance->Find("A")->Find("LETHCK2")->distance, 0.06);
}

TEST(CamberixPartFiles, TeFile) {
  std::string error;
  auto tolerances = ReadTolerances(DemoUaFile("DemoUA.te"), error);
  ASSERT_TRUE(tolerances) << error;
  ASSERT_EQ(tolerances->sections.size(), 3u);
  const SectionTolerances* r2 = tolerances->Find("R2");
  ASSERT_TRUE(r2);
  // .te tolerance lines are looked up by code, just like .tol lines.
  EXPECT_DOUBLE_EQ(r2->Find("LETHCK")->plus, 0.004);
  EXPECT_DOUBLE_EQ(r2->Find("TETHCK")->minus, -0.004);
  EXPECT_DOUBLE_EQ(r2->Find("TEPOS")->plus, 0.01);
}

TEST(CamberixPartFiles, Flavor) {
  std::string error;
  auto flavor = ReadFlavor(DemoFile("QUENBY1.flv"), error);
  ASSERT_TRUE(flavor) << error;
  // Codes keep the order of the CALCS block.
  EXPECT_EQ(flavor->codes,
            (std::vector<std::string>{"LETHCK", "TETHCK", "MAXTHK", "CHORD", "CHDANG", "TWIST",
                                      "STACKX", "STACKY", "CCCONT"}));
  EXPECT_EQ(flavor->labels.at("LETHCK"), "LE Thickness 0.030");
  // The number is taken from the end of the label: "...0.030" gives 0.03. A label ending in a word
  // gives none.
  EXPECT_DOUBLE_EQ(*TrailingNumber(flavor->labels.at("LETHCK")), 0.03);
  EXPECT_FALSE(TrailingNumber("Max Thickness"));

  TempFolder folder;
  std::ofstream(folder / "two.flv") << "CALCS 2\nLETHCK TETHCK\nCHORD\n";
  // A CALCS line must hold exactly one code; the error names the file and quotes the line.
  EXPECT_FALSE(ReadFlavor(folder / "two.flv", error));
  EXPECT_EQ(error, "Flavor file " + (folder / "two.flv") +
                       ": a calculation line holds more than one code: LETHCK TETHCK");
  std::ofstream(folder / "none.flv") << "! only a comment\n";
  // A file with no CALCS block is rejected, even when every line is a comment.
  EXPECT_FALSE(ReadFlavor(folder / "none.flv", error));
  EXPECT_EQ(error, "Flavor file " + (folder / "none.flv") + " has no CALCS block.");
}

}  // namespace
}  // namespace zantrel::camberix
