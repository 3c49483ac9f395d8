#pragma once
// The RTF decoder as it stood before it was made fast: the reference the new one must match.
#include <string>

#include "platform/rtf/RtfRichText.h"

namespace zantrel::reference {

std::string ToPlainText(const std::string& content);
RtfFormatted RtfToFormatted(const std::string& content);

}  // namespace zantrel::reference
