#include "platform/rtf/RtfRichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtf/CodePage.h"

namespace zantrel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kDefaultCodePage = 1252;

// What a control word does. Every word not named here formats the text or is unknown; neither
// changes the characters.
enum class Word : unsigned char {
  kOther,
  kSkipped,  // a destination whose text is not part of the body
  kFontTable,
  kListText,
  kBin,
  kLineBreak,
  kTab,
  kCell,
  kRow,
  kUnicode,
  kUnicodeSkip,
  kAnsiCodePage,
  kAnsi,
  kMac,
  kPc,
  kPca,
  kHidden,
  kPlain,
  kBold,
  kItalic,
  kUnderline,
  kUnderlineNone,
  kFontSize,
  kFont,
  kDefaultFont,
  kEmDash,
  kEnDash,
  kLeftQuote,
  kRightQuote,
  kLeftDoubleQuote,
  kRightDoubleQuote,
  kBullet,
  kSpace,
  kFootnoteMark,
};

// One look-up per control word instead of a comparison with every known one.
// Skipped: tables of fonts, colours, styles and lists, document properties, pictures and embedded
// objects, page headers and footers, field instructions, footnotes and annotations, index and
// bookmark marks.
// clang-format off
const std::unordered_map<std::string_view, Word> kWords = [] {
  std::unordered_map<std::string_view, Word> words;
  for (std::string_view skipped : {
      "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
      "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "revtbl",
      "rsidtbl", "filetbl", "xmlnstbl", "generator", "themedata", "colorschememapping",
      "latentstyles", "datastore", "objdata", "objclass", "objname", "fldinst", "pn", "footnote",
      "annotation", "atnid", "atnauthor", "atndate", "atnref", "xe", "tc", "txe", "bkmkstart",
      "bkmkend", "template", "userprops", "docvar", "nonshppict", "shpinst", "sp", "sn", "sv",
      "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pgdsctbl", "background",
      "mmathPr", "passwordhash", "wgrffmtfilter", "defchp", "defpap", "panose", "falt", "fontemb",
      "fontfile", "leveltext", "levelnumbers", "listname"})
    words.emplace(skipped, Word::kSkipped);
  const std::pair<std::string_view, Word> others[] = {
      {"fonttbl", Word::kFontTable}, {"listtext", Word::kListText}, {"pntext", Word::kListText},
      {"bin", Word::kBin}, {"par", Word::kLineBreak}, {"line", Word::kLineBreak},
      {"sect", Word::kLineBreak}, {"page", Word::kLineBreak}, {"tab", Word::kTab},
      {"cell", Word::kCell}, {"nestcell", Word::kCell}, {"row", Word::kRow},
      {"nestrow", Word::kRow}, {"u", Word::kUnicode}, {"uc", Word::kUnicodeSkip},
      {"ansicpg", Word::kAnsiCodePage}, {"ansi", Word::kAnsi}, {"mac", Word::kMac},
      {"pc", Word::kPc}, {"pca", Word::kPca}, {"v", Word::kHidden}, {"plain", Word::kPlain},
      {"b", Word::kBold}, {"i", Word::kItalic}, {"ul", Word::kUnderline},
      {"ulnone", Word::kUnderlineNone}, {"fs", Word::kFontSize}, {"f", Word::kFont},
      {"deff", Word::kDefaultFont}, {"emdash", Word::kEmDash}, {"endash", Word::kEnDash},
      {"lquote", Word::kLeftQuote}, {"rquote", Word::kRightQuote},
      {"ldblquote", Word::kLeftDoubleQuote}, {"rdblquote", Word::kRightDoubleQuote},
      {"bullet", Word::kBullet}, {"emspace", Word::kSpace}, {"enspace", Word::kSpace},
      {"qmspace", Word::kSpace}, {"chftn", Word::kFootnoteMark}};
  for (const auto& [name, word] : others) words.emplace(name, word);
  return words;
}();
// clang-format on

Word Lookup(std::string_view name) {
  const auto found = kWords.find(name);
  return found == kWords.end() ? Word::kOther : found->second;
}

// ASCII only, whatever the process's locale: RTF's syntax is ASCII.
bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (Digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes that stand for themselves in the text: all but braces, backslash, CR, LF and the other
// control characters except tab.
const std::array<bool, 256> kTextByte = [] {
  std::array<bool, 256> text{};
  for (int c = 0; c < 256; ++c) text[c] = c >= 0x20 || c == '\t';
  text['{'] = text['}'] = text['\\'] = false;
  return text;
}();

bool TextByte(char c) {
  return kTextByte[static_cast<unsigned char>(c)];
}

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
  // Runs of formats are kept only for a formatted result.
  RtfParser(std::string_view in, bool formats) : in_(in), formats_(formats) {
    out_.reserve(in.size());
  }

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
      } else if (TextByte(c)) {
        if (fallbackLeft_ == 0 && !group_.fontTable) {
          Text();
        } else if (TakesCharacter()) {
          Emit(c);
        }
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

  // A run of text bytes in one piece, as Emit would give them one by one; the first of them has
  // been read.
  void Text() {
    const size_t from = pos_ - 1;
    while (pos_ < in_.size() && TextByte(in_[pos_])) ++pos_;
    if (!Visible()) return;
    Mark();
    out_.append(in_.data() + from, pos_ - from);
  }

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
    if (!formats_) return;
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
    if (Letter(c)) {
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
      const int digit = pos_ < in_.size() ? HexDigit(in_[pos_]) : -1;
      if (digit < 0) return;
      ++pos_;
      value = value * 16 + digit;
    }
    if (TakesCharacter()) Emit(static_cast<char>(value));
  }

  void ControlWord() {
    const size_t start = pos_;
    while (pos_ < in_.size() && Letter(in_[pos_]) && pos_ - start < 32) ++pos_;
    const std::string_view name(in_.data() + start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && Digit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    for (int digits = 0; pos_ < in_.size() && Digit(in_[pos_]); ++digits) {
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
      hasParam = true;
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    const Word word = Lookup(name);
    if (word == Word::kBin) {  // binary data follows; it must never be read as RTF
      const size_t length = param > 0 ? static_cast<size_t>(param) : 0;
      pos_ += std::min(length, in_.size() - pos_);
      TakesCharacter();
      return;
    }
    if (!TakesCharacter()) return;
    Act(word, hasParam, param);
  }

  void Act(Word word, bool hasParam, long long param) {
    switch (word) {
      case Word::kSkipped:
      case Word::kFontTable:
        group_.skip = true;
        group_.fontTable = word == Word::kFontTable;
        break;
      case Word::kListText:
        if (!group_.listText) listTextStart_ = out_.size();
        group_.listText = true;
        break;
      case Word::kLineBreak:
        LineBreak();
        break;
      case Word::kTab:
        Emit('\t');
        break;
      case Word::kCell:
        if (Visible()) {
          Mark();
          out_.push_back('\t');
          cellTabEnd_ = out_.size();
        }
        break;
      case Word::kRow:
        // Cells are separated by tabs; the row's last cell needs none.
        if (Visible() && cellTabEnd_ == out_.size() && !out_.empty() && out_.back() == '\t')
          out_.pop_back();
        LineBreak();
        break;
      case Word::kUnicode:
        if (hasParam) Unicode(param);
        break;
      case Word::kUnicodeSkip:
        if (hasParam && param >= 0 && param < 16) group_.uc = static_cast<int>(param);
        break;
      case Word::kAnsiCodePage:
        if (hasParam && param > 0 && param < 100000) codePage_ = static_cast<int>(param);
        break;
      case Word::kAnsi:
        codePage_ = kDefaultCodePage;
        break;
      case Word::kMac:
        codePage_ = 10000;
        break;
      case Word::kPc:
        codePage_ = 437;
        break;
      case Word::kPca:
        codePage_ = 850;
        break;
      case Word::kHidden:
        group_.hidden = !hasParam || param != 0;
        break;
      case Word::kPlain:
        group_.hidden = false;
        group_.bold = group_.italic = group_.underline = false;
        group_.halfPoints = 0;
        group_.font = -1;
        break;
      case Word::kBold:
        group_.bold = !hasParam || param != 0;
        break;
      case Word::kItalic:
        group_.italic = !hasParam || param != 0;
        break;
      case Word::kUnderline:
        group_.underline = !hasParam || param != 0;
        break;
      case Word::kUnderlineNone:
        group_.underline = false;
        break;
      case Word::kFontSize:
        group_.halfPoints = hasParam && param > 0 && param < 3200 ? static_cast<int>(param) : 0;
        break;
      case Word::kFont:
        if (!hasParam) break;
        if (group_.fontTable) {
          fontDef_ = static_cast<int>(param);
          fontName_.clear();
        } else {
          group_.font = static_cast<int>(param);
        }
        break;
      case Word::kDefaultFont:
        if (hasParam) defaultFont_ = static_cast<int>(param);
        break;
      case Word::kEmDash:
        EmitUnicode(0x2014, '-');
        break;
      case Word::kEnDash:
        EmitUnicode(0x2013, '-');
        break;
      case Word::kLeftQuote:
        EmitUnicode(0x2018, '\'');
        break;
      case Word::kRightQuote:
        EmitUnicode(0x2019, '\'');
        break;
      case Word::kLeftDoubleQuote:
        EmitUnicode(0x201C, '"');
        break;
      case Word::kRightDoubleQuote:
        EmitUnicode(0x201D, '"');
        break;
      case Word::kBullet:
        EmitUnicode(0x2022, '*');
        break;
      case Word::kSpace:
        Emit(' ');
        break;
      case Word::kFootnoteMark:  // the mark of an automatically numbered footnote
        if (Visible()) {
          Mark();
          out_.append(std::to_string(++footnotes_));
        }
        break;
      case Word::kBin:
      case Word::kOther:
        break;
    }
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
  const bool formats_;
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

bool IsRtf(const std::string& content) {
  return RtfStart(content) != std::string::npos;
}

RtfFormatted RtfToFormatted(const std::string& content) {
  const size_t start = RtfStart(content);
  if (start == std::string::npos) return {content, kDefaultCodePage, {RtfRun{}}};
  RtfFormatted result = RtfParser(std::string_view(content).substr(start), true).Formatted();
  if (result.runs.empty()) result.runs.push_back(RtfRun{});
  return result;
}

std::string RtfRichText::ToPlainText(const std::string& content) {
  const size_t start = RtfStart(content);
  if (start == std::string::npos) return content;
  return RtfParser(std::string_view(content).substr(start), false).Run();
}

}  // namespace zantrel
