#pragma once
// Loading the zones with a hand-held scanner: a zone label "ZONE<n>" picks the zone, then a
// traveller label fills its serial and part number. The scanner types into the hidden capture
// box RichTextBox_BarCode and ends every code with Enter.
#include <string>

#include "workflow/BarCoderReader.h"
#include "workflow/MainWindowModel.h"
#include "workflow/OptionsSerial.h"
#include "workflow/Sounds.h"

namespace zantrel {

class ZoneCommands;

// What the last scans left.
struct ScanState {
  int zone = 0;  // 0: no zone label scanned yet
  std::string serial;
  std::string partNumber;
  std::string field3;
  std::string field4;
};

class BarCodeScan {
 public:
  // options: the options window's serial fields; none leaves them alone. zones: the part-number
  // handler run for a scanned part; none only fills the list's text.
  BarCodeScan(MainWindowModel& model, OptionsSerialFields* options, ZoneCommands* zones = nullptr);

  BarCoderReader Scanned;
  ScanState state;
  SoundFiles sounds;  // read from the registry when the scanner is made

  // The capture box's text changed (the model's RichTextBox_BarCode text holds it).
  void RichTextBox_BarCode_Change();
  // The scan handler; reads the capture box.
  void Scanned_OnChange(std::int16_t value);
  void Scanned_OnSound(const std::string& path);
  // 1 … 4: that zone's frame light grey, the others plain; 5: all plain.
  void Highlight(int zone);

 private:
  void Clear();

  MainWindowModel& model_;
  OptionsSerialFields* options_;
  ZoneCommands* zones_;
};

// A serial from a traveller label is valid when it starts with "ZPH" (any case).
bool ValidSerial(const std::string& serial);

}  // namespace zantrel
