#pragma once
// The report file ".rpt" the console hands over: which part and files, the statistics lines,
// the operator's choices and the measured points of every section. Read section by section,
// so a large report never sits in memory as points.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bladefiles/PartSections.h"
#include "sim/camberix/Airfoil.h"

namespace zantrel::camberix {

struct ReportHeader {
  std::string flavor, part, date, nominal, tolerance;
  std::optional<double> radius;
  std::vector<std::string> texts;  // the TEXT lines' "NAME=value"
  std::string reportMode;          // "OUT", "ACT", "DEV", "NOM" or empty
  std::optional<std::vector<std::string>> overrideCalcs;
  std::string autoprint, savedp;
  long numSect = -1;  // -1: no NUM_SECT line
};

struct MeasuredSection {
  std::string label;
  long declared = 0;  // point count of the SECTION line
  long half1 = 0, half2 = 0;
  std::vector<P2> points;
  std::vector<P2> normals;  // i, j of every point
  double z = 0;             // mean height
};

class ReportReader {
 public:
  // piece: how much of the file is read at a time.
  explicit ReportReader(size_t piece = size_t{1} << 22) : piece_(piece) {}
  // Reads the file and its header; false with the reason when it cannot be read.
  bool Open(const std::string& path, std::string& error);
  // Reads a report already in memory (tests, benchmarks).
  bool OpenText(std::string text, std::string& error);
  const ReportHeader& Header() const { return header_; }
  // The next section; false at the end, or with error set when a line is not understood.
  bool Next(MeasuredSection& section, std::string& error);

 private:
  bool ReadHeader(std::string& error);
  // The next line, valid until the next call; false at the end.
  bool NextLine(std::string_view& line);
  bool Refill();

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;  // none: the whole text is in text_
  std::string text_;                         // the part of the file read and not yet used
  size_t pos_ = 0;
  long lineNumber_ = 0;
  bool readError_ = false;
  size_t piece_;
  std::optional<std::string> pending_;  // a SECTION line read ahead
  ReportHeader header_;
};

using zantrel::ParseNumbers;

}  // namespace zantrel::camberix
