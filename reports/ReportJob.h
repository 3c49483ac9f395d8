#pragma once
// What writing one zone's report works with: the zones, the options fields, the folders, the
// host and the process-wide report facts (current rotor blade, output name).
#include <functional>
#include <string>

#include "foundation/ZoneState.h"
#include "workflow/InspOptionsModel.h"

namespace zantrel {

class Kormet;
class Progress;
class RichText;

struct ReportFolders {
  std::string programFolder;
  std::string localBlades;
  std::string localFixtures;
  std::string localPrograms;
  std::string blades;  // configured folders, from the directory check
  std::string fixtures;
  std::string programs;
};

struct ReportJob {
  ReportJob(Zones& z, InspOptionsModel& o, const ReportFolders& d)
      : zones(z), options(o), folders(d) {}

  Zones& zones;
  InspOptionsModel& options;  // the inspection options window
  const ReportFolders& folders;
  Kormet* kormet = nullptr;  // none: the probe radius never comes from the host
  bool testMode = false;
  Progress* progress = nullptr;  // none: no progress window
  RichText* richText = nullptr;  // reader of blade.rtf
  int CurrentBladeNo = 1;
  std::string outputName;  // the last report's name without folder and extension
  // After the measured data were written: the lot plot's next sample, or the lot is complete.
  std::function<void()> lotProgress;

  int Zone() const { return zones.gzone; }
  const ZoneState& State() const { return zones.Current(); }
  const InspZoneOptions& Options() const { return options.Zone(zones.gzone); }
  // The zone's serial field cmbSN(zone).
  Control& Serial() { return options.cmbSN.at(static_cast<size_t>(zones.gzone)); }
  const Control& Serial() const { return options.cmbSN.at(static_cast<size_t>(zones.gzone)); }
  // <local blades>/<part>
  std::string PartFolder() const;
  std::string BladeRtf() const;  // blade.rtf in the program folder
};

// Settings of the settings file in force.
std::string Setting(const std::string& key);
// "ON" reads 1; empty or not a number gives the fallback.
long long SettingNumber(const std::string& key, long long fallback = 0);

}  // namespace zantrel
