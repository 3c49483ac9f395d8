// The demo's language table holds every text the console translates, in the five languages of
// the Language menu and the table's code page: a new text in the console without its line here
// fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/TextFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = ZANTREL_SOURCE_DIR;

std::string Read(const fs::path& file) {
  return zantrel::ReadAll(file).value_or("");
}

// Lines of a text; the table holds one line of text a line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  std::vector<std::string> kept;
  for (auto& l : lines) {
    const auto first = l.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    kept.push_back(l.substr(first, l.find_last_not_of(' ') - first + 1));
  }
  return kept;
}

// The string literal starting at `at` (on its opening quote), unescaped; `at` moves past it.
std::string Literal(const std::string& source, size_t& at) {
  std::string text;
  for (++at; at < source.size() && source[at] != '"'; ++at) {
    if (source[at] != '\\') {
      text += source[at];
      continue;
    }
    const char c = source[++at];
    text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
  }
  ++at;
  return text;
}

// The texts a call passes to the translation: runs of adjacent literals in its argument, when
// the argument joins nothing (a "cond ? a : b" gives both).
void CallTexts(const std::string& source, size_t open, std::set<std::string>& texts) {
  std::vector<std::string> found;
  std::string run;
  bool inRun = false;
  int depth = 1;
  for (size_t at = open + 1; at < source.size() && depth > 0;) {
    const char c = source[at];
    if (c == '"') {
      const std::string text = Literal(source, at);
      // A nested call's literal (a property's name) is no text of its own.
      if (depth == 1) {
        run += text;
        inRun = true;
      }
      continue;
    }
    if (c == '\'') {  // a character literal
      at = source.find('\'', at + (source[at + 1] == '\\' ? 3 : 2)) + 1;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '+') return;  // a joined text: its parts are looked up where they are made
    if (!std::isspace(static_cast<unsigned char>(c)) && inRun) {
      found.push_back(run);
      run.clear();
      inRun = false;
    }
    ++at;
  }
  for (const auto& text : found)
    for (const auto& line : TextLines(text)) texts.insert(line);
}

bool WordStart(const std::string& source, size_t at) {
  return at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) ||
                      source[at - 1] == '_' || source[at - 1] == ':' || source[at - 1] == '.');
}

// Every literal text the console's code hands to Translate (or a window's Tr), the captions its
// models give their controls, and the calculation labels.
std::set<std::string> ConsoleTexts() {
  std::set<std::string> texts;
  for (const char* folder : {"foundation", "platform", "console", "workflow", "bladefiles",
                             "reports", "geometry", "host", "stats"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSources / folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string source = Read(entry.path());
      for (const std::string call : {"Translate(", "Tr("}) {
        for (size_t at = source.find(call); at != std::string::npos;
             at = source.find(call, at + 1)) {
          if (WordStart(source, at)) CallTexts(source, at + call.size() - 1, texts);
        }
      }
      // Control name{"objectName", "Caption"}
      for (size_t at = source.find("Control "); at != std::string::npos;
           at = source.find("Control ", at + 1)) {
        const size_t brace = source.find_first_of("{;()", at);
        if (brace == std::string::npos || source[brace] != '{') continue;
        size_t quote = source.find('"', brace);
        if (quote != brace + 1) continue;
        Literal(source, quote);
        if (source.compare(quote, 3, ", \"") != 0) continue;
        quote += 2;
        const std::string caption = Literal(source, quote);
        if (!caption.empty()) texts.insert(caption);
      }
    }
  }
  // The calculation catalogue: {"CODE", "Label"}.
  const std::string table = Read(kSources / "foundation" / "CalcTable.cpp");
  for (size_t at = table.find("{\""); at != std::string::npos; at = table.find("{\"", at + 1)) {
    size_t quote = at + 1;
    Literal(table, quote);
    if (table.compare(quote, 3, ", \"") != 0) continue;
    quote += 2;
    texts.insert(Literal(table, quote));
  }
  return texts;
}

struct Table {
  std::vector<std::string> lines;
  std::map<std::string, std::vector<std::string>> rows;  // key: its columns
};

Table DemoTable() {
  Table table;
  const std::string bytes = Read(kSources / "demo" / "Lang.ini");
  EXPECT_FALSE(bytes.empty());
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    table.lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  for (const auto& line : table.lines) {
    if (line.empty() || line[0] == '!') continue;
    std::vector<std::string> columns;
    std::stringstream in(line);
    std::string column;
    while (std::getline(in, column, '\t')) columns.push_back(column);
    if (line.back() == '\t') columns.push_back("");
    EXPECT_EQ(columns.size(), 6u) << line;
    if (columns.size() < 2) continue;
    EXPECT_TRUE(table.rows.emplace(columns[1], columns).second) << "twice: " << columns[1];
  }
  return table;
}

TEST(DemoLanguageTable, HoldsEveryTextTheConsoleTranslates) {
  const Table table = DemoTable();
  std::vector<std::string> missing;
  for (const auto& text : ConsoleTexts())
    if (!table.rows.count(text)) missing.push_back(text);
  std::string list;
  for (const auto& text : missing) list += "\n  " + text;
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " texts have no line in demo/Lang.ini (tab, English, French, "
                                  "Italian, German, Spanish):"
                               << list;
  // What the scan finds is what the console shows: a few texts of every window.
  for (const char* text :
       {"Measure", "Copy settings to all zones", "Inspection Options", "Chord Width",
        "Incorrect Part Count Entered", "Waiting for the analysis of"})
    EXPECT_TRUE(ConsoleTexts().count(text)) << text;
}

TEST(DemoLanguageTable, EveryLineIsTranslatedInTheTablesCodePage) {
  const Table table = DemoTable();
  ASSERT_GT(table.rows.size(), 400u);
  for (const auto& [key, columns] : table.rows) {
    for (size_t c = 1; c < columns.size(); ++c) {
      EXPECT_FALSE(columns[c].empty()) << key << " column " << c;
      EXPECT_EQ(columns[c], columns[c].substr(columns[c].find_first_not_of(' ')))
          << key << " column " << c;
    }
    EXPECT_NE(columns[0], "NEW") << key << " is still untranslated";
  }
  // Windows-1252: one byte a letter ("é" is E9), never a UTF-8 sequence ("é" would be C3 A9).
  const std::string bytes = Read(kSources / "demo" / "Lang.ini");
  EXPECT_NE(bytes.find("\xE9"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos);
  EXPECT_EQ(table.rows.at("Measure"),
            (std::vector<std::string>{"", "Measure", "Mesurer", "Misura", "Messen", "Medir"}));
}

}  // namespace
