/*
 * Writes the files one flat-faced test part leaves behind into a folder: a nominal with three
 * sections, a tolerance file, a measured report and its analysis result. PlotPart fixes every path
 * once, in its constructor, from the folder. Each Write method then opens its own file in binary
 * mode, overwrites it and ends every line with CRLF. The report names the nominal and tolerance by
 * their full paths. The analysis file's name is derived from the report's, so all of them must
 * come from the same PlotPart.
 */
#pragma once
// A part whose nominal section has flat faces (tests/geometry/FlatSection.h), so every deviation
// has a known answer, and the files a report of it leaves: nominal, tolerance (CONTOUR +-0.003
// for A-A), report and analysis result.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "geometry/Deviation.h"
#include "tests/geometry/FlatSection.h"

namespace zantrel::test {

// Each point becomes one line: x, y and the shared z, each through FormatFixed with 5, then a
// fixed normal of 0, 0, 1, all three blanks apart.
inline std::string PointLines(const std::vector<P2>& points, double z) {
  std::string out;
  for (P2 p : points)
    out += FormatFixed(p.x, 5) + "   " + FormatFixed(p.y, 5) + "   " + FormatFixed(z, 5) +
           "   0.00000   0.00000   1.00000   \r\n";
  return out;
}

struct PlotPart {
  std::filesystem::path folder;
  // Full paths as strings; the report header and WriteAnalysis both read them.
  std::string nominal, tolerance, report;

  explicit PlotPart(const std::filesystem::path& f) : folder(f) {
    nominal = (folder / "Flat.nom").string();
    tolerance = (folder / "Flat.tol").string();
    report = (folder / "Flat_cmm_261213_101500.rpt").string();
  }

  // A-A at z 1 and D-D at z 4 take the given points, and C-C at z 3 is the two-point line from
  // (0,0) to (4,0). Each header's count is the size of the list PointLines writes, so the two
  // always agree.
  void WriteNominal(const std::vector<P2>& points) const {
    std::ofstream out(nominal, std::ios::binary);
    out << "NUM_SECT 3\r\nUNITS INCH\r\nSECTION A-A " << points.size() << " 1.0\r\nNOSE 1\r\n"
        << PointLines(points, 1.0) << "SECTION C-C 2 3.0\r\n"
        << PointLines({{0, 0}, {4, 0}}, 3.0) << "SECTION D-D " << points.size() << " 4.0\r\n"
        << PointLines(points, 4.0);
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  void WriteTolerance() const {
    std::ofstream(tolerance, std::ios::binary)
        << "NUM_SECT 3\r\nSECTION A-A DEFAULT\r\n  CHORD 0.0100 -0.0100\r\n"
        << "  CONTOUR 0.0030 -0.0030\r\nSECTION C-C DEFAULT\r\n  CONTOUR 0.0030 -0.0030\r\n"
        << "SECTION D-D DEFAULT\r\n  CHORD 0.0100 -0.0100\r\n";
  }
  // sections: label and measured points, in report order.
  void WriteReport(const std::vector<std::pair<std::string, std::vector<P2>>>& sections) const {
    std::ofstream out(report, std::ios::binary);
    out << "FLAVOR " << (folder / "Q.flv").string() << "\r\nPART Flat\r\n"
        << "DATE 12/13/26 10:15:00\r\nNOMINAL " << nominal << "\r\nTOLERANCE " << tolerance
        << "\r\nRADIUS 0.00000\r\nTEXT SERNO=SN-77\r\nTEXT OPERATION=Final_Inspection\r\n"
        << "TEXT PARTCOUNT=1\r\nAUTOPRINT ON\r\nSAVEDP OFF\r\nNUM_SECT  " << sections.size()
        << " \r\n";
    // Measured z counts up from 1 per section, whatever the nominal z is. For {A-A, D-D}, D-D is
    // written at z 2, not 4.
    double z = 1;
    for (const auto& [label, points] : sections) {
      out << "SECTION " << label << "  " << points.size() << " \r\n" << PointLines(points, z);
      z += 1;
    }
  }
  // The analysis result: A-A with a value out, D-D in tolerance.
  void WriteAnalysis() const {
    // Drops the last four characters of the report path (".rpt") and appends ".cmm". A-A's chord
    // of 4.02 is 0.02 over nominal, beyond +0.01, so it is OUT; D-D's 0.001 lies inside.
    std::ofstream(report.substr(0, report.size() - 4) + ".cmm", std::ios::binary)
        << " CAMBERIX BLADE ANALYSIS\r\n"
        << "----------------------------------------------------------------\r\n"
        << "\r\n SECTION A-A         Z 1.00000   400 points              1 OUT OF TOLERANCE\r\n"
        << " Calculation      Actual   Nominal Deviation     Plus    Minus\r\n"
        << " Chord Width     4.02000   4.00000   0.02000  0.01000 -0.01000 OUT\r\n"
        << "\r\n SECTION D-D         Z 4.00000   400 points                  IN TOLERANCE\r\n"
        << " Calculation      Actual   Nominal Deviation     Plus    Minus\r\n"
        << " Chord Width     4.00100   4.00000   0.00100  0.01000 -0.01000\r\n"
        << "\r\n====================================================================\r\n";
  }
};

}  // namespace zantrel::test
