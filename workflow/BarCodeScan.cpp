/*
 * Turns scanner input in the capture box into a zone choice and part data.
 * RichTextBox_BarCode_Change raises the reader's Scan once the text ends in a line end, and the
 * reader calls back Scanned_OnChange. That handler either picks a zone from a ZONE<n> label or,
 * once a zone is chosen, reads serial and part number from a 51- or 10-character label into state
 * and that zone's controls. Each path sets a sound that the reader plays through Scanned_OnSound,
 * then clears the box for the next scan.
 */
#include "workflow/BarCodeScan.h"

#include "foundation/Debug.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

namespace {

// Characters from..to, 1-based and inclusive.
std::string Cut(const std::string& text, size_t from, size_t to) {
  // Cut(text, 28, 35) is substr(27, 8): eight characters.
  return text.substr(from - 1, to - from + 1);
}

}  // namespace

bool ValidSerial(const std::string& serial) {
  // Only the first three characters are compared, so a serial shorter than three fails.
  return UCase(serial.substr(0, 3)) == "ZPH";
}

BarCodeScan::BarCodeScan(MainWindowModel& model, OptionsSerialFields* options, ZoneCommands* zones)
    : sounds(SoundFiles::FromRegistry()), model_(model), options_(options), zones_(zones) {
  // SetScan and SetSound on Scanned run the handlers below.
  Scanned.OnChange = [this](std::int16_t value) { Scanned_OnChange(value); };
  Scanned.OnSound = [this](const std::string& path) { Scanned_OnSound(path); };
}

void BarCodeScan::RichTextBox_BarCode_Change() {
  const std::string& text = model_.RichTextBox_BarCode.text;
  // Keystrokes before the closing line end do nothing; only a finished code triggers the scan.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) Scanned.SetScan(1);
}

void BarCodeScan::Clear() {
  model_.SetText(model_.RichTextBox_BarCode, "");
}

void BarCodeScan::Scanned_OnSound(const std::string& path) {
  PlaySound(path);
}

void BarCodeScan::Highlight(int zone) {
  // Zone 5 matches no frame, so it leaves all frames plain.
  for (int n = 1; n <= kZones; ++n) model_.Zone(n).highlighted = (n == zone);
  model_.WindowChanged();
}

void BarCodeScan::Scanned_OnChange(std::int16_t) {
  std::string text = model_.RichTextBox_BarCode.text;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  DebugLog("Scanned_OnChange: Scanned: " + text, 7);

  for (int z = 1; z <= kZones; ++z) {
    // The first five characters are compared upper-cased, so zone2 and ZONE2XYZ both pick zone 2.
    if (UCase(text.substr(0, 5)) == "ZONE" + std::to_string(z)) {
      Scanned.SetSound(sounds.zone);
      state.zone = z;
      Highlight(z);
      Clear();
      return;
    }
  }

  const bool label51 = text.size() == 51, label10 = text.size() == 10;
  // A label before any zone label, or of any length but 51 or 10, only clears the box and plays
  // the error sound.
  if (state.zone == 0 || (!label51 && !label10)) {
    Clear();
    Scanned.SetSound(sounds.error);
    return;
  }

  // A 51-character label holds the serial at 28–35, the part number at 40–44 and two more fields
  // at 10–14 and 19–23; a 10-character one holds only the serial, and the part number is fixed.
  if (label51) {
    state.serial = Cut(text, 28, 35);
    state.partNumber = Cut(text, 40, 44);
    state.field3 = Cut(text, 10, 14);
    state.field4 = Cut(text, 19, 23);
  } else {
    state.serial = Cut(text, 1, 8);
    state.partNumber = "2032M";
    state.field3.clear();
    state.field4.clear();
  }
  ZoneControls& zone = model_.Zone(state.zone);
  // An invalid serial is logged and not shown, but the part number below is still filled.
  if (ValidSerial(state.serial)) {
    model_.SetText(zone.cmb_zephsn, state.serial);
    if (options_) options_->cmbSN[state.zone].text = state.serial;
  } else {
    DebugLog(Translate("Error with serial number bar code scan") + " " + state.serial, 0, true);
  }
  Scanned.SetSound(sounds.part);
  model_.SetText(zone.comboBlade, state.partNumber);
  // The zone takes the scanned part as if it had been chosen: its operations and its record
  // follow, so Measure measures the part the list shows.
  if (zones_) zones_->comboBlade_Click(state.zone);
  // state.zone is kept, so the next label loads the same zone without a new zone label.
  Highlight(5);
  Clear();
}

}  // namespace zantrel
