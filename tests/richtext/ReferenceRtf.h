#pragma once
// The RTF decoder as it stood before it was made fast: the reference the new one must match.
#include <string>

#include "platform/rtf/RtfRichText.h"

namespace zantrel::reference {

std::string ToPlainText(const std::string& content);
RtfFormatted RtfToFormatted(const std::string& content);

// Empty when the decoder and the reference give the same text, code page and runs of formats for
// the document; otherwise what differs.
std::string Difference(const std::string& document);
// The document with its bytes readable in a message.
std::string Shown(const std::string& document);

}  // namespace zantrel::reference
