/*
 * Turns operator script lines into start answers and steps. Blank lines and lines starting with
 * '#' are skipped. Every other line is either an answer line or an action line that begins with a
 * verb. An answer goes to the last step read, or to startAnswers before the first step. The rest
 * of an action line is parsed by its verb. Errors thrown while parsing an action are thrown again
 * with the line's number and text in front.
 */
#include "platform/qt/OperatorScript.h"

#include <cctype>
#include <cstdlib>

namespace zantrel {

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first blank-separated word of rest, removed from it.
std::string TakeWord(std::string& rest) {
  rest = Trim(rest);
  const size_t end = rest.find_first_of(" \t");
  std::string word = rest.substr(0, end);
  // Blanks are trimmed from what is left, so the next TakeWord and the verb parsers see text with
  // no leading blanks.
  rest = end == std::string::npos ? "" : Trim(rest.substr(end));
  return word;
}

// A text that may be enclosed in double quotes, so leading and trailing blanks can be given.
std::string Unquote(const std::string& text) {
  // "\"  a \"" gives "  a ". A lone '"' is returned as it is.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

ControlName ParseControl(const std::string& word) {
  if (word.empty()) throw OperatorScriptError("a control name is missing");
  // The first dot outside parentheses separates the window: "frmInspOpt.txtPcnt(2)".
  int depth = 0;
  // Parentheses are counted so that a dot inside an index does not split the name.
  // "frmInspOpt.txtPcnt(2)" gives window "frmInspOpt" and name "txtPcnt(2)".
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '(') ++depth;
    if (word[i] == ')') --depth;
    if (word[i] == '.' && depth == 0) {
      ControlName c{word.substr(0, i), word.substr(i + 1)};
      // ".x" and "frm." are rejected, because each side of the dot must be named.
      if (c.window.empty() || c.name.empty())
        throw OperatorScriptError("\"" + word + "\" is not a [window.]control name");
      return c;
    }
  }
  // With no dot outside parentheses, the window is empty, which means any open window.
  return {"", word};
}

double ParseSeconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "5s" fails because strtod stops at 's'. Empty text is
  // rejected explicitly, since strtod would read it as 0. The negated comparison rejects negatives
  // and NaN, and the upper bound is one day of seconds.
  if (text.empty() || *end != '\0' || !(value >= 0) || value > 86400)
    throw OperatorScriptError("\"" + text + "\" is not a number of seconds");
  return value;
}

ScriptAction ParseAction(const std::string& verb, std::string rest) {
  ScriptAction a;
  if (verb == "wait") {
    // The word after "wait" picks the kind. "wait 2.5" has what "2.5" and nothing left, so it
    // becomes a plain Wait.
    const std::string what = Lower(TakeWord(rest));
    if (what == "window") {
      // The title is quoted when it has blanks; the seconds are the last word.
      const size_t last = rest.find_last_of(" \t");
      if (last == std::string::npos)
        throw OperatorScriptError("wait window needs a title and seconds");
      a.kind = ActionKind::WaitWindow;
      a.text = Unquote(Trim(rest.substr(0, last)));
      a.seconds = ParseSeconds(Trim(rest.substr(last)));
      if (a.text.empty()) throw OperatorScriptError("wait window needs a title text");
    } else if (what == "analyses") {
      a.kind = ActionKind::WaitAnalyses;
      a.seconds = ParseSeconds(rest);
    } else {
      if (!rest.empty())
        throw OperatorScriptError("wait takes seconds, \"window\" or \"analyses\"");
      a.kind = ActionKind::Wait;
      a.seconds = ParseSeconds(what);
    }
    return a;
  }

  // Every verb except wait starts with a control name. An empty rest makes ParseControl throw.
  a.control = ParseControl(TakeWord(rest));
  if (verb == "click" || verb == "rclick") {
    if (!rest.empty()) throw OperatorScriptError(verb + " takes only a control");
    a.kind = verb == "click" ? ActionKind::Click : ActionKind::RightClick;
  } else if (verb == "select") {
    a.kind = ActionKind::Select;
    a.text = Unquote(rest);
    if (a.text.empty()) throw OperatorScriptError("select needs an entry");
  } else if (verb == "type") {
    a.kind = ActionKind::Type;
    // Unlike select, type accepts an empty text.
    a.text = Unquote(rest);
  } else if (verb == "key") {
    a.kind = ActionKind::Key;
    // Key names are matched in any case and stored in one spelling, so "RETURN" is stored as
    // "Enter".
    const std::string key = Lower(rest);
    if (key == "enter" || key == "return") {
      a.text = "Enter";
    } else if (key == "escape" || key == "esc") {
      a.text = "Escape";
    } else {
      throw OperatorScriptError("key takes Enter or Escape, not \"" + rest + "\"");
    }
  } else if (verb == "check") {
    a.kind = ActionKind::Check;
    const std::string state = Lower(rest);
    if (state != "on" && state != "off")
      throw OperatorScriptError("check takes on or off, not \"" + rest + "\"");
    a.on = state == "on";
  } else {  // pick
    a.kind = ActionKind::Pick;
    size_t start = 0;
    // `a, "b c",d` gives the entries a, b c and d. An empty rest, a doubled comma or a trailing
    // comma leaves an empty entry and throws.
    while (start <= rest.size()) {
      const size_t comma = rest.find(',', start);
      const std::string entry = Unquote(Trim(rest.substr(start, comma - start)));
      if (entry.empty()) throw OperatorScriptError("pick needs entries separated by commas");
      a.entries.push_back(entry);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return a;
}

bool IsActionWord(const std::string& word) {
  for (const char* w : {"select", "type", "key", "click", "rclick", "check", "pick", "wait"})
    if (word == w) return true;
  return false;
}

}  // namespace

bool IsAnswerLine(const std::string& line) {
  // Answers match in any case. Prefixes count only at the start, so "File: x.txt" is an answer and
  // "myfile: x" is not.
  const std::string l = Lower(Trim(line));
  if (l == "yes" || l == "no" || l == "ok" || l == "cancel") return true;
  for (const char* prefix : {"input:", "file:", "folder:"})
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

OperatorScript OperatorScript::Parse(const std::vector<std::string>& lines) {
  OperatorScript script;
  int number = 0;
  for (const auto& raw : lines) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (IsAnswerLine(line)) {
      (script.steps.empty() ? script.startAnswers : script.steps.back().answers).push_back(line);
      continue;
    }
    std::string rest = line;
    const std::string verb = Lower(TakeWord(rest));
    // The verb is lowercased, so "Click" and "click" are the same action.
    if (!IsActionWord(verb))
      throw OperatorScriptError("line " + std::to_string(number) + ": \"" + line +
                                "\" is neither an answer nor an action");
    try {
      ScriptStep step;
      step.action = ParseAction(verb, rest);
      // The line number and trimmed source are set after parsing, which lets ParseAction stay
      // unaware of lines.
      step.action.line = number;
      step.action.source = line;
      script.steps.push_back(std::move(step));
    } catch (const OperatorScriptError& e) {
      throw OperatorScriptError("line " + std::to_string(number) + ": \"" + line +
                                "\": " + e.what());
    }
  }
  return script;
}

}  // namespace zantrel
