#pragma once
// The inspection options that a zone's report carries: the serial-number boxes, part counters,
// print and statistics-database choices, ticked calculations, statistics and lot fields, under
// their control names. The options window's model fills them before a report and takes back
// what report creation changed (the lot progress, the serial box after "XSTAT halted").
#include <array>
#include <string>
#include <vector>

#include "workflow/ZoneState.h"

namespace zantrel {

// The zone's print option of the analysis result.
enum class PrintChoice { Off, OutOfTolerance, On };

struct ZoneFields {
  std::string serialCaption;  // caption of the serial frame: the serial field's name
  std::string cmbSN;
  std::string txtPcnt;
  PrintChoice print = PrintChoice::Off;
  bool chkSaveDP = false;
  std::vector<std::string> tickedCalcs;  // codes of the zone's ticked calculation boxes
};

struct StatField {
  std::string lblStat;  // the field's name
  std::string cmbStat;  // its value
  bool visible = false;
};

struct ReportFields {
  std::array<ZoneFields, kZones + 1> zone;  // 1 to 4; entry 0 unused
  std::array<StatField, 9> stat;            // 1 to 8; entry 0 unused
  bool chkLotPlot = false;
  std::string txtLotNo;    // lot number
  std::string txtLot1;     // current sample number
  std::string txtLotSize;  // lot quantity
  std::string txtLot2;     // sample size
};

}  // namespace zantrel
