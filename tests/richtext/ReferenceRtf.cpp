// The RTF decoder as it stood before it was made fast, kept unchanged as the reference the new
// one must match byte for byte, and the comparison of the two.
#include "tests/richtext/ReferenceRtf.h"

#include "platform/rtf/RtfRichText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/rtf/CodePage.h"

namespace zantrel::reference {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kDefaultCodePage = 1252;

// Groups whose text is not part of what a reader sees in the body of the document: tables of
// fonts, colours, styles and lists, document properties, pictures and embedded objects, page
// headers and footers, field instructions, footnotes and annotations, index and bookmark marks.
// clang-format off
const std::unordered_set<std::string_view> kSkippedDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "filetbl", "xmlnstbl", "generator", "themedata", "colorschememapping",
    "latentstyles", "datastore", "objdata", "objclass", "objname", "fldinst", "pn", "footnote",
    "annotation", "atnid", "atnauthor", "atndate", "atnref", "xe", "tc", "txe", "bkmkstart",
    "bkmkend", "template", "userprops", "docvar", "nonshppict", "shpinst", "sp", "sn", "sv",
    "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pgdsctbl", "background",
    "mmathPr", "passwordhash", "wgrffmtfilter", "defchp", "defpap", "panose", "falt", "fontemb",
    "fontfile", "leveltext", "levelnumbers", "listname",
};
// clang-format on

struct Group {
  bool skip = false;       // inside a skipped destination
  bool hidden = false;     // hidden text (\v)
  bool listText = false;   // the number or bullet of a list paragraph
  int uc = 1;              // characters that stand in for each \u character
  bool fontTable = false;  // inside the font table: the text names fonts
  // Character format.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;
  int font = -1;
};

class RtfParser {
 public:
  // The text is hardly ever longer than its source: one allocation, not a growing string.
  explicit RtfParser(std::string_view in) : in_(in) { out_.reserve(in.size()); }

  std::string Run() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        stack_.push_back(group_);
        fallbackLeft_ = 0;
      } else if (c == '}') {
        fallbackLeft_ = 0;
        if (stack_.empty()) break;  // the document's own group has closed
        const bool endsListText = group_.listText && !stack_.back().listText;
        group_ = stack_.back();
        stack_.pop_back();
        if (endsListText) TrimListText();
        if (stack_.empty()) break;
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // Line ends in RTF source only wrap the text.
      } else if (c == '\t') {
        if (TakesCharacter()) Emit('\t');
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        if (TakesCharacter()) Emit(c);
      }
    }
    return std::move(out_);
  }

  RtfFormatted Formatted() {
    RtfFormatted result;
    result.text = Run();
    result.codePage = codePage_;
    result.runs = std::move(runs_);
    return result;
  }

 private:
  bool Visible() const { return !group_.skip && !group_.hidden; }

  // Every character, control word and symbol passes here. While the stand-ins of a \u
  // character run, they are dropped unless the character had no byte in the code page.
  bool TakesCharacter() {
    if (fallbackLeft_ == 0) return true;
    --fallbackLeft_;
    return fallbackWanted_;
  }

  void Emit(char c) {
    if (group_.fontTable) return FontTableCharacter(c);
    if (!Visible()) return;
    Mark();
    out_.push_back(c);
  }

  void LineBreak() {
    if (!Visible()) return;
    Mark();
    out_.append(kLineEnd);
  }

  // "{\f0\fmodern Courier New;}": the name runs up to the semicolon.
  void FontTableCharacter(char c) {
    if (c != ';') {
      fontName_.push_back(c);
      return;
    }
    const size_t b = fontName_.find_first_not_of(' ');
    const size_t e = fontName_.find_last_not_of(' ');
    if (fontDef_ >= 0 && b != std::string::npos) fonts_[fontDef_] = fontName_.substr(b, e - b + 1);
    fontName_.clear();
  }

  // Starts a new run when the format of the text about to be written differs from the last.
  void Mark() {
    RtfRun run;
    run.start = out_.size();
    run.bold = group_.bold;
    run.italic = group_.italic;
    run.underline = group_.underline;
    run.halfPoints = group_.halfPoints;
    const int font = group_.font >= 0 ? group_.font : defaultFont_;
    if (auto f = fonts_.find(font); f != fonts_.end()) run.font = f->second;
    if (!runs_.empty()) {
      const RtfRun& last = runs_.back();
      if (last.bold == run.bold && last.italic == run.italic && last.underline == run.underline &&
          last.halfPoints == run.halfPoints && last.font == run.font)
        return;
      if (last.start == run.start) runs_.pop_back();
    }
    runs_.push_back(run);
  }

  // The number or bullet stays, without the blanks before it; outline numbering without a
  // number writes a list text of blanks only, which goes entirely.
  void TrimListText() {
    if (listTextStart_ > out_.size()) return;
    const size_t first = out_.find_first_not_of(" \t", listTextStart_);
    const size_t erased = (first == std::string::npos ? out_.size() : first) - listTextStart_;
    out_.erase(listTextStart_, erased);
    for (RtfRun& run : runs_)
      if (run.start > listTextStart_) run.start -= std::min(erased, run.start - listTextStart_);
  }

  void EmitUnicode(char32_t code, char replacement) {
    if (!Visible()) return;
    Mark();
    if (auto byte = UnicodeToCodePage(code, codePage_))
      out_.push_back(static_cast<char>(*byte));
    else
      out_.push_back(replacement);
  }

  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      ControlWord();
      return;
    }
    ++pos_;
    if (c == '\'') {
      HexCharacter();
      return;
    }
    if (c == '*') {  // an optional destination: readers that do not know it skip it
      group_.skip = true;
      group_.fontTable = false;
      return;
    }
    if (!TakesCharacter()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Emit(c);
        break;
      case '\r':
      case '\n':
        LineBreak();
        break;
      case '~':  // non-breaking space
        Emit(' ');
        break;
      case '_':  // non-breaking hyphen
        Emit('-');
        break;
      default:  // \- optional hyphen, \| and \: formula and index marks
        break;
    }
  }

  void HexCharacter() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      if (pos_ >= in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[pos_]))) return;
      const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(in_[pos_++])));
      value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
    }
    if (TakesCharacter()) Emit(static_cast<char>(value));
  }

  void ControlWord() {
    const size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
           pos_ - start < 32)
      ++pos_;
    const std::string_view word(in_.data() + start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    for (int digits = 0; pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]));
         ++digits) {
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
      hasParam = true;
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    if (word == "bin") {  // binary data follows; it must never be read as RTF
      const size_t length = param > 0 ? static_cast<size_t>(param) : 0;
      pos_ += std::min(length, in_.size() - pos_);
      TakesCharacter();
      return;
    }
    if (!TakesCharacter()) return;
    if (kSkippedDestinations.count(word)) {
      group_.skip = true;
      group_.fontTable = word == "fonttbl";
      return;
    }
    if (word == "listtext" || word == "pntext") {
      if (!group_.listText) listTextStart_ = out_.size();
      group_.listText = true;
      return;
    }
    Word(word, hasParam, param);
  }

  void Word(std::string_view word, bool hasParam, long long param) {
    if (word == "par" || word == "line" || word == "sect" || word == "page") {
      LineBreak();
    } else if (word == "tab") {
      Emit('\t');
    } else if (word == "cell" || word == "nestcell") {
      if (Visible()) {
        Mark();
        out_.push_back('\t');
        cellTabEnd_ = out_.size();
      }
    } else if (word == "row" || word == "nestrow") {
      // Cells are separated by tabs; the row's last cell needs none.
      if (Visible() && cellTabEnd_ == out_.size() && !out_.empty() && out_.back() == '\t')
        out_.pop_back();
      LineBreak();
    } else if (word == "u" && hasParam) {
      Unicode(param);
    } else if (word == "uc") {
      if (hasParam && param >= 0 && param < 16) group_.uc = static_cast<int>(param);
    } else if (word == "ansicpg") {
      if (hasParam && param > 0 && param < 100000) codePage_ = static_cast<int>(param);
    } else if (word == "ansi") {
      codePage_ = kDefaultCodePage;
    } else if (word == "mac") {
      codePage_ = 10000;
    } else if (word == "pc") {
      codePage_ = 437;
    } else if (word == "pca") {
      codePage_ = 850;
    } else if (word == "v") {
      group_.hidden = !hasParam || param != 0;
    } else if (word == "plain") {
      group_.hidden = false;
      group_.bold = group_.italic = group_.underline = false;
      group_.halfPoints = 0;
      group_.font = -1;
    } else if (word == "b") {
      group_.bold = !hasParam || param != 0;
    } else if (word == "i") {
      group_.italic = !hasParam || param != 0;
    } else if (word == "ul") {
      group_.underline = !hasParam || param != 0;
    } else if (word == "ulnone") {
      group_.underline = false;
    } else if (word == "fs") {
      group_.halfPoints = hasParam && param > 0 && param < 3200 ? static_cast<int>(param) : 0;
    } else if (word == "f" && hasParam) {
      if (group_.fontTable) {
        fontDef_ = static_cast<int>(param);
        fontName_.clear();
      } else {
        group_.font = static_cast<int>(param);
      }
    } else if (word == "deff" && hasParam) {
      defaultFont_ = static_cast<int>(param);
    } else if (word == "emdash") {
      EmitUnicode(0x2014, '-');
    } else if (word == "endash") {
      EmitUnicode(0x2013, '-');
    } else if (word == "lquote") {
      EmitUnicode(0x2018, '\'');
    } else if (word == "rquote") {
      EmitUnicode(0x2019, '\'');
    } else if (word == "ldblquote") {
      EmitUnicode(0x201C, '"');
    } else if (word == "rdblquote") {
      EmitUnicode(0x201D, '"');
    } else if (word == "bullet") {
      EmitUnicode(0x2022, '*');
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
      Emit(' ');
    } else if (word == "chftn") {  // the mark of an automatically numbered footnote
      if (Visible()) {
        Mark();
        out_.append(std::to_string(++footnotes_));
      }
    }
    // Every other control word formats the text or is unknown; neither changes the characters.
  }

  void Unicode(long long param) {
    // Values above 32767 are written as negative numbers.
    const char32_t code = static_cast<char32_t>(param < 0 ? param + 65536 : param);
    const auto byte = UnicodeToCodePage(code, codePage_);
    if (byte) {
      Emit(static_cast<char>(*byte));
    } else if (group_.uc == 0) {
      Emit('?');
    }
    // The stand-ins are the writer's own rendering in the code page: used when ours has none.
    fallbackLeft_ = group_.uc;
    fallbackWanted_ = !byte;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<Group> stack_;
  Group group_;
  std::string out_;
  int codePage_ = kDefaultCodePage;
  int fallbackLeft_ = 0;
  bool fallbackWanted_ = false;
  size_t cellTabEnd_ = std::string::npos;
  size_t listTextStart_ = std::string::npos;
  int footnotes_ = 0;
  std::vector<RtfRun> runs_;
  std::map<int, std::string> fonts_;
  int fontDef_ = -1;
  std::string fontName_;
  int defaultFont_ = -1;
};

size_t RtfStart(const std::string& content) {
  size_t i = 0;
  if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < content.size() && std::isspace(static_cast<unsigned char>(content[i]))) ++i;
  return content.compare(i, 5, "{\\rtf") == 0 ? i : std::string::npos;
}

}  // namespace

RtfFormatted RtfToFormatted(const std::string& content) {
  const size_t start = RtfStart(content);
  if (start == std::string::npos) return {content, kDefaultCodePage, {RtfRun{}}};
  RtfFormatted result = RtfParser(std::string_view(content).substr(start)).Formatted();
  if (result.runs.empty()) result.runs.push_back(RtfRun{});
  return result;
}

std::string ToPlainText(const std::string& content) {
  const size_t start = RtfStart(content);
  if (start == std::string::npos) return content;
  return RtfParser(std::string_view(content).substr(start)).Run();
}

// The document with its bytes readable in a failure message.
std::string Shown(const std::string& document) {
  std::string shown;
  for (unsigned char c : document) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      shown += hex;
    }
  }
  return shown;
}

std::string Difference(const std::string& document) {
  const std::string oldText = ToPlainText(document);
  const std::string newText = zantrel::RtfRichText().ToPlainText(document);
  if (oldText != newText)
    return "text: old \"" + Shown(oldText) + "\" new \"" + Shown(newText) + "\"";
  const RtfFormatted oldFormatted = RtfToFormatted(document);
  const RtfFormatted newFormatted = zantrel::RtfToFormatted(document);
  if (oldFormatted.text != newFormatted.text) return "formatted text";
  if (newFormatted.text != newText) return "formatted text differs from the plain text";
  if (oldFormatted.codePage != newFormatted.codePage) return "code page";
  if (oldFormatted.runs.size() != newFormatted.runs.size()) {
    return "run count: old " + std::to_string(oldFormatted.runs.size()) + " new " +
           std::to_string(newFormatted.runs.size());
  }
  for (size_t i = 0; i < oldFormatted.runs.size(); ++i) {
    const RtfRun& a = oldFormatted.runs[i];
    const RtfRun& b = newFormatted.runs[i];
    if (a.start != b.start || a.bold != b.bold || a.italic != b.italic ||
        a.underline != b.underline || a.halfPoints != b.halfPoints || a.font != b.font)
      return "run " + std::to_string(i);
  }
  return "";
}

}  // namespace zantrel::reference
