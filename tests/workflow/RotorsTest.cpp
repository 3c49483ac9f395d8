// Multi-bladed rotors: the blades Measure presets and the choice in frmMBR.
#include <functional>
#include <string>
#include <vector>

#include "OptionsTest.h"
#include "workflow/Rotors.h"

namespace zantrel {
namespace {

// frmMBR as a test script: what the operator does once the window is open.
class ScriptedMbr : public MbrView {
 public:
  // Runs after the call count and the list snapshot are taken; with no script the form is left
  // exactly as it opened.
  std::function<void(MbrSelection&)> script;
  int shown = 0;
  // Copied before the script runs, so a test sees the selection the window opened with, not what
  // the script changed.
  std::vector<MbrSelection::Entry> seen;  // the list as it opened
  void ShowModal(MbrSelection& form) override {
    ++shown;
    seen = form.lstBlades;
    if (script) script(form);
  }
};

// Decimal text for each number from first to last inclusive, e.g. Numbers(1, 3) gives "1", "2",
// "3"; empty when first is greater than last.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
  return out;
}

class Rotors : public OptionsTest {
 protected:
  ScriptedMbr view;
  void SetUp() override {
    InstallDemo();
    // Must be set before any cmdMBR_Click, so the rotor window opens on the scripted view rather
    // than a real one.
    handlers.mbrView = &view;
  }
  // Settings are written before Measure is pressed, because cmdGo_Click reads the MBR setting
  // while it runs.
  void MeasureRotor(const std::string& settings) {
    Settings(settings);
    Choose(1, "DemoRotor");
    go.cmdGo_Click();
  }
  // An empty MbrBlades tests false, so tests tell "no list" apart from a list of numbers before
  // dereferencing it.
  const NameList& Blades() { return zones.Zone(1).MbrBlades; }
};

// The demo rotor file lists 24 blades; with MBR on, Measure selects all of them and shows the
// rotor frame and zone 1's button.
TEST_F(Rotors, MbrOnPresetsEveryBlade) {
  MeasureRotor("MBR = ON");
  ASSERT_TRUE(Blades());
  EXPECT_EQ(*Blades(), Numbers(1, 24));
  EXPECT_TRUE(model.framMBR.visible);
  EXPECT_TRUE(model.Zone(1).cmdMBR.visible);
}

TEST_F(Rotors, MbrOffMeasuresOnceEvenWithARotorFile) {
  MeasureRotor("MBR = OFF");
  EXPECT_FALSE(Blades());
  EXPECT_FALSE(model.framMBR.visible);
}

TEST_F(Rotors, ChosenBladesReplaceTheList) {
  MeasureRotor("MBR = ON");
  view.script = [](MbrSelection& form) {
    form.cmdNone_Click();
    // Select takes zero-based list positions, so positions 2 and 6 are blades "3" and "7".
    form.Select(2, true);
    form.Select(6, true);
    form.cmdOK_Click();
  };
  handlers.cmdMBR_Click(1);
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.seen.size(), 24u);
  // Position 23 is blade "24", still selected from Measure's preset of every blade.
  EXPECT_TRUE(view.seen[23].selected);
  EXPECT_EQ(*Blades(), (std::vector<std::string>{"3", "7"}));

  // Opened again, the window shows the zone's choice; Cancel keeps it.
  view.script = [](MbrSelection& form) {
    // Select All followed by Cancel must leave the zone's earlier choice of "3" and "7" unchanged.
    form.cmdAll_Click();
    form.cmdCancel_Click();
  };
  handlers.cmdMBR_Click(1);
  EXPECT_TRUE(view.seen[2].selected);
  EXPECT_FALSE(view.seen[3].selected);
  EXPECT_EQ(*Blades(), (std::vector<std::string>{"3", "7"}));
}

TEST_F(Rotors, NothingChosenMeansBladeOne) {
  MeasureRotor("MBR = ON");
  view.script = [](MbrSelection& form) {
    form.cmdNone_Click();
    form.cmdOK_Click();
  };
  handlers.cmdMBR_Click(1);
  // OK with nothing ticked empties the list rather than storing an empty one, which the test name
  // reads as measuring blade one.
  EXPECT_FALSE(Blades());
}

TEST_F(Rotors, ButtonDoesNothingWithoutARotorFile) {
  Settings("MBR = ON");
  Choose(2, "Demo");
  go.cmdGo_Click();
  handlers.cmdMBR_Click(2);
  EXPECT_EQ(view.shown, 0);
  // The click still makes zone 2 the current zone even though no window opens.
  EXPECT_EQ(zones.gzone, 2);
  EXPECT_FALSE(zones.Zone(2).MbrBlades);
}

// The "!" line is left out of the list, so the window shows five entries: "2", "4", "spare", "6"
// and the oversized number.
TEST_F(Rotors, LinesThatAreNoBladeNumbersCannotBeChosen) {
  // A number beyond a whole number's range is as unreadable as a word.
  Write("blades/DemoRotor/DemoRotor.mbr", "! rotor\n2\n4\nspare\n6\n99999999999999999999");
  MeasureRotor("MBR = ON");
  EXPECT_EQ(*Blades(), (std::vector<std::string>{"2", "4", "6"}));
  EXPECT_TRUE(tp.LogHas("rotor file line spare is not a blade number"));
  EXPECT_TRUE(tp.LogHas("rotor file line 99999999999999999999 is not a blade number"));
  view.script = [](MbrSelection& form) {
    form.cmdAll_Click();
    // Position 2 is "spare"; ticking it has no effect because the line cannot be selected.
    form.Select(2, true);
    form.cmdOK_Click();
  };
  handlers.cmdMBR_Click(1);
  ASSERT_EQ(view.seen.size(), 5u);
  EXPECT_FALSE(view.seen[4].selectable);
  EXPECT_EQ(view.seen[2].text, "spare");
  EXPECT_FALSE(view.seen[2].selectable);
  EXPECT_FALSE(view.seen[2].selected);
  EXPECT_EQ(*Blades(), (std::vector<std::string>{"2", "4", "6"}));
  EXPECT_TRUE(tp.LogHas("frmMBR: rotor file line spare is not a blade number"));
}

}  // namespace
}  // namespace zantrel
