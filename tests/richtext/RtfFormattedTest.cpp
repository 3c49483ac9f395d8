/*
 * Checks that RtfToFormatted splits decoded text into runs at each change of bold, italic,
 * underline, size or font, and that non-RTF input passes through as one default run.
 */
#include <gtest/gtest.h>

#include "platform/rtf/RtfRichText.h"

namespace zantrel {
namespace {

TEST(RtfFormatted, RunsCarryTheCharacterFormats) {
  const RtfFormatted f = RtfToFormatted(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fswiss "
      "{\\*\\panose 020b0604020202020204}Arial;}}\\f0\\fs20 plain \\b bold\\b0  {\\i\\f1 it}\\par "
      "\\ul x\\ulnone\\plain y}");
  EXPECT_EQ(f.text, "plain bold it\r\nxy");
  EXPECT_EQ(f.codePage, 1252);
  struct Want {
    size_t start;
    bool bold, italic, underline;
    int halfPoints;
    std::string font;
  };
  // The starts follow the text. "plain " covers 0 to 5, "bold" starts at 6, and the space left
  // after \b0's delimiter is at 10. "it" starts at 11, the \par line break at 13, "x" at 15 and
  // "y" at 16. After \plain the size reads 0 while the font stays f0.
  const std::vector<Want> want = {
      {0, false, false, false, 20, "Courier New"},  {6, true, false, false, 20, "Courier New"},
      {10, false, false, false, 20, "Courier New"}, {11, false, true, false, 20, "Arial"},
      {13, false, false, false, 20, "Courier New"}, {15, false, false, true, 20, "Courier New"},
      {16, false, false, false, 0, "Courier New"}};
  ASSERT_EQ(f.runs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const RtfRun& r = f.runs[i];
    EXPECT_EQ(r.start, want[i].start) << i;
    EXPECT_EQ(r.bold, want[i].bold) << i;
    EXPECT_EQ(r.italic, want[i].italic) << i;
    EXPECT_EQ(r.underline, want[i].underline) << i;
    EXPECT_EQ(r.halfPoints, want[i].halfPoints) << i;
    EXPECT_EQ(r.font, want[i].font) << i;
  }
}

TEST(RtfFormatted, PlainTextIsOneDefaultRun) {
  const RtfFormatted f = RtfToFormatted("A123  0.5\r\n");
  EXPECT_EQ(f.text, "A123  0.5\r\n");
  ASSERT_EQ(f.runs.size(), 1u);
  EXPECT_EQ(f.runs[0].start, 0u);
  EXPECT_TRUE(f.runs[0].font.empty());
  EXPECT_EQ(f.runs[0].halfPoints, 0);
}

}  // namespace
}  // namespace zantrel
