/*
 * Checks CalcTable's fixed catalogue of 56 calculation rows numbered from 1: code and label by
 * row, row by code, Offer turning a list of codes into labels indexed by catalogue row, and Fill
 * replacing labels from the language file while codes stay fixed.
 */
#include "foundation/CalcTable.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/testing/TestPlatform.h"

namespace zantrel {
namespace {

TEST(CalcTable, HoldsFiftySixUniqueCodesInCatalogueOrder) {
  CalcTable table;
  std::set<std::string> codes;
  // The set drops duplicates, and Code(57) is empty, so a size of 56 shows that every row in range
  // has its own non-empty code.
  for (int r = 1; r <= kCalcRows; ++r) codes.insert(table.Code(r));
  EXPECT_EQ(codes.size(), 56u);
  struct Row {
    int row;
    const char* code;
    const char* label;
  };
  for (const Row& row :
       {Row{1, "LETHCK", "LE Thickness"}, Row{11, "TETHCK", "TE Thickness"},
        Row{21, "MAXTHK", "Max Thickness"}, Row{25, "TWIST", "Twist ABS"},
        Row{33, "BOWX", "Bow X (L&&D)"}, Row{36, "CCMIN", "CC&&CV Contour F&&L"},
        Row{55, "PTREPORT", "Point Exception Report"}, Row{56, "PLATFORM", "Platform"}}) {
    EXPECT_EQ(table.Code(row.row), row.code) << row.row;
    EXPECT_EQ(table.Label(row.row), row.label) << row.row;
    EXPECT_EQ(table.Row(row.code), row.row);
  }
  EXPECT_EQ(table.PlatformCode(), "PLATFORM");
  EXPECT_EQ(table.Code(0), "");
  EXPECT_EQ(table.Code(57), "");
}

TEST(CalcTable, OfferFollowsCatalogueAndComparesCodesExactly) {
  CalcTable table;
  // The result is indexed by row, not by input order: TWIST lands at 25 and LETHCK at 1, while the
  // lower-case copy and the unknown code match no row.
  CalcLabels offer = table.Offer({"TWIST", "LETHCK", "lethck", "NOSUCH"});
  EXPECT_EQ(offer[1], "LE Thickness");
  EXPECT_EQ(offer[25], "Twist ABS");
  int offered = 0;
  for (int r = 1; r <= kCalcRows; ++r) offered += offer[r].empty() ? 0 : 1;
  EXPECT_EQ(offered, 2);  // "lethck" offers nothing
}

TEST(CalcTable, FillTranslatesLabelsButNeverCodes) {
  TestPlatform tp;
  // Tab-separated lines of the language file, with language 2 chosen; row 22 has no line and keeps
  // its catalogue label.
  tp.Write("Lang.ini", "\tLE Thickness\tEpaisseur BA\n\tPlatform\tPlateforme");
  tp.UseLanguage(2);
  CalcTable table;
  table.Fill();
  EXPECT_EQ(table.Code(1), "LETHCK");
  EXPECT_EQ(table.Label(1), "Epaisseur BA");
  EXPECT_EQ(table.Label(56), "Plateforme");
  EXPECT_EQ(table.Label(22), "Chord Width");
}

}  // namespace
}  // namespace zantrel
