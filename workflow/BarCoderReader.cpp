/*
 * Each setter stores its value, then calls its handler when one is set.
 */
#include "workflow/BarCoderReader.h"

namespace zantrel {

void BarCoderReader::SetScan(std::int16_t value) {
  scan_ = value;
  if (OnChange) OnChange(value);
}

void BarCoderReader::SetSound(const std::string& path) {
  sound_ = path;
  if (OnSound) OnSound(path);
}

}  // namespace zantrel
