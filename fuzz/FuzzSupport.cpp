/*
 * Provides the shared fuzz helpers. Parts and Lines cut the input. FuzzOperator hands out its
 * answers one at a time through Next, and each dialog except an OK-only box takes one. Run builds
 * the test platform in its own folder, installs the operator in it, and keeps that folder as the
 * working folder until it is destroyed.
 */
#include "fuzz/FuzzSupport.h"

#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel::fuzz {

namespace fs = std::filesystem;

std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts(count);
  size_t part = 0;
  size_t start = 0;
  // Each part but the last keeps the "\n" before its separator, and the last part takes all the
  // rest, separators included. With count 2, "a\n%%\nb" gives "a\n" and "b".
  while (start <= text.size() && part < count) {
    size_t end = text.find("\n%%\n", start);
    if (end == std::string::npos || part + 1 == count) {
      parts[part] = text.substr(start);
      break;
    }
    parts[part++] = text.substr(start, end + 1 - start);
    start = end + 4;
  }
  return parts;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Only one "\r" before the "\n" is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool LeavesFolder(const std::string& text) {
  return text.find_first_of("/\\") != std::string::npos || text.find("..") != std::string::npos ||
         text.find('~') != std::string::npos;
}

std::optional<std::string> FuzzOperator::Next() {
  if (next_ >= answers_.size()) return std::nullopt;
  return answers_[next_++];
}

std::optional<std::string> FuzzOperator::InFolder(const std::optional<std::string>& name) const {
  // No answer, or "cancel" in any case with blanks around it, cancels the dialog. Any other answer
  // passes through FileNamePart before it is joined to the run's folder.
  if (!name || EqualsNoCase(Trim(*name), "cancel")) return std::nullopt;
  return (folder_ / FileNamePart(*name)).string();
}

Answer FuzzOperator::Box(const std::string&, const std::string&, Buttons buttons) {
  if (buttons == Buttons::Ok) return Answer::Ok;
  const std::string answer = LCase(Trim(Next().value_or("")));
  // Once the answers are used up the text is empty. For OkCancel only "ok" gives OK. For YesNo and
  // YesNoDefaultNo anything but "yes" is No. For YesNoCancel "yes" gives Yes, "no" gives No, and
  // anything else gives Cancel.
  const bool yesNo = buttons != Buttons::OkCancel;
  if (yesNo && answer == "yes") return Answer::Yes;
  if (!yesNo && answer == "ok") return Answer::Ok;
  if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo) return Answer::No;
  return buttons == Buttons::YesNoCancel && answer == "no" ? Answer::No : Answer::Cancel;
}

std::optional<std::string> FuzzOperator::Input(const std::string&, const std::string&,
                                               const std::string& defaultText) {
  auto answer = Next();
  if (!answer || EqualsNoCase(Trim(*answer), "cancel")) return std::nullopt;
  // "ok" takes the offered default; any other answer is returned untrimmed.
  if (EqualsNoCase(Trim(*answer), "ok")) return defaultText;
  return answer;
}

std::optional<std::string> FuzzOperator::OpenFile(const std::string&, const std::string&,
                                                  const std::string&, const std::string&) {
  return InFolder(Next());
}

std::optional<std::string> FuzzOperator::ChooseFolder(const std::string&, const std::string&) {
  auto answer = Next();
  if (!answer || EqualsNoCase(Trim(*answer), "cancel")) return std::nullopt;
  // Any answer but cancel picks the run's folder itself; its text is not used.
  return folder_.string();
}

Run::Run(std::vector<std::string> answers, int debugLevel)
    : tp(debugLevel), op(std::move(answers), tp.Folder()) {
  tp.context.platform.op = &op;
  std::error_code ec;
  // Error codes keep a failure from throwing; the working folder then stays as it was, and the
  // destructor puts back the saved one.
  previous_ = fs::current_path(ec);
  fs::current_path(tp.Folder(), ec);
}

Run::~Run() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

fs::path Run::Write(const std::string& name, const std::string& bytes) {
  const fs::path file = tp.Folder() / name;
  // Subfolders in the name, such as "blades/P1/", are created first. A failure there or in
  // WriteAll throws.
  fs::create_directories(file.parent_path());
  WriteAll(file, bytes);
  return file;
}

}  // namespace zantrel::fuzz
