#include "workflow/InspOptionsModel.h"

#include <stdexcept>

namespace zantrel {

namespace {
void Check(int zone, int column) {
  if (zone < 1 || zone > kZones || column < 1 || column > kFeatureColumns) {
    throw std::out_of_range("chkFeat" + std::to_string(column) + "(" + std::to_string(zone) + ")");
  }
}
}  // namespace

InspOptionsModel::InspOptionsModel() {
  for (int z = 1; z <= kZones; ++z) {
    InspZoneOptions& zone = zones_[z];
    const std::string n = std::to_string(z);
    zone.lblz.caption = "Zone " + n;
    zone.LblSetZ.caption = "Zone " + n + " Inspection Options";
    zone.cmbSN.name = "cmbSN(" + n + ")";
    zone.cmbSN.tip = "Enter Tracking Info";
    zone.txtPcnt.text = "1";
    zone.cmdMBR.caption = "MBR" + n;
    zone.chkPlot.tip = "Plot sections according to print setting (OOT/ON)";
    zone.chkSaveDP.tip = "Automatically save results to Lumistat";
  }
  framFeatSel0.caption = "Feature Selection";
  for (auto& heading : lbl) heading.visible = false;
  framSettings.caption = "Settings";
  framPcnt.caption = "Automatic Part Counter";
  framMBR.caption = "Multi-Bladed Rotor";
  framKey.caption = "Serial Number";
  framStat.caption = "Statistics";
  framStat.visible = false;
  for (int i = 1; i <= kStatFields; ++i) {
    cmbStat[i].name = "cmbStat(" + std::to_string(i) + ")";
    cmbStat[i].tip = "Enter Tracking Info";
    cmbStat[i].visible = false;
    lblStat[i].visible = false;
  }
  framLot.caption = "Lotplot";
  framLot.visible = false;
  chkLotPlot.tip = "Enable Lotplot ( Zone 1 only )";
  txtLotSize.text = "000";
  txtLot1.text = "001";
  txtLot2.text = "001";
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
  Check(zone, 1);
  for (auto& box : zones_[zone].chkFeat) box = FeatureBox{};
}

bool InspOptionsModel::CalcTicked(int zone, std::string_view code) const {
  if (zone < 1 || zone > kZones) return false;
  for (int c = 1; c <= kFeatureColumns; ++c) {
    const FeatureBox& box = zones_[zone].chkFeat[c];
    if (box.checked && box.tag == code) return true;
  }
  return false;
}

std::vector<std::string> InspOptionsModel::TickedCodes(int zone) const {
  std::vector<std::string> codes;
  if (zone < 1 || zone > kZones) return codes;
  for (int c = 1; c <= kFeatureColumns; ++c) {
    if (zones_[zone].chkFeat[c].checked) codes.push_back(zones_[zone].chkFeat[c].tag);
  }
  return codes;
}

}  // namespace zantrel
