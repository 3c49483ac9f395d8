/*
 * Builds the logic-side model of the options window. The constructor names every control with
 * ArrayName and sets its starting caption. Zone and column arrays are 1-based with entry 0 unused.
 * The accessors throw std::out_of_range on bad indexes, while CalcTicked and TickedCodes answer
 * false or empty instead. Both queries read the tags that InitFeatureBoxes copies into the boxes.
 */
#include "workflow/InspOptionsModel.h"

#include <stdexcept>

namespace zantrel {

namespace {
void Check(int zone, int column) {
  if (zone < 1 || zone > kZones || column < 1 || column > kFeatureColumns) {
    // The message names the box the way the window does, for example "chkFeat26(1)".
    throw std::out_of_range("chkFeat" + std::to_string(column) + "(" + std::to_string(zone) + ")");
  }
}
}  // namespace

InspOptionsModel::InspOptionsModel()
    : framFeatSel0("framFeatSel(0)", "Feature Selection"),
      framSec0("framSec(0)", "Section Selection"),
      framRpt0("framRpt(0)", "Report Options"),
      framSettings("framSettings", "Settings"),
      framPcnt("framPcnt", "Automatic Part Counter"),
      framMBR("framMBR", "Multi-Bladed Rotor"),
      framKey("framKey", "Serial Number"),
      framStat("framStat", "Statistics"),
      framLot("framLot", "Lotplot"),
      chkLotPlot("chkLotPlot", "Enable Lotplot ( Zone 1 only )"),
      txtLotNo("txtLotNo"),
      txtLotSize("txtLotSize", "000"),
      txtLot1("txtLot1", "001"),
      txtLot2("txtLot2", "001"),
      lblScan("lblScan", "Scanning"),
      cmdMeasure("cmdMeasure", "Measure"),
      cmdExit("cmdExit", "Exit") {
  for (int z = 1; z <= kZones; ++z) {
    InspZoneOptions& zone = zones_[z];
    const std::string n = std::to_string(z);
    zone.lblz = Control(ArrayName("lblz", z), "Zone " + n);
    zone.LblSetZ = Control(ArrayName("LblSetZ", z), "Zone " + n + " Inspection Options");
    zone.lblSet = Control(ArrayName("lblSet", z));
    zone.framFeatSel = Control(ArrayName("framFeatSel", z));
    zone.framSec = Control(ArrayName("framSec", z), "Section Selection");
    zone.framRpt = Control(ArrayName("framRpt", z), "Report Options");
    zone.chkPlot = Control(ArrayName("chkPlot", z));
    zone.chkSaveDP = Control(ArrayName("chkSaveDP", z));
    zone.txtPcnt = Control(ArrayName("txtPcnt", z), "1");
    zone.cmdMBR = Control(ArrayName("cmdMBR", z), "MBR" + n);
  }
  for (int n = 1; n <= kFeatureColumns; ++n) {
    lbl[n] = Control(ArrayName("lbl", n));
    // Headings start hidden until AssignFeatureColumns shows the offered ones.
    lbl[n].visible = false;
  }
  // The statistics and lot frames start hidden along with their fields.
  framStat.visible = false;
  framLot.visible = false;
  for (int i = 1; i <= kStatFields; ++i) {
    cmbStat[i] = Control(ArrayName("cmbStat", i));
    cmbStat[i].visible = false;
    lblStat[i] = Control(ArrayName("lblStat", i));
    lblStat[i].visible = false;
  }
}

InspZoneOptions& InspOptionsModel::Zone(int zone) {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

const InspZoneOptions& InspOptionsModel::Zone(int zone) const {
  if (zone < 1 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
  return zones_[zone];
}

FeatureBox& InspOptionsModel::Feature(int zone, int column) {
  Check(zone, column);
  return zones_[zone].chkFeat[column];
}

const FeatureBox& InspOptionsModel::Feature(int zone, int column) const {
  Check(zone, column);
  return zones_[zone].chkFeat[column];
}

void InspOptionsModel::ClearZone(int zone) {
  // Column 1 is always valid, so only the zone is checked.
  Check(zone, 1);
  // Every entry, including the unused 0, returns to an empty tag, hidden, disabled and unticked.
  for (auto& box : zones_[zone].chkFeat) box = FeatureBox{};
}

bool InspOptionsModel::CalcTicked(int zone, std::string_view code) const {
  if (zone < 1 || zone > kZones) return false;
  for (int c = 1; c <= kFeatureColumns; ++c) {
    const FeatureBox& box = zones_[zone].chkFeat[c];
    // An unticked box with the same tag does not count.
    if (box.checked && box.tag == code) return true;
  }
  return false;
}

std::vector<std::string> InspOptionsModel::TickedCodes(int zone) const {
  std::vector<std::string> codes;
  // A bad zone gives an empty list instead of throwing.
  if (zone < 1 || zone > kZones) return codes;
  for (int c = 1; c <= kFeatureColumns; ++c) {
    if (zones_[zone].chkFeat[c].checked) codes.push_back(zones_[zone].chkFeat[c].tag);
  }
  return codes;
}

}  // namespace zantrel
