#pragma once
// The Measure command and the inspection options over their models, in a test installation,
// with the scripted operator; the demo parts on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bladefiles/BLookup.h"
#include "bladefiles/BladeContext.h"
#include "bladefiles/CustomSections.h"
#include "bladefiles/NominalFile.h"
#include "bladefiles/OperationFile.h"
#include "platform/testing/TestPlatform.h"
#include "workflow/InspOpt.h"
#include "workflow/InspOptionsModel.h"
#include "workflow/MainWindowModel.h"
#include "workflow/cmdGo.h"

namespace zantrel {

class OptionsTest : public ::testing::Test {
 protected:
  TestPlatform tp;
  Zones zones;
  BladeContext blade{zones};
  InspOptionsModel model;
  CustomSections sections{blade};
  InspOpt handlers{model, blade, sections};
  MainWindowModel main;
  MeasureCommand go{main, model, handlers, blade};
  int measurePresses = 0;

  OptionsTest() {
    zones.SetObserver(&handlers);
    handlers.cmdMeasure = [this] {
      ++measurePresses;
      return false;
    };
  }

  void Settings(const std::string& lines) { tp.Write("zantrel.ini", lines); }
  std::string Write(const std::string& name, const std::string& lines) {
    return tp.Write(name, lines).string();
  }
  // The demo parts and the lookup table in the test installation.
  void InstallDemo() {
    std::filesystem::copy(std::filesystem::path(ZANTREL_SOURCE_DIR) / "demo" / "blades",
                          tp.Folder() / "blades", std::filesystem::copy_options::recursive);
    tp.Write("blade_lookup_table.txt", std::string(kLookupTableHeader) + "\n" + kLookupTableDemo);
  }
  // What the part-number handler leaves behind when the operator chooses a part.
  void Choose(int zone, const std::string& part) {
    main.Zone(zone).comboBlade.text = part;
    ZoneState& z = zones.Zone(zone);
    z.PartNo = part;
    z.NomName = part;
    z.TolName = part;
    const std::string op = (tp.Folder() / "blades" / part / (part + ".op")).string();
    auto operations = parseOP(op);
    z.Operation = operations.empty() ? "" : operations.front();
    zones.ActiveFrameZone = zone;
  }
  // Resolves the zone's part as Measure does: nominal and tolerance files, routines and flavor.
  bool Resolve(int zone) {
    zones.gzone = zone;
    ZoneState& z = zones.Zone(zone);
    return NomsExist(blade, z.NomName, z.TolName) && BLookup(blade);
  }
  std::vector<std::string> Messages() const { return tp.op.Messages(); }
};

// The boxes of a zone's columns 1 .. n as letters: "-" hidden, "d" shown but disabled,
// "D" disabled and ticked, "e" enabled, "E" enabled and ticked.
inline std::string Boxes(const InspOptionsModel& model, int zone, int n) {
  std::string out;
  for (int c = 1; c <= n; ++c) {
    const FeatureBox& box = model.Feature(zone, c);
    if (!box.visible) {
      out += '-';
    } else if (box.enabled) {
      out += box.checked ? 'E' : 'e';
    } else {
      out += box.checked ? 'D' : 'd';
    }
  }
  return out;
}

}  // namespace zantrel
