// The decoder against its reference, the code as it stood before it was made fast: the same
// text, code page and runs of formats on every document the tests know and on many generated
// ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/rtf/RtfRichText.h"
#include "tests/richtext/ReferenceRtf.h"

namespace zantrel {
namespace {

// Reads the whole file in binary mode, so CR/LF pairs and bytes above 127 reach the decoders
// unchanged. A file that cannot be opened inserts nothing and comes back as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Walks each corpus folder below the source tree and compares the decoder with the reference on
// every regular file. Folders absent from the tree are skipped, so the test also runs where the
// fuzz corpora are not present.
TEST(RtfEquivalence, SameAsTheReferenceOnTheTestDocuments) {
  const std::filesystem::path source = ZANTREL_SOURCE_DIR;
  int documents = 0;
  for (const char* folder : {"tests/fixtures/rtf", "fuzz/corpus/rtf", "fuzz/corpus/rtfdiff",
                             "fuzz/corpus/readpts", "fuzz/corpus/combine", "fuzz/corpus/laser"}) {
    if (!std::filesystem::exists(source / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string document = ReadFile(entry.path());
      ++documents;
      EXPECT_EQ(reference::Difference(document), "") << entry.path();
      // The file as it comes, and from its RTF on (fuzz inputs carry other parts before it).
      const size_t rtf = document.find("{\\rtf");
      // When "{\rtf" is at offset 0, the substring is the whole document, which was already
      // compared; this second check covers only inputs with a prefix.
      if (rtf != std::string::npos && rtf > 0) {
        EXPECT_EQ(reference::Difference(document.substr(rtf)), "")
            << entry.path() << " from {\\rtf";
      }
    }
  }
  // Counts files, not folders. This guards against a run where every folder is missing or
  // ZANTREL_SOURCE_DIR points elsewhere, which would compare nothing and still pass.
  EXPECT_GE(documents, 6);
}

// Random RTF from a fixed seed: every construct the decoder knows, in any order and nesting,
// with parameters at their limits, truncations and stray bytes.
class Generator {
 public:
  // The mt19937 engine is specified exactly. uniform_int_distribution is not, so another standard
  // library can produce different documents from the same seed.
  explicit Generator(unsigned seed) : rng_(seed) {}

  // Builds one document: a start that opens one group, up to 299 top-level pieces, then closing
  // braces. In 3 of 4 documents every open group is closed. Otherwise between 0 and depth_ braces
  // are written; for example, depth_ 3 gives 0 to 3. In 1 of 5 documents, text follows the last
  // brace.
  std::string Document() {
    static const char* const kStarts[] = {"{\\rtf1",
                                          "{\\rtf1\\ansi\\ansicpg1252\\deff0",
                                          "{\\rtf1\\ansi\\ansicpg1251\\uc1 ",
                                          "{\\rtf1\\mac ",
                                          "{\\rtf1\\pc ",
                                          "{\\rtf1\\pca\\deff1",
                                          "\xEF\xBB\xBF  \r\n{\\rtf1 ",
                                          "{\\rtf1\\ansicpg932 ",
                                          "{\\rtf1\\ansi\\ansicpg10000 ",
                                          "{\\rtf ",
                                          "not rtf {\\rtf1 "};
    std::string d = Pick(kStarts);
    // Every start opens exactly one brace, so the count begins at 1 for each document.
    depth_ = 1;
    const int pieces = Below(300);
    for (int n = 0; n < pieces; ++n) Piece(d, 0);
    const int closing = Below(4) == 0 ? Below(depth_ + 1) : depth_;
    d.append(static_cast<size_t>(closing), '}');
    if (Below(5) == 0) d += "trailing}{\\par x";
    return d;
  }

 private:
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[Below(static_cast<int>(N))];
  }

  // Returns a value in [0, n-1]. For n <= 0 it returns 0 without drawing, so the engine does not
  // advance and later choices shift.
  int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // The empty parameter is listed twice, so a bare control word is twice as likely as any one
  // value. The list also covers an overflowing number and a lone minus sign.
  std::string Param() {
    static const char* const kParams[] = {"",    "",     "0",  "1",     "2",           "3",
                                          "-1",  "16",   "20", "233",   "-1279",       "8364",
                                          "937", "1040", "65", "40000", "99999999999", "-"};
    return Pick(kParams);
  }

  // Appends one randomly chosen construct. level bounds the recursion to six nested calls. depth_
  // tracks the groups still open across all calls, so Document knows how many braces to close.
  void Piece(std::string& d, int level) {
    static const char* const kText[] = {"POINTDATA", "PNT12", " 1.25000", "   ", "abc ", "x",
                                        "caf",       ";",     "Arial;",   "1.",  "\t",   "!"};
    static const char* const kWords[] = {
        "par",      "line",      "sect",
        "page",     "tab",       "cell",
        "nestcell", "row",       "nestrow",
        "trowd",    "cellx",     "b",
        "i",        "ul",        "ulnone",
        "fs",       "f",         "deff",
        "plain",    "v",         "uc",
        "u",        "ansi",      "ansicpg",
        "mac",      "pc",        "pca",
        "emdash",   "endash",    "lquote",
        "rquote",   "ldblquote", "rdblquote",
        "bullet",   "emspace",   "enspace",
        "qmspace",  "chftn",     "listtext",
        "pntext",   "pard",      "super",
        "li",       "zzunknown", "fcharset",
        "red",      "fmodern",   "field",
        "fldrslt",  "ab",        "abcdefghijklmnopqrstuvwxyzabcdefghij"};
    static const char* const kDestinations[] = {
        "fonttbl",   "colortbl", "stylesheet", "info",      "pict",      "header",    "footer",
        "fldinst",   "footnote", "panose",     "xe",        "bkmkstart", "listtable", "generator",
        "themedata", "sp",       "sn",         "leveltext", "listname",  "falt"};
    static const char* const kSymbols[] = {"\\~", "\\_", "\\-",    "\\|",  "\\:",  "\\\\", "\\{",
                                           "\\}", "\\%", "\\\r\n", "\\\n", "\\\r", "\\",   "\\*"};
    static const char* const kStandIns[] = {"?",   "\\'80", "ab",   "\\emdash ", "{", "}",
                                            "\\'", "<=",    "\\\\", "\\bin1 ?",  ""};
    // Cases 0 to 2 give text (3 in 14). Case 3 gives any single byte, including NUL, a brace or a
    // backslash.
    switch (Below(14)) {
      case 0:
      case 1:
      case 2:
        d += Pick(kText);
        break;
      case 3:
        d += static_cast<char>(Below(256));
        break;
      case 4:
        // Both nesting and the open-group count are capped. In 1 of 8 cases the group is left
        // open; depth_ stays raised and Document closes it at the end.
        if (level < 6 && depth_ < 40) {
          d += '{';
          ++depth_;
          for (int n = Below(6); n > 0; --n) Piece(d, level + 1);
          if (depth_ > 1 && Below(8) != 0) {
            d += '}';
            --depth_;
          }
        }
        break;
      case 5:
        // A stray close is written only when depth_ is above 1, so the group opened by the start
        // is never closed mid-document.
        if (depth_ > 1 && Below(4) == 0) {
          d += '}';
          --depth_;
        }
        break;
      case 6:
      case 7:
        d += '\\';
        d += Pick(kWords);
        d += Param();
        if (Below(2) == 0) d += ' ';
        break;
      case 8: {
        static const char kHex[] = "0123456789abcdefABCDEFgz";
        d += "\\'";
        // n starts at 0, 1 or 2 and the loop stops at 2. This yields two, one or no hex digits,
        // which may include the non-hex 'g' and 'z'.
        for (int n = Below(3); n >= 0 && n < 2; ++n) d += kHex[Below(24)];
        if (Below(3) == 0) d += "e9";
        break;
      }
      case 9:
        d += "\\u";
        d += Param();
        d += Below(2) == 0 ? " " : "";
        for (int n = Below(4); n > 0; --n) d += Pick(kStandIns);
        break;
      case 10:
        d += "\\uc";
        d += Param();
        d += ' ';
        break;
      // A destination or control-word group, optionally marked with \* and holding a font
      // definition. It is always closed here, so depth_ is left unchanged.
      case 11:
        if (level < 6) {
          d += Below(2) == 0 ? "{\\*\\" : "{\\";
          d += Below(3) == 0 ? Pick(kWords) : Pick(kDestinations);
          if (Below(2) == 0)
            d +=
                "\\f" + std::to_string(Below(4)) + "\\fswiss Font" + std::to_string(Below(4)) + ";";
          for (int n = Below(5); n > 0; --n) Piece(d, level + 1);
          d += '}';
        }
        break;
      case 12:
        d += Pick(kSymbols);
        break;
      // \bin declares 0 to 4 raw bytes, and exactly that many arbitrary bytes follow. Half the
      // time no space separates the count from the data.
      case 13: {
        const int length = Below(5);
        d += "\\bin" + std::to_string(length) + (Below(2) == 0 ? " " : "");
        for (int n = 0; n < length; ++n) d += static_cast<char>(Below(256));
        break;
      }
    }
  }

  std::mt19937 rng_;
  // Number of groups opened and not yet closed in the document being generated.
  int depth_ = 1;
};

TEST(RtfEquivalence, SameAsTheReferenceOnGeneratedDocuments) {
  Generator generator(20261213);
  // differing stops the loop after five failures, so a broken decoder gives five full document
  // dumps rather than thousands.
  int differing = 0;
  int withText = 0;
  for (int n = 0; n < 20000 && differing < 5; ++n) {
    const std::string document = generator.Document();
    // withText uses the decoder under test. A generator change that made nearly all documents
    // empty of text would fail the check below, even if both decoders agreed.
    if (RtfRichText().ToPlainText(document).size() > 20) ++withText;
    const std::string difference = reference::Difference(document);
    if (difference.empty()) continue;
    ++differing;
    ADD_FAILURE() << "document " << n << ": " << difference << "\n" << reference::Shown(document);
  }
  // Most documents must say something, or the comparison proves little.
  EXPECT_GT(withText, 10000);
}

}  // namespace
}  // namespace zantrel
