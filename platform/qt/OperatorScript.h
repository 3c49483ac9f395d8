#pragma once
// The operator script of an unattended run, read into answers and actions. An action line is
// carried out on the live windows; the answer lines after it answer the boxes it raises.
// No Qt here: the script's grammar is tested on its own.
#include <stdexcept>
#include <string>
#include <vector>

namespace zantrel {

enum class ActionKind {
  Select,
  Type,
  Key,
  Click,
  RightClick,
  Check,
  Pick,
  Wait,
  WaitWindow,
  WaitAnalyses
};

// "[window.]objectName", e.g. "comboBlade(2)" or "frmInspOpt.cmdMeasure".
struct ControlName {
  std::string window;  // empty: any open window
  std::string name;
  std::string Text() const { return window.empty() ? name : window + "." + name; }
};

struct ScriptAction {
  ActionKind kind = ActionKind::Wait;
  ControlName control;
  std::string text;                  // select: entry; type: text; key: "Enter"/"Escape";
                                     // wait window: title text
  std::vector<std::string> entries;  // pick
  bool on = false;                   // check
  double seconds = 0;                // waits
  int line = 0;                      // line number in the script file
  std::string source;                // the line as written, trimmed
};

struct ScriptStep {
  ScriptAction action;
  std::vector<std::string> answers;  // for the boxes the action raises, in order
};

// A line that is neither an answer nor a well-formed action.
class OperatorScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OperatorScript {
  std::vector<std::string> startAnswers;  // answers before the first action
  std::vector<ScriptStep> steps;

  // Blank lines and lines starting with "#" are skipped. Throws OperatorScriptError naming the
  // line.
  static OperatorScript Parse(const std::vector<std::string>& lines);
};

// Yes, No, OK, Cancel, "input: text", "file: path", "folder: path".
bool IsAnswerLine(const std::string& line);

}  // namespace zantrel
