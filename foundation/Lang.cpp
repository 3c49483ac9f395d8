#include "foundation/Lang.h"

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"

namespace zantrel {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    columns.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return columns;
}

}  // namespace

LanguageTable::LanguageTable(std::filesystem::path programFolder)
    : file_(std::move(programFolder) / "Lang.ini") {}

void LanguageTable::loadLanguage(int language) {
  loaded_ = false;
  DebugLog("loadLanguage: Start: Language: " + std::to_string(language), 9);
  table_.clear();
  if (!FileExists(file_.string(), true)) return;
  auto lines = ReadLines(file_);
  if (!lines) return;
  for (const auto& line : *lines) {
    if (IsCommentLine(line)) continue;
    auto columns = SplitTabs(line);
    if (columns.size() < 2) continue;
    const std::string key = Trim(columns[1]);
    if (key.empty()) continue;
    const std::string value = language >= 0 && static_cast<size_t>(language) < columns.size()
                                  ? Trim(columns[language])
                                  : key;
    if (!table_.emplace(key, value).second)
      DebugLog(
          "loadLanguage: duplicate key " + key +
              ErrorText(457, "This key is already associated with an element of this collection"),
          9);
  }
  loaded_ = true;
  language_ = language;
}

std::string LanguageTable::Translate(std::string_view text) {
  // A line of the table holds one line of text: a text of several lines is looked up (and
  // added) line by line, or its appended line would break the table.
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) {
    size_t next = lineEnd + 1;
    if (text[lineEnd] == '\r' && next < text.size() && text[next] == '\n') ++next;
    return Translate(text.substr(0, lineEnd)) + std::string(text.substr(lineEnd, next - lineEnd)) +
           Translate(text.substr(next));
  }
  std::string probe = ReplaceAll(std::string(text), "\t", "");
  if (Trim(probe).empty()) return std::string(text);
  // The table's keys are read trimmed, so a text is looked up (and added) trimmed and keeps
  // its own leading and trailing blanks: otherwise a text ending in a blank would never match
  // and be appended again on every run.
  const std::string key = Trim(text);
  const size_t lead = text.find(key);
  const std::string before(text.substr(0, lead));
  const std::string after(text.substr(lead + key.size()));
  auto it = table_.find(key);
  if (it != table_.end())
    return it->second.empty() ? std::string(text) : before + it->second + after;
  if (!loaded_) return std::string(text);
  try {
    AppendLine(file_, "NEW\t" + key + "\t" + key + "\t" + key + "\t" + key + "\t" + key);
  } catch (const FileError& e) {
    DebugLog("Translate: " + std::string(e.what()), 9);
  }
  table_.emplace(key, key);
  return std::string(text);
}

std::string Translate(std::string_view text) {
  if (HasContext() && Ctx().language) return Ctx().language->Translate(text);
  return std::string(text);
}

}  // namespace zantrel
