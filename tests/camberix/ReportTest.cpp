// The report file as the console writes it, read back section by section.
#include "sim/camberix/Report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zantrel::camberix {
namespace {

const char* kReport =
    "FLAVOR C:\\Lumistat\\QUENBY1.flv\r\n"
    "PART Demo\r\n"
    "DATE 12/12/26 10:00:00\r\n"
    "NOMINAL /srv/blades/Demo/Demo.nom\r\n"
    "TOLERANCE /srv/blades/Demo/Demo.tol\r\n"
    "RADIUS 0.12500\r\n"
    "TEXT Serial_No=SN_17\r\n"
    "TEXT OPERATION=Final_Inspection\r\n"
    "TEXT PARTCOUNT=3\r\n"
    "REPORT OUT\r\n"
    "OVERRIDE CALCS  4 \r\n"
    "STACKX\r\n"
    "STACKY\r\n"
    "LEMIN\r\n"
    "LEMAX\r\n"
    "AUTOPRINT ON\r\n"
    "SAVEDP OFF\r\n"
    "NUM_SECT  2 \r\n"
    "SECTION A-A  3  2  1 \r\n"
    "1.00000   2.00000   0.50000   0.00000   1.00000   0.00000   \r\n"
    "-3.25000   4.50000   0.50000   -1.00000   0.00000   0.00000   \r\n"
    "5.00000   6.00000   0.70000   0.00000   -1.00000   0.00000   \r\n"
    "SECTION B-B  2 \r\n"
    "7.00000   8.00000   1.00000   0.60000   0.80000   0.00000   \r\n"
    "9.00000   10.00000   1.00000   0.60000   0.80000   0.00000   \r\n";

// The header is read by OpenText itself, before any Next, so every header field checked here is
// ready at once. Keys the reader does not understand would stay out of these fields.
TEST(CamberixReport, HeaderAndSections) {
  ReportReader reader;
  std::string error;
  ASSERT_TRUE(reader.OpenText(kReport, error)) << error;
  const ReportHeader& h = reader.Header();
  EXPECT_EQ(h.flavor, "C:\\Lumistat\\QUENBY1.flv");
  EXPECT_EQ(h.part, "Demo");
  EXPECT_EQ(h.date, "12/12/26 10:00:00");
  EXPECT_EQ(h.nominal, "/srv/blades/Demo/Demo.nom");
  EXPECT_EQ(h.tolerance, "/srv/blades/Demo/Demo.tol");
  // RADIUS is optional and held in a std::optional, so the dereference relies on the line being
  // present; "0.12500" reads as 0.125.
  EXPECT_DOUBLE_EQ(*h.radius, 0.125);
  EXPECT_EQ(h.texts, (std::vector<std::string>{"Serial_No=SN_17", "OPERATION=Final_Inspection",
                                               "PARTCOUNT=3"}));
  EXPECT_EQ(h.reportMode, "OUT");
  // The four lines after "OVERRIDE CALCS  4" are taken as calculation codes, not as header keys,
  // so STACKX through LEMAX end up in this list in file order.
  EXPECT_EQ(*h.overrideCalcs, (std::vector<std::string>{"STACKX", "STACKY", "LEMIN", "LEMAX"}));
  EXPECT_EQ(h.autoprint, "ON");
  EXPECT_EQ(h.savedp, "OFF");
  EXPECT_EQ(h.numSect, 2);

  MeasuredSection s;
  // Each Next overwrites the same MeasuredSection with the following SECTION block, so s needs no
  // clearing between calls.
  ASSERT_TRUE(reader.Next(s, error));
  EXPECT_EQ(s.label, "A-A");
  EXPECT_EQ(s.declared, 3);
  EXPECT_EQ(s.half1, 2);
  EXPECT_EQ(s.half2, 1);
  ASSERT_EQ(s.points.size(), 3u);
  EXPECT_DOUBLE_EQ(s.points[1].x, -3.25);
  EXPECT_DOUBLE_EQ(s.points[1].y, 4.5);
  // Each point line has six numbers: x, y, a third value, then the normal's x, y and z. Here the
  // second line of A-A gives x -3.25, y 4.5 and normal x -1.
  EXPECT_DOUBLE_EQ(s.normals[1].x, -1);
  // z is the mean of the third column: (0.5 + 0.5 + 0.7) / 3 ≈ 0.566667.
  EXPECT_NEAR(s.z, 0.56666666666, 1e-9);
  ASSERT_TRUE(reader.Next(s, error));
  EXPECT_EQ(s.label, "B-B");
  EXPECT_EQ(s.declared, 2);
  // "SECTION B-B  2" gives only the count, so both halves fall back to 0.
  EXPECT_EQ(s.half1, 0);
  EXPECT_EQ(s.points.size(), 2u);
  // A clean end of the sections returns false and leaves error empty. That empty error is what
  // tells it apart from a line that could not be read.
  EXPECT_FALSE(reader.Next(s, error));
  EXPECT_EQ(error, "");
}

// The constructor's number is the size of each read. A piece of 1 cuts every CRLF pair in two, 7
// cuts through numbers, and 100000 takes the whole file at once. Every piece size must yield the
// same header and points.
TEST(CamberixReport, FileReadInPiecesThatCutLines) {
  // Of this process alone: other test runs on the machine write theirs meanwhile.
  const auto path = std::filesystem::temp_directory_path() /
                    ("camberix-report-pieces-" + std::to_string(::getpid()) + ".rpt");
  // Binary mode writes the CRLF pairs byte for byte, so the reader sees exactly kReport.
  std::ofstream(path, std::ios::binary) << kReport;
  for (size_t piece : {1, 7, 64, 100000}) {
    SCOPED_TRACE(piece);
    ReportReader reader(piece);
    std::string error;
    ASSERT_TRUE(reader.Open(path.string(), error)) << error;
    EXPECT_EQ(reader.Header().texts.size(), 3u);
    EXPECT_EQ(reader.Header().overrideCalcs->size(), 4u);
    MeasuredSection s;
    ASSERT_TRUE(reader.Next(s, error));
    ASSERT_EQ(s.points.size(), 3u);
    EXPECT_DOUBLE_EQ(s.points[2].y, 6);
    ASSERT_TRUE(reader.Next(s, error));
    EXPECT_EQ(s.label, "B-B");
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_DOUBLE_EQ(s.points[1].y, 10);
    EXPECT_FALSE(reader.Next(s, error));
    EXPECT_EQ(error, "");
  }
  std::filesystem::remove(path);
  ReportReader missing;
  std::string error;
  // A missing file fails Open itself, and the message names the path as it was given.
  EXPECT_FALSE(missing.Open("/nonexistent/x.rpt", error));
  EXPECT_EQ(error, "Report file /nonexistent/x.rpt cannot be read.");
}

// A comma is read as a decimal point, and a lone LF ends a line as CRLF does, so "1,50000" gives
// 1.5.
TEST(CamberixReport, DecimalCommaAndLineFeedsAlone) {
  ReportReader reader;
  std::string error;
  ASSERT_TRUE(
      reader.OpenText("PART X\nNOMINAL a.nom\nNUM_SECT  1 \nSECTION A  1 \n"
                      "1,50000   -2,25000   0,50000   0,00000   1,00000   0,00000   \n",
                      error));
  MeasuredSection s;
  ASSERT_TRUE(reader.Next(s, error));
  EXPECT_DOUBLE_EQ(s.points[0].x, 1.5);
  EXPECT_DOUBLE_EQ(s.points[0].y, -2.25);
  EXPECT_EQ(reader.Header().nominal, "a.nom");
  // Without OVERRIDE CALCS or RADIUS lines, both optionals stay empty; they do not become an empty
  // list or a zero.
  EXPECT_FALSE(reader.Header().overrideCalcs);
  EXPECT_FALSE(reader.Header().radius);
}

// Found by fuzzing: a SECTION line declaring more points than memory holds.
TEST(CamberixReport, DeclaredCountBeyondMemoryIsOnlyAHint) {
  ReportReader reader;
  std::string error;
  // Point lines with only three numbers are accepted.
  ASSERT_TRUE(
      reader.OpenText("NUM_SECT 1\nSECTION A-A 12368547758070000\n1.0   2.0   0.5\n"
                      "3.0   4.0   0.5\n",
                      error));
  MeasuredSection s;
  ASSERT_TRUE(reader.Next(s, error)) << error;
  // The declared count is kept exactly as read. The points vector holds only the two lines
  // actually present, so an absurd count causes no allocation of that size.
  EXPECT_EQ(s.declared, 12368547758070000L);
  EXPECT_EQ(s.points.size(), 2u);
}

// Errors name the line by its 1-based number counted from the start of the text, followed by the
// line itself. The cases are a token that is not a number, a point line with only two numbers, and
// a SECTION line without a label.
TEST(CamberixReport, LinesThatAreNotUnderstood) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"NUM_SECT  1 \nSECTION A  2 \n1.0   2.0   3.0\n1.0   x   3.0\n",
       "Report line 4 is not a point line: 1.0   x   3.0"},
      {"NUM_SECT  1 \nSECTION A  2 \n1.0   2.0\n", "Report line 3 is not a point line: 1.0   2.0"},
      {"NUM_SECT  1 \nSECTION\n1.0   2.0   3.0\n", "Report line 2 is not a SECTION line: SECTION"},
  };
  for (const Case& c : cases) {
    ReportReader reader;
    std::string error;
    // The header still opens without error; the faults surface only when Next reaches them.
    ASSERT_TRUE(reader.OpenText(c.text, error));
    MeasuredSection s;
    EXPECT_FALSE(reader.Next(s, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CamberixReport, ParseNumbers) {
  double v[6];
  // ParseNumbers returns how many numbers it stored, splitting on blanks and tabs and accepting
  // exponents. At the limit it stops: the seventh of seven numbers is ignored and 6 is returned.
  // Any word, nan or inf gives -1, and empty text gives 0.
  EXPECT_EQ(ParseNumbers("  1.5\t-2   3e-2  ", v, 6), 3);
  EXPECT_DOUBLE_EQ(v[2], 0.03);
  EXPECT_EQ(ParseNumbers("1 2 3 4 5 6 7", v, 6), 6);
  EXPECT_EQ(ParseNumbers("1 2 three", v, 6), -1);
  EXPECT_EQ(ParseNumbers("", v, 6), 0);
  EXPECT_EQ(ParseNumbers("1 nan 3", v, 6), -1);
  EXPECT_EQ(ParseNumbers("1 2 inf", v, 6), -1);
}

}  // namespace
}  // namespace zantrel::camberix
