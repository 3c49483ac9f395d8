// The result as the inspector reads it: header, verdicts, rows, bars and OUT marks.
#include "sim/camberix/ResultWriter.h"

#include <gtest/gtest.h>

namespace zantrel::camberix {
namespace {

TEST(CamberixResult, Bars) {
  struct Case {
    double deviation, plus, minus;
    const char* bar;
  } cases[] = {
      {0, 0.004, -0.004, "  [       |       ]  "},
      {0.004, 0.004, -0.004, "  [       |#######]  "},
      {0.002, 0.004, -0.004, "  [       |####   ]  "},
      {0.005, 0.004, -0.004, "  [       |#######]>>"},
      {-0.005, 0.004, -0.004, "<<[#######|       ]  "},
      {0.003, 0.006, 0, "  [|#######       ]  "},
      {0.001, 0, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bar(c.deviation, c.plus, c.minus), c.bar) << c.deviation;
}

// A-A has one chord row in tolerance. B-B has a warning, a chord 0.02 over its +0.01 limit and
// flagged OUT, and an LE Radius row with no values, only the reason it was not computed. The mode
// goes into reportMode and selects the listing.
AnalysisResult Result(const std::string& mode) {
  AnalysisResult r;
  r.reportPath = "/r/Demo_1.rpt";
  r.header.part = "Demo";
  r.header.date = "12/12/26 09:15:00";
  r.header.texts = {"SERNO=SN_1", "OPERATION=Final"};
  r.header.reportMode = mode;
  r.notComputed = {"BOWX", "BOWY"};
  SectionResult in{"A-A", 0.5, 60, {}, {}, 0};
  in.rows.push_back({"CHORD", "Chord Width", Unit::Length, 1.6, 1.6, 0, 0.01, -0.01, false, ""});
  SectionResult out{"B-B", 1.0, 60, {"The report announces 61 points, 60 were read."}, {}, 1};
  out.rows.push_back(
      {"CHORD", "Chord Width", Unit::Length, 1.52, 1.5, 0.02, 0.01, -0.01, true, ""});
  out.rows.push_back({"LERAD",
                      "LE Radius",
                      Unit::Length,
                      {},
                      {},
                      0,
                      {},
                      {},
                      false,
                      "too few measured points at the edge for a radius"});
  r.sections = {in, out};
  return r;
}

TEST(CamberixResult, CmmReadsWell) {
  // An empty mode lists every row of every section.
  const std::string cmm = CmmText(Result(""));
  for (const char* line : {
           " Part        : Demo                                    Date      : 12/12/26 "
           "09:15:00\r\n",
           " Serial      : SN_1                                    Operation : Final\r\n",
           " Statistics  : SERNO=SN_1\r\n               OPERATION=Final\r\n",
           " Not computed by this analysis: BOWX, BOWY\r\n",
           " RESULT: 1 VALUE OUT OF TOLERANCE IN 1 OF 2 SECTIONS\r\n",
           " WARNING: The report announces 61 points, 60 were read.\r\n",
           " Chord Width                1.52000   1.50000   0.02000  0.01000 -0.01000"
           "   [       |#######]>> OUT\r\n",
           " LE Radius                 not computed: too few measured points at the edge for a "
           "radius\r\n",
       })
    EXPECT_NE(cmm.find(line), std::string::npos) << line;
  EXPECT_NE(cmm.find(" SECTION A-A"), std::string::npos);
  // The Listing line appears only when the listing is restricted.
  EXPECT_EQ(cmm.find(" Listing"), std::string::npos);
  size_t longest = 0;
  // Lines are split at CRLF, and the longest one must stay within 100 characters.
  for (size_t at = 0, end; (end = cmm.find("\r\n", at)) != std::string::npos; at = end + 2)
    longest = std::max(longest, end - at);
  EXPECT_LE(longest, 100u);  // fits a printed page in the viewer's font
}

TEST(CamberixResult, OutOfToleranceOnly) {
  // In OUT mode, a section in tolerance keeps only its verdict, and a section with OUT rows keeps
  // only those rows.
  const std::string cmm = CmmText(Result("OUT"));
  EXPECT_NE(cmm.find(" Listing     : out-of-tolerance values only\r\n"), std::string::npos);
  // The section in tolerance shows its verdict only; the other its OUT rows only.
  EXPECT_EQ(cmm.find("1.60000"), std::string::npos);
  EXPECT_NE(cmm.find("1.52000"), std::string::npos);
  // The uncomputed row is not OUT, so it is dropped along with its reason.
  EXPECT_EQ(cmm.find("LE Radius"), std::string::npos);
}

TEST(CamberixResult, MatrixOfDeviations) {
  // In DEV mode, codes become columns and sections become rows, each cell holding the deviation. A
  // '*' marks a value out of tolerance, so B-B shows 0.02000*.
  const std::string cmm = CmmText(Result("DEV"));
  EXPECT_NE(
      cmm.find(" MATRIX OF DEVIATIONS (* out of tolerance)\r\n Section" + std::string(12, ' ') +
               "CHORD\r\n"
               " A-A" +
               std::string(13, ' ') + "0.00000\r\n B-B" + std::string(13, ' ') + "0.02000*"),
      std::string::npos);
}

}  // namespace
}  // namespace zantrel::camberix
