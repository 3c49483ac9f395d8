// Which calculation each feature column shows, and how each zone's box starts.
#include <string>
#include <vector>

#include "OptionsTest.h"
#include "foundation/StringM.h"
#include "workflow/FeatureColumns.h"

namespace zantrel {
namespace {

// One zone's part, as the parameterised test builds it.
struct ZoneSetup {
  std::string flavor;  // empty: the zone has no part
  // The flavor's calculation codes, also passed to Offer to build the zone's offer.
  std::vector<std::string> codes;
  std::string flavorFile;  // lines of <flavor>.flv; empty: none written
};

// One case: settings text, two zones, and the headings, tags, column count and box states expected
// afterwards.
struct FeatureCase {
  std::string name;
  std::string settings;
  ZoneSetup zone1;
  ZoneSetup zone2;
  std::vector<std::string> headings;  // captions of the first columns
  std::vector<std::string> tags;
  int maxCalcs;
  // Each box is one letter per column. The log test shows that 'E' is an enabled, ticked and
  // visible box, and that '-' is a disabled, unticked and hidden column past the last heading; the
  // case of the letter marks the tick and 'D' marks a disabled box.
  std::string boxes1;  // Boxes() of zone 1 over headings.size() + 1 columns
  std::string boxes2;
};

std::vector<std::string> Codes(int first, int last) {
  CalcTable table;
  std::vector<std::string> codes;
  for (int r = first; r <= last; ++r) codes.push_back(table.Code(r));
  return codes;
}

// Feature selection on and every box ticked by default.
const std::string kOn = "FEATURE_SEL = ON\nFEATURE_CHECKALL = ON\n";

std::vector<FeatureCase> Cases() {
  // Columns follow catalogue rows, not flavor order: LETHCK is row 1, CHORD (Chord Width) row 22
  // and TWIST row 25. Zone 1 lacks CHORD, so its middle box is 'd', giving "EdE-".
  return {
      {"CatalogueOrderNotFlavorOrder",
       kOn,
       {"F1", {"TWIST", "LETHCK"}, ""},
       {"F2", {"CHORD"}, ""},
       {"LE Thickness", "Chord Width", "Twist ABS"},
       {"LETHCK", "CHORD", "TWIST"},
       3,
       "EdE-",
       "dEd-"},
      {"ZoneWithoutFlavorCalculations",
       kOn,
       {"F1", {"LETHCK", "CHORD"}, ""},
       {"F2", {}, ""},
       {"LE Thickness", "Chord Width"},
       {"LETHCK", "CHORD"},
       2,
       "EE-",
       "dd-"},
      {"FeatureSelOffWithCheckAllOn",
       "FEATURE_SEL = OFF\nFEATURE_CHECKALL = ON\n",
       {"F1", {"LETHCK", "CHORD"}, ""},
       {"", {}, ""},
       {"LE Thickness", "Chord Width"},
       {"LETHCK", "CHORD"},
       2,
       "DD-",
       "dd-"},
      {"CodeOffFlavorOn",
       kOn + "LETHCK = OFF\nLETHCK_QUENBY1 = ON\n",
       {"QUENBY1", {"LETHCK", "TETHCK"}, ""},
       {"QUENBY2", {"LETHCK", "TETHCK"}, ""},
       {"LE Thickness", "TE Thickness"},
       {"LETHCK", "TETHCK"},
       2,
       "EE-",
       "eE-"},
      {"FlavorNamedByItsFile",
       kOn + "LETHCK_QUENBY1 = OFF\n",
       {"QUENBY1.flv", {"LETHCK"}, ""},
       {"", {}, ""},
       {"LE Thickness"},
       {"LETHCK"},
       1,
       "e-",
       "d-"},
      {"CodeSelOffDisablesThatCode",
       kOn + "CHORD_SEL = OFF\n",
       {"F1", {"LETHCK", "CHORD"}, ""},
       {"", {}, ""},
       {"LE Thickness", "Chord Width"},
       {"LETHCK", "CHORD"},
       2,
       "ED-",
       "dd-"},
      {"CheckAllOffCodeOn",
       "FEATURE_SEL = ON\nFEATURE_CHECKALL = OFF\nCHORD = ON\nTWIST = maybe\n",
       {"F1", {"LETHCK", "CHORD", "TWIST"}, ""},
       {"", {}, ""},
       {"LE Thickness", "Chord Width", "Twist ABS"},
       {"LETHCK", "CHORD", "TWIST"},
       3,
       "eEe-",
       "ddd-"},
      {"FeatureSelTextKeepsBoxesEnabled",
       "FEATURE_SEL = MAYBE\nFEATURE_CHECKALL = ON\n",
       {"F1", {"LETHCK"}, ""},
       {"", {}, ""},
       {"LE Thickness"},
       {"LETHCK"},
       1,
       "E-",
       "d-"},
      {"DefaultsSelectEnabledAndUnticked",
       "",
       {"F1", {"LETHCK"}, ""},
       {"", {}, ""},
       {"LE Thickness"},
       {"LETHCK"},
       1,
       "e-",
       "d-"},
      {"Label1Heading",
       kOn,
       {"F1", {"LETHCK", "CHORD"}, "LETHCK LABEL1 Thickness A\nCALCS 2\nLETHCK\nCHORD"},
       {"", {}, ""},
       {"Thickness A", "Chord Width"},
       {"LETHCK", "CHORD"},
       2,
       "EE-",
       "dd-"},
      {"Label1WinsOverLabel2",
       kOn,
       {"F1",
        {"LETHCK", "CHORD"},
        "LETHCK LABEL1 Thickness A\nLETHCK LABEL2 Thickness B\nCHORD LABEL2 Width B\nCALCS 2\n"
        "LETHCK\nCHORD"},
       {"", {}, ""},
       {"Thickness A", "Width B"},
       {"LETHCK", "CHORD"},
       2,
       "EE-",
       "dd-"},
      {"LabelLinesNameWholeCodes",
       kOn,
       {"F1",
        {"TWIST", "RELTWIST"},
        "RELTWIST LABEL1 Twist relative\nTWIST LABEL1 Twist absolute\nCALCS 2\nTWIST\nRELTWIST"},
       {"", {}, ""},
       {"Twist absolute", "Twist relative"},
       {"TWIST", "RELTWIST"},
       2,
       "EE-",
       "dd-"},
      {"LowerCaseCodeOffersNothing",
       kOn,
       {"F1", {"lethck"}, ""},
       {"", {}, ""},
       {},
       {},
       0,
       "-",
       "-"},
  };
}

// OptionsTest supplies the settings, zones and window model, and each FeatureCase is one
// parameter.
class FeatureColumns : public OptionsTest, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(FeatureColumns, HeadingsAndBoxes) {
  const FeatureCase& c = GetParam();
  Settings(c.settings);
  const ZoneSetup* setups[] = {&c.zone1, &c.zone2};
  for (int z = 1; z <= 2; ++z) {
    const ZoneSetup& s = *setups[z - 1];
    // A zone with no flavor gets no part at all, so it offers nothing and its boxes come out
    // lower-case 'd'.
    if (s.flavor.empty()) continue;
    ZoneState& zone = zones.Zone(z);
    zone.PartNo = "P" + std::to_string(z);
    zone.Flavor = s.flavor;
    zone.FlavorCalcs = s.codes;
    zone.CalcOffer = zones.calcTable.Offer(s.codes);
    // Only cases that give lines get a flavor file, named F1.flv or F2.flv whatever the flavor is
    // called.
    if (!s.flavorFile.empty())
      zone.FlavorFile = Write("F" + std::to_string(z) + ".flv", s.flavorFile);
  }
  // Headings and tags are assigned first, then the boxes are set up over those columns; every test
  // here calls the two in this order.
  AssignFeatureColumns(model, zones);
  InitFeatureBoxes(model, zones);

  EXPECT_EQ(model.maxCalcs, c.maxCalcs);
  const int shown = static_cast<int>(c.headings.size());
  for (int n = 1; n <= shown; ++n) {
    EXPECT_TRUE(model.lbl[n].visible) << n;
    EXPECT_EQ(model.lbl[n].text, c.headings[n - 1]) << n;
    EXPECT_EQ(model.lbl[n].tag, c.tags[n - 1]) << n;
  }
  // The first column past the last heading must be hidden unless all columns are in use.
  if (shown < kFeatureColumns) {
    EXPECT_FALSE(model.lbl[shown + 1].visible);
  }
  EXPECT_EQ(Boxes(model, 1, shown + 1), c.boxes1);
  EXPECT_EQ(Boxes(model, 2, shown + 1), c.boxes2);
  // With no offered code the selection frame reads NONE instead of its caption.
  EXPECT_EQ(model.framFeatSel0.text, c.maxCalcs > 0 ? "Feature Selection" : "NONE");
  // The catalogue keeps its own labels whatever the headings read.
  EXPECT_EQ(zones.calcTable.Label(1), "LE Thickness");
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureColumns, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Thirty catalogue rows are offered, so maxCalcs counts all 30, but only 25 columns exist. Column
// 25 is row 25, TWIST, and only rows 1..25 are ticked.
TEST_F(OptionsTest, ThirtyOfferedCodesGiveThirtyMaxCalcsAndTwentyFiveColumns) {
  Settings(kOn);
  ZoneState& zone = zones.Zone(1);
  zone.PartNo = "P";
  zone.Flavor = "F";
  zone.FlavorCalcs = Codes(1, 30);
  zone.CalcOffer = zones.calcTable.Offer(*zone.FlavorCalcs);
  AssignFeatureColumns(model, zones);
  InitFeatureBoxes(model, zones);
  EXPECT_EQ(model.maxCalcs, 30);
  EXPECT_TRUE(tp.LogHas("cmdGo: Max calcs: 30"));
  EXPECT_EQ(model.lbl[25].tag, "TWIST");
  EXPECT_TRUE(model.lbl[25].visible);
  EXPECT_EQ(Boxes(model, 1, 25), std::string(25, 'E'));
  EXPECT_EQ(model.TickedCodes(1), Codes(1, 25));
}

TEST_F(OptionsTest, FeatureSelTextIsLogged) {
  Settings("FEATURE_SEL = MAYBE");
  InitFeatureBoxes(model, zones);
  // A FEATURE_SEL that is neither ON, OFF nor a number is logged, and the case list shows that it
  // keeps the boxes enabled.
  EXPECT_TRUE(tp.LogHas("FEATURE_SEL value MAYBE is neither ON, OFF nor a number"));
}

TEST_F(OptionsTest, EveryBoxIsLoggedWithItsState) {
  Settings(kOn);
  ZoneState& zone = zones.Zone(2);
  zone.PartNo = "P";
  zone.Flavor = "F";
  zone.FlavorCalcs = std::vector<std::string>{"CHORD"};
  zone.CalcOffer = zones.calcTable.Offer(*zone.FlavorCalcs);
  AssignFeatureColumns(model, zones);
  InitFeatureBoxes(model, zones);
  // The single column in zone 2 is CHORD, enabled and ticked. Column 2 is past the last heading,
  // so it is logged as disabled, unticked and hidden with an empty tag.
  EXPECT_TRUE(tp.LogHas(
      "chkFeat1(2) tag CHORD in zone 2 enabled is True and checked is 1 and visible is True"));
  EXPECT_TRUE(tp.LogHas(
      "chkFeat2(2) tag  in zone 2 enabled is False and checked is 0 and visible is False"));
}

}  // namespace
}  // namespace zantrel
