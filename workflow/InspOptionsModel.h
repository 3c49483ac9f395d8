#pragma once
// The inspection options window as logic sees it: per zone its feature boxes, section and report
// options, part counter, rotor button and serial field; shared, the column headings, the
// statistics fields and the lot fields. Fields carry the controls' names; a control's text is
// its caption, untranslated (the window translates on paint, except the zone summaries lblSet).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ZoneState.h"
#include "workflow/Control.h"
#include "workflow/OptionsSerial.h"

namespace zantrel {

inline constexpr int kFeatureColumns = 25;
inline constexpr int kStatFields = 8;

// One check box chkFeat<column>(zone); its tag is the code of its column.
struct FeatureBox {
  std::string tag;
  bool visible = false;
  bool enabled = false;
  bool checked = false;
};

// The option buttons of a zone's section frame: Default, All, Base and Tip, Custom Sections.
enum class SectionChoice { Option1, Option2, Option3, optCust };
// The print option buttons of a zone's report frame; None until one is selected.
enum class PrintChoice { None, optPrintOn, optPrintOOT, optPrintOff };

// One zone's column (its serial field cmbSN(zone) is in OptionsSerialFields).
struct InspZoneOptions {
  Control lblz;     // "Zone 1"
  Control LblSetZ;  // "Zone 1 Inspection Options"
  Control lblSet;   // the zone summary: part, flavor, operation
  std::string lblSetTip;
  Control framFeatSel;
  std::array<FeatureBox, kFeatureColumns + 1> chkFeat;  // entry 0 unused
  Control framSec;
  SectionChoice section = SectionChoice::Option1;
  Control framRpt;
  PrintChoice print = PrintChoice::None;
  Control chkPlot;    // checked: plot
  Control chkSaveDP;  // checked: save to the database
  Control txtPcnt;    // text: the zone's next part number
  Control cmdMBR;     // "MBR1" .. "MBR4"
};

struct InspOptionsModel : OptionsSerialFields {
  InspOptionsModel();

  // Zones 1 to 4; other numbers throw.
  InspZoneOptions& Zone(int zone);
  const InspZoneOptions& Zone(int zone) const;

  // Columns 1 to 25 of zones 1 to 4; other numbers throw.
  FeatureBox& Feature(int zone, int column);
  const FeatureBox& Feature(int zone, int column) const;
  // Unticks and hides every box of the zone.
  void ClearZone(int zone);
  // Whether a ticked box of the zone carries the code.
  bool CalcTicked(int zone, std::string_view code) const;
  // Codes of the zone's ticked boxes, in column order.
  std::vector<std::string> TickedCodes(int zone) const;

  // Column headings lbl(1 .. 25) inside framFeatSel(0); a heading's tag is its column's code.
  Control framFeatSel0;  // "Feature Selection", or "NONE" when no calculation is offered
  std::array<Control, kFeatureColumns + 1> lbl;
  int maxCalcs = 0;  // columns counted at the last Measure; may exceed 25
  Control framSec0;  // row captions of the section options
  Control framRpt0;  // row captions of the report options
  Control framSettings;
  Control framPcnt;
  Control framMBR;
  Control framKey;  // caption: the serial field's label

  // Statistics fields cmbStat(1 .. 8) with their labels; entry 0 unused.
  Control framStat;
  std::array<Control, kStatFields + 1> cmbStat;
  std::array<Control, kStatFields + 1> lblStat;

  // Lot plot: lot number, lot quantity, current sample number, sample size.
  Control framLot;
  Control chkLotPlot;
  Control txtLotNo;
  Control txtLotSize;
  Control txtLot1;
  Control txtLot2;
  Control lblScan;

  Control cmdMeasure;
  Control cmdExit;

  bool shown = false;  // the window is on the screen
  // Measure asks for the window: it comes to the front with the keyboard, even when it is shown
  // already (a second press of the main window's Measure). The window clears it.
  bool bringToFront = false;
  // A measurement run is going: Measure, Exit and Enter in a serial field do nothing.
  bool running = false;

  // The view listens here; logic calls Changed() after it changed fields.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
  void Changed() const {
    if (listener_) listener_();
  }

 private:
  std::array<InspZoneOptions, kZones + 1> zones_;
  std::function<void()> listener_;
};

}  // namespace zantrel
