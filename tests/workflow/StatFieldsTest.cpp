// Statistics fields: definitions, list files, validation.
#include <string>
#include <vector>

#include "OptionsTest.h"
#include "workflow/StatFields.h"

namespace zantrel {
namespace {

struct LoadCase {
  std::string name;
  std::string definition;
  std::string programList;  // <program>/<field>.lst, "" none
  std::string partList;     // <blades>/Demo/<field>.lst, "" none
  std::string part;         // PartNo of gzone
  std::string label;
  std::string tag;
  std::vector<std::string> entries;
  std::string text;
};

class LoadStat : public OptionsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadStat, LabelTagAndList) {
  const LoadCase& c = GetParam();
  // The field name is the definition's first word, e.g. "OPERATOR Operator Name" gives "OPERATOR";
  // with no blank, as in "SHIFT", find returns npos and the whole text is taken.
  const std::string field = c.definition.substr(0, c.definition.find(' '));
  if (!c.programList.empty()) Write(field + ".lst", c.programList);
  if (!c.partList.empty()) Write("blades/Demo/" + field + ".lst", c.partList);
  // loadStat looks up the part of the current zone, so gzone and that zone's PartNo together
  // choose the part folder's list.
  zones.gzone = 2;
  zones.Zone(2).PartNo = c.part;
  Control label("lblStat(1)");
  Control list("cmbStat(1)");
  // Preset text shows whether loadStat replaces it with the first entry or keeps it when no list
  // file exists.
  list.text = "typed before";
  loadStat(blade, label, list, c.definition);
  EXPECT_EQ(label.text, c.label);
  EXPECT_EQ(list.tag, c.tag);
  EXPECT_EQ(list.entries, c.entries);
  EXPECT_EQ(list.text, c.text);
}

// Case fields run in LoadCase order: name, definition, program list, part list, part, then the
// expected label, tag, entries and text.
INSTANTIATE_TEST_SUITE_P(Definitions, LoadStat,
                         ::testing::Values(LoadCase{"ProgramFolderList",
                                                    "OPERATOR Operator Name",
                                                    "! operators\nAnna\n\nBen",
                                                    "",
                                                    "Demo",
                                                    "Operator Name",
                                                    "OPERATOR",
                                                    {"Anna", "Ben"},
                                                    "Anna"},
                                           LoadCase{"PartFolderListWins",
                                                    "OPERATOR Operator Name",
                                                    "Anna\nBen",
                                                    "Cleo \nDan",
                                                    "Demo",
                                                    "Operator Name",
                                                    "OPERATOR",
                                                    {"Cleo", "Dan"},
                                                    "Cleo"},
                                           LoadCase{"NoPartNoProgramList",
                                                    "OPERATOR Operator Name",
                                                    "Anna",
                                                    "Cleo",
                                                    "",
                                                    "Operator Name",
                                                    "OPERATOR",
                                                    {"Anna"},
                                                    "Anna"},
                                           LoadCase{"SingleWord",
                                                    "SHIFT",
                                                    "Early\nLate",
                                                    "",
                                                    "Demo",
                                                    "SHIFT",
                                                    "SHIFT",
                                                    {"Early", "Late"},
                                                    "Early"},
                                           LoadCase{"NoListFileKeepsTheText",
                                                    "BATCH Batch",
                                                    "",
                                                    "",
                                                    "Demo",
                                                    "Batch",
                                                    "BATCH",
                                                    {},
                                                    "typed before"},
                                           LoadCase{"UnsafePartUsesProgramList",
                                                    "OPERATOR Operator",
                                                    "Anna",
                                                    "",
                                                    "../x",
                                                    "Operator",
                                                    "OPERATOR",
                                                    {"Anna"},
                                                    "Anna"}),
                         [](const auto& info) { return info.param.name; });

// One ValidateCombo case: settings to write, the list entries, the typed text, the expected result
// and the single operator message, "" meaning none.
struct ValidateCase {
  std::string name;
  std::string settings;
  std::vector<std::string> entries;
  std::string text;
  bool valid;
  std::string message;
};

class Validate : public OptionsTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(Validate, EntryAgainstTheList) {
  const ValidateCase& c = GetParam();
  Settings(c.settings);
  Control list("cmbStat(2)");
  list.entries = c.entries;
  list.text = c.text;
  EXPECT_EQ(ValidateCombo(list), c.valid);
  if (c.message.empty()) {
    EXPECT_TRUE(Messages().empty());
  } else {
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  // The log line is expected in every case, including those that accept without checking the list.
  EXPECT_TRUE(tp.LogHas("ValidateCombo: ComboBox validated: cmbStat(2)"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Validate,
    ::testing::Values(
        ValidateCase{"InList", "", {"A", "B"}, "B", true, ""},
        ValidateCase{"ComparedExactly",
                     "",
                     {"A", "B"},
                     "a",
                     false,
                     "Data entered: a not found in data list).  Please re-enter."},
        ValidateCase{"Empty", "", {"A", "B"}, "", false, "Missing key data.  Please retry."},
        ValidateCase{"ValidationOff", "ValidateON = OFF", {"A", "B"}, "zzz", true, ""},
        ValidateCase{"NoList", "", {}, "", true, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zantrel
