// The RTF reader on any bytes, as reports arrive from the host and from other tools.
#include "fuzz/FuzzSupport.h"
#include "platform/rtf/RtfRichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  zantrel::RtfRichText reader;
  zantrel::IsRtf(content);
  reader.ToPlainText(content);
  return 0;
}
