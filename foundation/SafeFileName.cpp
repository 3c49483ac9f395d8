/*
 * Builds a copy of operator text that is fit to be a file name. Each character is mapped through
 * Forbidden, and each ".." pair becomes one "_". Then the part before the first dot, with its
 * trailing blanks dropped, is checked by ReservedDevice, and a matching device name gets a "_"
 * right after it.
 */
#include "foundation/SafeFileName.h"

#include "foundation/StringM.h"

namespace zantrel {

namespace {

bool Forbidden(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  for (char f : std::string_view("/\\<>:\"|?*"))
    if (c == static_cast<unsigned char>(f)) return true;
  return false;
}

bool ReservedDevice(std::string_view stem) {
  const std::string upper = UCase(std::string(stem));
  for (const char* name : {"CON", "PRN", "AUX", "NUL"})
    if (upper == name) return true;
  return upper.size() == 4 &&
         (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

std::string SafeFileName(std::string_view text) {
  std::string safe;
  safe.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Both dots of a pair are consumed, so "..." gives "_." and "a..b" gives "a_b".
    if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      safe += '_';
      ++i;
    } else {
      safe += Forbidden(c) ? '_' : static_cast<char>(c);
    }
  }
  // Windows takes "NUL" and "NUL.txt" alike for the device, and ignores trailing blanks.
  const size_t dot = safe.find('.');
  const std::string stem = safe.substr(0, dot);
  const size_t end = stem.find_last_not_of(' ');
  // A stem that is empty or only blanks, as in ".txt" or "  ", is returned unchanged.
  if (end == std::string::npos || !ReservedDevice(std::string_view(stem).substr(0, end + 1)))
    return safe;
  // The "_" goes after the name and before its blanks, so "NUL .txt" becomes "NUL_ .txt".
  return safe.substr(0, end + 1) + "_" + safe.substr(end + 1);
}

}  // namespace zantrel
