/*
 * TempFolder makes a fresh, empty directory under the system temp path for each instance and
 * removes it on destruction; operator/ joins a file name onto it. DemoReport.Text rebuilds a
 * report from Demo.nom. It writes a fixed header naming the flavor, nominal and tolerance files,
 * then the section count, then each SECTION with its point count. Point lines carry six values at
 * five decimals, with only the first two shifted. All lines end in CRLF, which Write keeps by
 * opening the file in binary.
 */
#pragma once
// A scratch folder, and a measured report of the demo part written line by line as the
// console writes it: the nominal points of every section, moved by (dx, dy).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zantrel::camberix::testing {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // The process id plus a per-process counter keeps names apart between instances and between
    // test processes running at once.
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("camberix-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Clears anything left from an earlier run that had the same process id.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline std::string DemoFile(const std::string& name) {
  return std::string(ZANTREL_SOURCE_DIR) + "/demo/blades/Demo/" + name;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Fixed(double v) {
  char buffer[32];
  // Five decimals, matching the report's number columns.
  std::snprintf(buffer, sizeof buffer, "%.5f", v);
  return buffer;
}

struct DemoReport {
  std::string nominal = DemoFile("Demo.nom");
  std::string tolerance = DemoFile("Demo.tol");
  std::string flavor = DemoFile("QUENBY1.flv");
  double dx = 0, dy = 0;

  std::string Text() const {
    std::string out = "FLAVOR " + flavor + "\r\nPART Demo\r\nDATE 12/12/26 09:15:00\r\nNOMINAL " +
                      nominal + "\r\nTOLERANCE " + tolerance + "\r\nRADIUS 0.12500\r\n" +
                      "TEXT SERNO=SN_4711\r\nTEXT OPERATION=Final_Inspection\r\n" +
                      "TEXT CMM=bench_1\r\nTEXT PARTCOUNT=1\r\nAUTOPRINT ON\r\nSAVEDP OFF\r\n";
    // Always reads the demo nominal; changing the nominal member alters only the header line.
    std::ifstream in(DemoFile("Demo.nom"));
    std::string line, label;
    std::vector<std::string> sections;
    std::vector<std::vector<std::string>> points;
    while (std::getline(in, line)) {
      // Drops a trailing '\r' so CRLF and LF files split alike.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.size() >= 2 && w[0] == "SECTION") {
        sections.push_back(w[1]);
        points.emplace_back();
      } else if (w.size() == 6 && !sections.empty()) {
        std::string point = Fixed(std::stod(w[0]) + dx) + "   " + Fixed(std::stod(w[1]) + dy);
        // Columns 2 to 5 are copied unshifted; each point line ends with three spaces before CRLF.
        for (int k = 2; k < 6; ++k) point += "   " + Fixed(std::stod(w[k]));
        points.back().push_back(point + "   ");
      }
    }
    out += "NUM_SECT  " + std::to_string(sections.size()) + " \r\n";
    for (size_t s = 0; s < sections.size(); ++s) {
      out += "SECTION " + sections[s] + "  " + std::to_string(points[s].size()) + " \r\n";
      for (const std::string& p : points[s]) out += p + "\r\n";
    }
    return out;
  }

  void Write(const std::string& path) const { std::ofstream(path, std::ios::binary) << Text(); }
};

}  // namespace zantrel::camberix::testing
