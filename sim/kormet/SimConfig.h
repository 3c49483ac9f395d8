#pragma once
// The simulated host's configuration: "<host folder>/kormetsim.ini" (see README.md).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zantrel::kormetsim {

struct ToolSpec {
  std::string id;
  double diameter = 25.4;
};

struct QualValues {
  bool toolMoved = false;
  long mode = 0;
  long executeMode = 1;
  long numHits = 5;
  double moveSpeed = 50;
  double touchspeed = 2;
  double preHit = 2;
};

// Lengths are in the units of the part's nominal file (inch for the demo parts): a well-made
// blade measured on a good machine, well inside the demo's tolerances (contour 0.003 inch).
struct ScanSettings {
  unsigned seed = 1;
  double offsetX = 0.0004;   // part units
  double offsetY = -0.0002;  // part units
  double rotation = 0.01;    // degrees, about the section's centre
  double noise = 0.0001;     // part units, standard deviation along the normal
  int pointsPerHalf = 250;   // points of each half section (at least 11)
  std::string marker = "POINTDATA";
};

// The scan's settings: [Scan] for every part, and a part's own [Scan <part>] section, which
// starts from [Scan] and changes what it names (a part the demo measures out of tolerance).
struct ScanConfig {
  ScanConfig(ScanSettings every = {}) : all(std::move(every)) {}  // NOLINT: a plain setting
  ScanSettings all;
  std::map<std::string, ScanSettings> parts;  // by part number in upper case
  const ScanSettings& For(const std::string& part) const;
};

struct SimConfig {
  std::filesystem::path home;  // the host folder
  std::string versionString = "2023.1";
  std::string fullName;   // empty: the executable
  long readyDelayMs = 0;  // WaitUntilReady answers true only after this
  std::filesystem::path probeFolder;
  std::string resultsPlace = "probe";  // probe, host, probes or none
  bool qualifyResult = true;
  std::filesystem::path logFile;
  // "Section/Key" in upper case -> value
  std::map<std::string, std::string> registry;
  std::vector<ToolSpec> tools;
  QualValues qualification;
  ScanConfig scan;
  // ${NAME} in routine arguments
  std::map<std::string, std::string> variables;

  std::string Registry(const std::string& section, const std::string& key, bool& found) const;
};

// Reads the file when it exists; defaults for what it does not say. A bad value is reported in
// error (the line) and the default kept.
SimConfig LoadConfig(const std::filesystem::path& home, const std::filesystem::path& file,
                     std::vector<std::string>& errors);

}  // namespace zantrel::kormetsim
