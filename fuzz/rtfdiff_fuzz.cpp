// The RTF reader against its reference, the decoder as it stood before it was made fast: any
// difference in the text, the code page or the runs of formats is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/richtext/ReferenceRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string difference = zantrel::reference::Difference(content);
  if (!difference.empty()) {
    std::fprintf(stderr, "rtfdiff: old and new decoder differ: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
