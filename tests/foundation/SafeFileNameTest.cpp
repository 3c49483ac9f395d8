/*
 * Checks that SafeFileName turns text into a name that stays inside its folder and names no
 * device. Separators, dot pairs, colons, reserved characters and control characters become
 * underscores, and a device name gets one added.
 */
#include "foundation/SafeFileName.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

// Only exact device names change: COM0, CONSOLE and AUX1 stay as they are, while Nul.txt becomes
// Nul_.txt, the underscore going before the extension.
TEST(SafeFileName, TextThatWouldLeaveTheFolderOrNameADevice) {
  struct Case {
    std::string text;
    std::string safe;
  } cases[] = {
      {"SN 7", "SN 7"},  // blanks are the report name's business
      {"SN-0001.b", "SN-0001.b"},
      {"../x", "__x"},
      {"../../../../escape/zz", "________escape_zz"},
      {"..\\..\\win", "____win"},
      {"...", "_."},
      {"a..b", "a_b"},
      {"C:x", "C_x"},
      {"<a>|\"b\"?*", "_a___b___"},
      {"tab\there\nnl\x7f", "tab_here_nl_"},
      {std::string("a\0b", 3), "a_b"},
      {"CON", "CON_"},
      {"con", "con_"},
      {"Nul.txt", "Nul_.txt"},
      {"LPT9", "LPT9_"},
      {"COM1 ", "COM1_ "},
      {"COM0", "COM0"},
      {"CONSOLE", "CONSOLE"},
      {"AUX1", "AUX1"},
      {"", ""},
      {"Bj\xc3\xb6rk", "Bj\xc3\xb6rk"},  // 8-bit text stays readable
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.text), c.safe) << c.text;
}

}  // namespace
}  // namespace zantrel
