/*
 * Loads the simulated host's INI-style configuration into a SimConfig that starts from defaults.
 * Bracketed headers switch sections, and the other lines are key=value. Lines starting with ";" or
 * "#" are skipped. Every unknown key, malformed line or bad value is added to errors as its
 * trimmed text, and the default stays. Lines of [Scan <part>] sections are held until the whole
 * file has been read, so each part starts from the final [Scan] values. ScanConfig::For and
 * SimConfig::Registry then look up the loaded maps by upper-case keys.
 */
#include "sim/kormet/SimConfig.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"

namespace zantrel::kormetsim {

namespace fs = std::filesystem;

namespace {

// Relative values are placed under the host folder; absolute ones are kept as they are.
fs::path InHome(const fs::path& home, const std::string& value) {
  fs::path path = NativePath(value);
  return path.is_absolute() ? path : home / path;
}

// One key of a [Scan] section; false when the key or its value is not understood.
bool SetScan(ScanSettings& s, const std::string& k, const std::string& value) {
  auto number = [&](double& target) {
    const auto v = ToDouble(value);
    if (v) target = *v;
    return v.has_value();
  };
  auto whole = [&](auto& target) {
    const auto v = ToLong(value);
    // The cast adapts a long to the field's type. For the unsigned seed the conversion is modular,
    // so SEED=-1 gives the largest unsigned value.
    if (v) target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
    return v.has_value();
  };
  if (k == "SEED") return whole(s.seed);
  if (k == "OFFSETX") return number(s.offsetX);
  if (k == "OFFSETY") return number(s.offsetY);
  if (k == "ROTATION") return number(s.rotation);
  if (k == "NOISE") return number(s.noise);
  if (k == "POINTSPERHALF") return whole(s.pointsPerHalf);
  if (k == "MARKER") {
    s.marker = value;
    return true;
  }
  return false;
}

}  // namespace

// The part is trimmed and upper-cased to match the keys LoadConfig stores from upper-cased section
// headers.
const ScanSettings& ScanConfig::For(const std::string& part) const {
  const auto it = parts.find(UCase(Trim(part)));
  return it != parts.end() ? it->second : all;
}

std::string SimConfig::Registry(const std::string& section, const std::string& key,
                                bool& found) const {
  // A [Registry] line is only found here if its key is written as "Section/Key", since the lookup
  // joins the two with "/".
  auto it = registry.find(UCase(section + "/" + key));
  found = it != registry.end();
  return found ? it->second : std::string();
}

// A missing file is not an error: the defaults are returned and errors is left untouched.
SimConfig LoadConfig(const fs::path& home, const fs::path& file, std::vector<std::string>& errors) {
  SimConfig config;
  config.home = home;
  config.probeFolder = home / "Probes";
  config.logFile = home / "kormetsim.log";
  config.tools = {ToolSpec{"SPHERE1", 25.4}};
  bool toolsGiven = false;

  const auto lines = ReadLines(file);
  if (!lines) return config;
  struct PartLine {
    std::string part, key, value, line;
  };
  std::vector<PartLine> partLines;
  std::string section;
  for (const std::string& raw : *lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // Section names are trimmed and upper-cased, so headers match regardless of case.
    if (line.front() == '[' && line.back() == ']') {
      section = UCase(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      errors.push_back(line);
      continue;
    }
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    const std::string k = UCase(key);
    auto number = [&](double& target) {
      if (auto v = ToDouble(value))
        target = *v;
      else
        errors.push_back(line);
    };
    auto whole = [&](auto& target) {
      if (auto v = ToLong(value))
        target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
      else
        errors.push_back(line);
    };
    // QualifyResult is false only for the exact value "0"; below, ToolMoved is true only for the
    // exact value "1".
    if (section == "HOST") {
      if (k == "VERSIONSTRING")
        config.versionString = value;
      else if (k == "FULLNAME")
        config.fullName = value;
      else if (k == "READYDELAY")
        whole(config.readyDelayMs);
      else if (k == "PROBEFOLDER")
        config.probeFolder = InHome(home, value);
      else if (k == "RESULTSPLACE")
        config.resultsPlace = LCase(value);
      else if (k == "QUALIFYRESULT")
        config.qualifyResult = value != "0";
      else if (k == "LOG")
        config.logFile = InHome(home, value);
      else
        errors.push_back(line);
    } else if (section == "REGISTRY") {
      config.registry[UCase(key)] = value;
    } else if (section == "TOOLS") {
      // The first tool line drops the default SPHERE1, so listing tools replaces it; tools from
      // repeated [Tools] sections accumulate.
      if (!toolsGiven) config.tools.clear();
      toolsGiven = true;
      ToolSpec tool{key, 25.4};
      // An empty value keeps 25.4. A bad number is reported, but the tool is still added with
      // 25.4.
      if (!value.empty()) number(tool.diameter);
      config.tools.push_back(tool);
    } else if (section == "QUALIFICATION") {
      QualValues& q = config.qualification;
      if (k == "TOOLMOVED")
        q.toolMoved = value == "1";
      else if (k == "MODE")
        whole(q.mode);
      else if (k == "EXECUTEMODE")
        whole(q.executeMode);
      else if (k == "NUMHITS")
        whole(q.numHits);
      else if (k == "MOVESPEED")
        number(q.moveSpeed);
      else if (k == "TOUCHSPEED")
        number(q.touchspeed);
      else if (k == "PREHIT")
        number(q.preHit);
      else
        errors.push_back(line);
    } else if (section == "SCAN") {
      if (!SetScan(config.scan.all, k, value)) errors.push_back(line);
    } else if (section.rfind("SCAN ", 0) == 0 && !Trim(section.substr(5)).empty()) {
      // Applied once [Scan] is known, wherever it stands in the file.
      partLines.push_back({Trim(section.substr(5)), k, value, line});
    } else if (section == "VARIABLES") {
      // Variable names keep the case they were written in, unlike the other keys.
      config.variables[key] = value;
    } else {
      errors.push_back(line);
    }
  }
  for (const PartLine& p : partLines) {
    // try_emplace copies [Scan] only on the part's first line; later lines change that copy. For
    // example, [Scan P1] Rotation=1 followed by [Scan] Noise=0.0002 gives P1 rotation 1 and noise
    // 0.0002.
    ScanSettings& own = config.scan.parts.try_emplace(p.part, config.scan.all).first->second;
    if (!SetScan(own, p.key, p.value)) errors.push_back(p.line);
  }
  // Applied after all lines, so no section ends up with fewer than 11 points per half.
  const auto atLeast11 = [](ScanSettings& s) { s.pointsPerHalf = std::max(11, s.pointsPerHalf); };
  atLeast11(config.scan.all);
  for (auto& [part, s] : config.scan.parts) atLeast11(s);
  return config;
}

}  // namespace zantrel::kormetsim
