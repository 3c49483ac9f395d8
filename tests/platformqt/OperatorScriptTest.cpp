/*
 * Checks how OperatorScript::Parse turns script lines into start answers and steps. The
 * parametrized test feeds one action line per case and compares every field of the resulting
 * ScriptAction, so a case lists only the fields it expects to be set and leaves the rest at the
 * ParseCase defaults. The other tests show how answer lines attach to the action before them, and
 * that a bad line throws OperatorScriptError carrying the script line number and a reason.
 */
#include "platform/qt/OperatorScript.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

// Expected fields of one parsed action. The defaults match an action that leaves a field unset, so
// aggregate initialization can stop after the last field a case cares about; a click case, for
// example, gives only line, kind, window and control.
struct ParseCase {
  std::string line;
  ActionKind kind = ActionKind::Wait;
  std::string window = "";
  std::string control = "";
  std::string text = "";
  std::vector<std::string> entries = {};
  bool on = false;
  double seconds = 0;
};

class ParseAction : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAction, ReadsTheLine) {
  const ParseCase& c = GetParam();
  const OperatorScript script = OperatorScript::Parse({c.line});
  // ASSERT rather than EXPECT, because steps[0] below would be out of range if parsing produced no
  // step.
  ASSERT_EQ(script.steps.size(), 1u);
  const ScriptAction& a = script.steps[0].action;
  EXPECT_EQ(a.kind, c.kind);
  EXPECT_EQ(a.control.window, c.window);
  EXPECT_EQ(a.control.name, c.control);
  EXPECT_EQ(a.text, c.text);
  EXPECT_EQ(a.entries, c.entries);
  EXPECT_EQ(a.on, c.on);
  EXPECT_DOUBLE_EQ(a.seconds, c.seconds);
  EXPECT_EQ(a.line, 1);
}

// The cases show what Parse normalizes. Keywords are matched whatever their case (SELECT), and a
// window prefix before the dot fills window. After the control, the rest of the line is the text
// with inner spaces kept, and quotes keep leading and trailing spaces. Key names are normalized
// (enter to Enter, Esc to Escape), on and off ignore case, pick entries are split on commas and
// trimmed, and every wait form carries its seconds.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseAction,
    ::testing::Values(
        ParseCase{"select comboBlade(2) A123", ActionKind::Select, "", "comboBlade(2)", "A123"},
        ParseCase{"SELECT frmMain.comboBlade(2) B456 rev 2", ActionKind::Select, "frmMain",
                  "comboBlade(2)", "B456 rev 2"},
        ParseCase{"select cmbSN(1) \" padded \"", ActionKind::Select, "", "cmbSN(1)", " padded "},
        ParseCase{"type frmInspOpt.txtPcnt(3) 12.5", ActionKind::Type, "frmInspOpt", "txtPcnt(3)",
                  "12.5"},
        ParseCase{"type txtSerial", ActionKind::Type, "", "txtSerial", ""},
        ParseCase{"key txtSerial enter", ActionKind::Key, "", "txtSerial", "Enter"},
        ParseCase{"key frmShow.RichTextBox1 Esc", ActionKind::Key, "frmShow", "RichTextBox1",
                  "Escape"},
        ParseCase{"click frmInspOpt.cmdMeasure", ActionKind::Click, "frmInspOpt", "cmdMeasure"},
        ParseCase{"rclick picProbe", ActionKind::RightClick, "", "picProbe"},
        ParseCase{"check chkFeat3(2) on", ActionKind::Check, "", "chkFeat3(2)", "", {}, true},
        ParseCase{"check chkPlot OFF", ActionKind::Check, "", "chkPlot", "", {}, false},
        ParseCase{"pick lstSections S1, S3 ,S4",
                  ActionKind::Pick,
                  "",
                  "lstSections",
                  "",
                  {"S1", "S3", "S4"}},
        ParseCase{"wait 2.5", ActionKind::Wait, "", "", "", {}, false, 2.5},
        ParseCase{"wait window \"Combine - running\" 30",
                  ActionKind::WaitWindow,
                  "",
                  "",
                  "Combine - running",
                  {},
                  false,
                  30},
        ParseCase{"wait window Combine 5", ActionKind::WaitWindow, "", "", "Combine", {}, false, 5},
        ParseCase{"wait analyses 120", ActionKind::WaitAnalyses, "", "", "", {}, false, 120}));

TEST(OperatorScript, AnswersBelongToTheActionBeforeThem) {
  const OperatorScript script = OperatorScript::Parse({
      "# start-up",
      "No",
      "",
      "click cmdGo",
      "Yes",
      "input: 12",
      "click frmInspOpt.cmdMeasure",
      "  file: /tmp/a.pts  ",
      "wait 1",
  });
  EXPECT_EQ(script.startAnswers, std::vector<std::string>{"No"});
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].action.source, "click cmdGo");
  EXPECT_EQ(script.steps[0].action.line, 4);
  EXPECT_EQ(script.steps[0].answers, (std::vector<std::string>{"Yes", "input: 12"}));
  EXPECT_EQ(script.steps[1].answers, std::vector<std::string>{"file: /tmp/a.pts"});
  // The last action has no answer after it, so its list is empty.
  EXPECT_TRUE(script.steps[2].answers.empty());
}

TEST(OperatorScript, AnAnswersOnlyScriptHasNoSteps) {
  // Answer lines are recognized whatever their case (CANCEL) and with a prefix such as folder:, so
  // all four become start answers.
  const OperatorScript script = OperatorScript::Parse({"Yes", "ok", "CANCEL", "folder: /x"});
  EXPECT_EQ(script.startAnswers.size(), 4u);
  EXPECT_TRUE(script.steps.empty());
}

TEST(OperatorScript, BadLinesAreNamedWithTheirNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"clik cmdGo", "neither an answer nor an action"},
      {"Maybe", "neither an answer nor an action"},
      {"click", "control name is missing"},
      {"click cmdGo now", "takes only a control"},
      {"select comboBlade(1)", "needs an entry"},
      {"key txtSerial Tab", "Enter or Escape"},
      {"check chkPlot maybe", "on or off"},
      {"pick lstSections S1,,S2", "separated by commas"},
      {"wait soon", "not a number of seconds"},
      {"wait -1", "not a number of seconds"},
      {"wait window \"Combine\"", "needs a title and seconds"},
      {"wait analyses", "not a number of seconds"},
      {"click .cmdGo", "not a [window.]control name"},
  };
  for (const auto& [line, why] : cases) {
    try {
      OperatorScript::Parse({"Yes", line});
      // A bad line that parses without throwing is reported as a failure, naming the line.
      ADD_FAILURE() << line << " was accepted";
    } catch (const OperatorScriptError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("line 2:"), std::string::npos) << text;
      // The reason is matched as a substring of what(), not as the whole message.
      EXPECT_NE(text.find(why), std::string::npos) << line << ": " << text;
    }
  }
}

}  // namespace
}  // namespace zantrel
