/*
 * Answers each box, input prompt, file dialog and folder choice with the next queued scripted
 * answer, and logs what was shown together with the answer given. Each public method gets its
 * answer through Next, which pops the front of the queue or throws UnansweredQuestion. The method
 * then checks that the answer fits the dialog, and Record appends the entry to the in-memory log
 * and, when a transcript is set, to the transcript file. A plain OK box takes no answer from the
 * queue. An answer that does not fit is recorded with an INVALID mark before the throw, so the log
 * and the transcript show where the script went wrong.
 */
#include "platform/testing/ScriptedOperator.h"

#include <cstdio>

namespace zantrel {

namespace {

// An all-blank string (spaces, tabs, CR, LF) gives an empty result; otherwise the text runs from
// the first to the last other character.
std::string TrimCopy(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
  // Each char is cast to unsigned char before tolower, because a negative value such as a high-bit
  // byte would be undefined behavior.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Used only in error messages; both Yes/No variants share one name.
const char* ButtonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok:
      return "OK";
    case Buttons::OkCancel:
      return "OK/Cancel";
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      return "Yes/No";
    case Buttons::YesNoCancel:
      return "Yes/No/Cancel";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

// The text after "prefix:" when the answer has that prefix.
std::optional<std::string> Payload(const std::string& answer, const std::string& prefix) {
  // Compares case-insensitively against prefix plus colon: with prefix "file", the answer "File:
  // C:\a.txt" matches and gives "C:\a.txt". An answer shorter than the prefix yields a shorter
  // substring that cannot match, and the second substr runs only after a match, so it stays in
  // range.
  if (Lower(answer.substr(0, prefix.size() + 1)) != prefix + ":") return std::nullopt;
  return TrimCopy(answer.substr(prefix.size() + 1));
}

}  // namespace

void ScriptedOperator::Record(const Shown& entry) {
  shown_.push_back(entry);
  // The memory log always gets the entry; the file gets it only once SetTranscript was called.
  if (!transcript_) return;
  // The file is opened in append mode for each entry and closed again, so earlier lines are on
  // disk even if a later throw ends the test. If the open fails, the entry is kept only in memory.
  if (std::FILE* f = std::fopen(transcript_->c_str(), "ab")) {
    std::string text = entry.text;
    // Line breaks become blanks so one entry stays one transcript line.
    for (char& c : text)
      if (c == '\r' || c == '\n') c = ' ';
    // Notes have no title and no answer and get the short form "kind text"; every other entry is
    // written as "kind [title] text -> answer".
    if (entry.title.empty() && entry.answer.empty())
      std::fprintf(f, "%s %s\n", entry.kind.c_str(), text.c_str());
    else
      std::fprintf(f, "%s [%s] %s -> %s\n", entry.kind.c_str(), entry.title.c_str(), text.c_str(),
                   entry.answer.c_str());
    std::fclose(f);
  }
}

std::string ScriptedOperator::Next(const std::string& kind, const std::string& text,
                                   const std::string& title) {
  if (answers_.empty()) {
    // The unanswered question is logged before the throw, so it shows in Questions and in the
    // transcript.
    Record({kind, text, title, "UNANSWERED"});
    throw UnansweredQuestion("No scripted answer for " + kind + " \"" + text + "\" (" + title +
                             ")");
  }
  // Answers are taken strictly in order, whatever the kind of the question that asks.
  std::string answer = answers_.front();
  answers_.pop_front();
  return answer;
}

Answer ScriptedOperator::Box(const std::string& text, const std::string& title, Buttons buttons) {
  // An OK box uses no queued answer, so scripts list answers only for real questions.
  if (buttons == Buttons::Ok) {
    Record({"message", text, title, "OK"});
    return Answer::Ok;
  }
  const std::string answer = Next("question", text, title);
  // Matching ignores case, but the log keeps the script's own spelling.
  const std::string a = Lower(answer);
  zantrel::Answer result;
  if (a == "yes") {
    result = Answer::Yes;
  } else if (a == "no") {
    result = Answer::No;
  } else if (a == "ok") {
    result = Answer::Ok;
  } else if (a == "cancel") {
    result = Answer::Cancel;
  } else {
    Record({"question", text, title, "INVALID " + answer});
    throw UnansweredQuestion("Scripted answer \"" + answer + "\" does not fit the " +
                             ButtonsName(buttons) + " question \"" + text + "\"");
  }
  // OK/Cancel accepts Ok or Cancel; both Yes/No kinds accept Yes or No; Yes/No/Cancel, the only
  // case left, accepts anything but Ok. For example, "cancel" to a Yes/No question fails here.
  const bool fits = buttons == Buttons::OkCancel
                        ? (result == Answer::Ok || result == Answer::Cancel)
                    : buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo
                        ? (result == Answer::Yes || result == Answer::No)
                        : result != Answer::Ok;
  if (!fits) {
    Record({"question", text, title, "INVALID " + answer});
    throw UnansweredQuestion("Scripted answer \"" + answer + "\" does not fit the " +
                             ButtonsName(buttons) + " question \"" + text + "\"");
  }
  Record({"question", text, title, answer});
  return result;
}

std::optional<std::string> ScriptedOperator::Input(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& defaultText) {
  const std::string answer = Next("input", prompt, title);
  // "Cancel" in any case closes the prompt without a value.
  if (Lower(answer) == "cancel") {
    Record({"input", prompt, title, "Cancel"});
    return std::nullopt;
  }
  // "ok" keeps the default text, "input: 42" gives "42" after trimming, and any other answer
  // throws.
  std::string value = defaultText;
  if (auto p = Payload(answer, "input")) {
    value = *p;
  } else if (Lower(answer) != "ok") {
    Record({"input", prompt, title, "INVALID " + answer});
    throw UnansweredQuestion("Scripted answer \"" + answer + "\" does not fit the input \"" +
                             prompt + "\"");
  }
  Record({"input", prompt, title, value});
  return value;
}

std::optional<std::string> ScriptedOperator::OpenFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& initialFolder,
                                                      const std::string& initialName) {
  // The logged text joins title, filter, folder and name, so Shows can match on any of them.
  const std::string text = title + " (" + filter + ") in " + initialFolder + " " + initialName;
  const std::string answer = Next("file", text, title);
  if (Lower(answer) == "cancel") {
    Record({"file", text, title, "Cancel"});
    return std::nullopt;
  }
  // Only an answer with the "file:" prefix gives a path; "file:" alone gives an empty one.
  auto p = Payload(answer, "file");
  if (!p) {
    Record({"file", text, title, "INVALID " + answer});
    throw UnansweredQuestion("Scripted answer \"" + answer + "\" does not fit the file dialog \"" +
                             title + "\"");
  }
  Record({"file", text, title, *p});
  return *p;
}

std::optional<std::string> ScriptedOperator::ChooseFolder(const std::string& title,
                                                          const std::string& initialFolder) {
  const std::string text = title + " in " + initialFolder;
  const std::string answer = Next("folder", text, title);
  if (Lower(answer) == "cancel") {
    Record({"folder", text, title, "Cancel"});
    return std::nullopt;
  }
  // Same rule as the file dialog, with the "folder:" prefix.
  auto p = Payload(answer, "folder");
  if (!p) {
    Record({"folder", text, title, "INVALID " + answer});
    throw UnansweredQuestion("Scripted answer \"" + answer +
                             "\" does not fit the folder choice \"" + title + "\"");
  }
  Record({"folder", text, title, *p});
  return *p;
}

std::vector<std::string> ScriptedOperator::Messages() const {
  std::vector<std::string> out;
  for (const auto& s : shown_)
    if (s.kind == "message") out.push_back(s.text);
  return out;
}

std::vector<std::string> ScriptedOperator::Questions() const {
  std::vector<std::string> out;
  // Everything but OK boxes counts, including notes and unanswered or invalid entries.
  for (const auto& s : shown_)
    if (s.kind != "message") out.push_back(s.text);
  return out;
}

bool ScriptedOperator::Shows(const std::string& part) const {
  // Searches only the shown text, not title or answer, and is case-sensitive.
  for (const auto& s : shown_)
    if (s.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace zantrel
