#pragma once
// RTF to the plain text a rich-text control saves: one line per paragraph, lines ended by
// CR LF, characters as bytes in the document's code page.
#include <string>
#include <vector>

#include "platform/RichText.h"

namespace zantrel {

class RtfRichText : public RichText {
 public:
  // Text that does not start with "{\rtf" comes back unchanged.
  std::string ToPlainText(const std::string& content) override;
};

// A stretch of the plain text in one character format.
struct RtfRun {
  size_t start = 0;  // offset in the text
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;  // font size in half points; 0: the reader's default
  std::string font;    // font name; empty: the reader's default
};

// The plain text of an RTF document with its character formats, for showing it formatted.
struct RtfFormatted {
  std::string text;  // as ToPlainText gives it: bytes in the code page
  int codePage = 1252;
  std::vector<RtfRun> runs;  // in order, the first at 0
};

// Text that is not RTF comes back as one run of default format.
RtfFormatted RtfToFormatted(const std::string& content);

// Whether the content is an RTF document (leading blanks and a UTF-8 byte order mark allowed).
bool IsRtf(const std::string& content);

}  // namespace zantrel
