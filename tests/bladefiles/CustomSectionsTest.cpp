// The custom sections window as logic: quick choices, Base/Tip, OK and Cancel.
#include <string>
#include <vector>

#include "BladeTest.h"
#include "bladefiles/CustomSections.h"
#include "bladefiles/ToleranceFile.h"

namespace zantrel {
namespace {

// Selected reads the zone's stored flags, indexed from 1 to SectionCount; Chosen reads the form's
// list ticks, indexed from 0, so tests can compare the stored choice with what the window shows.
class CustomSectionsTest : public BladeTest {
 protected:
  CustomSections form{blade};

  // A tolerance file of the listed sections; "*" after a label marks it default.
  void Tolerances(const std::vector<std::string>& sections, const std::string& extra) {
    std::string lines = extra + "NUM_SECT " + std::to_string(sections.size()) + "\n";
    for (std::string s : sections) {
      // A trailing asterisk, as in "2*", is dropped from the label and becomes DEFAULT on its
      // SECTION line.
      const bool byDefault = s.back() == '*';
      if (byDefault) s.pop_back();
      lines += "SECTION " + s + (byDefault ? " DEFAULT" : "") + "\n  CHORD 0.01 -0.01\n";
    }
    Part("P", "P.tol", lines);
    UsePart("P", 1);
    Zone().TolExt = ".tol";
    Zone().Flavor = "F";
    SectionSet(blade);
  }
  std::vector<std::string> Selected() const {
    std::vector<std::string> out;
    const ZoneState& zone = zones.Current();
    for (int i = 1; i <= zone.SectionCount; ++i)
      if (zone.SectionSelected[i]) out.push_back(zone.SectionName[i]);
    return out;
  }
  std::vector<std::string> Chosen() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < form.lstSect.entries.size(); ++i)
      if (form.lstSect.chosen[i]) out.push_back(form.lstSect.entries[i]);
    return out;
  }
};

struct BaseTipCase {
  std::string name;
  std::vector<std::string> sections;
  std::string lines;  // ROOTSECT/TIPSECT lines before NUM_SECT
  std::vector<std::string> selected;
};

class BaseTip : public CustomSectionsTest, public ::testing::WithParamInterface<BaseTipCase> {};

TEST_P(BaseTip, SelectsRootAndTip) {
  const BaseTipCase& c = GetParam();
  Tolerances(c.sections, c.lines);
  form.cmdBaseTip_Click();
  EXPECT_EQ(Selected(), c.selected);
  EXPECT_EQ(Chosen(), c.selected);
}

// Sections 2, 3 and 7 are default.
const std::vector<std::string> kNine = {"1", "2*", "3*", "4", "5", "6", "7*", "8", "9"};

// Outcomes: matching ROOTSECT and TIPSECT labels pick those two; a ROOTSECT line without a label
// leaves only the tip; without either line the first and last default sections are taken (2 and
// 7); a root label differing only in case matches nothing and the tip falls back to the last
// default, C3; with no defaults and no lines nothing is chosen.
INSTANTIATE_TEST_SUITE_P(
    Files, BaseTip,
    ::testing::Values(
        BaseTipCase{"RootAndTipLines",
                    {"A1*", "B2*", "C3", "F9"},
                    "ROOTSECT A1\nTIPSECT F9\n",
                    {"A1", "F9"}},
        BaseTipCase{
            "RootLineWithoutLabel", {"A1*", "B2*", "C3", "F9"}, "ROOTSECT\nTIPSECT F9\n", {"F9"}},
        BaseTipCase{"DefaultSetWithoutLines", kNine, "", {"2", "7"}},
        BaseTipCase{"RootLabelInOtherCase", {"A1*", "B2*", "C3*", "F9"}, "ROOTSECT a1\n", {"C3"}},
        BaseTipCase{"NoDefaultsNoLines", {"A1", "B2"}, "", {}}),
    [](const auto& info) { return info.param.name; });

// Form_Load ticks the defaults; All, None and Default rewrite the zone's flags and the list
// together, while selAll is checked against the list only.
TEST_F(CustomSectionsTest, QuickChoicesChangeTheStoredFlags) {
  Tolerances(kNine, "");
  form.Form_Load();
  EXPECT_TRUE(form.shown);
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"2", "3", "7"}));
  form.cmdAll_Click();
  EXPECT_EQ(Selected().size(), 9u);
  form.cmdNone_Click();
  EXPECT_TRUE(Selected().empty());
  form.cmdDefault_Click();
  EXPECT_EQ(Selected(), (std::vector<std::string>{"2", "3", "7"}));
  EXPECT_EQ(Chosen(), Selected());
  form.cmdNone_Click();
  form.selAll();
  EXPECT_EQ(Chosen().size(), 9u);
  EXPECT_TRUE(tp.LogHas("SectionUpdate: lstsect count: 9"));
}

TEST_F(CustomSectionsTest, OkStoresTheChoice) {
  Tolerances(kNine, "");
  form.Form_Load();
  // Ticking index 0 adds section 1 and unticking index 2 drops section 3, so OK stores 1, 2 and 7.
  form.Choose(0, true);
  form.Choose(2, false);
  form.cmdOK_Click();
  EXPECT_FALSE(form.shown);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"1", "2", "7"}));
}

// OK refuses an empty choice: the window stays open and the zone keeps its defaults.
TEST_F(CustomSectionsTest, OkWithNothingChosenKeepsTheWindowAndTheZonesChoice) {
  Tolerances(kNine, "");
  form.Form_Load();
  for (int i = 0; i < 9; ++i) form.Choose(i, false);
  form.cmdOK_Click();
  EXPECT_TRUE(form.shown);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error. At least one section must be selected."});
  EXPECT_EQ(Selected(), (std::vector<std::string>{"2", "3", "7"}));
}

TEST_F(CustomSectionsTest, CancelDropsChoicesMadeInTheList) {
  Tolerances(kNine, "");
  form.Form_Load();
  form.Choose(8, true);
  // Cancel throws away the tick on section 9 and resets the list to the zone's stored flags.
  form.cmdCancel_Click();
  EXPECT_FALSE(form.shown);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"2", "3", "7"}));
  EXPECT_EQ(Chosen(), Selected());
}

}  // namespace
}  // namespace zantrel
