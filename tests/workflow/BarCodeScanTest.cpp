/*
 * Drives the bar-code capture box through ScanFixture. Each Type puts text in RichTextBox_BarCode
 * and calls its change handler, which acts only once the text holds an Enter and then empties the
 * box. A ZONE label chooses the zone in state.zone. Later labels fill that zone's serial and part
 * boxes according to their length: 51 characters carry fields 3 and 4, a serial and a part, and 10
 * characters carry a serial. Every outcome plays ReadZone, ReadPart or Error, recorded by file
 * name. The last test checks that BarCoderReader's setters fire its handlers.
 */
#include "workflow/BarCodeScan.h"

#include <gtest/gtest.h>

#include "foundation/StringM.h"
#include "tests/workflow/MainWindowFixture.h"

namespace zantrel {
namespace {

// A 51-character traveller label: field 3 at 10..14, field 4 at 19..23, serial at 28..35,
// part number at 40..44.
std::string Label51(const std::string& serial, const std::string& part) {
  // The positions in the comment above count from 1: TRAVELLER fills 1..9, and with an 8-character
  // serial and a 5-character part the pieces add up to 9+5+4+5+4+8+4+5+7 = 51, which LabelLayouts
  // asserts before scanning.
  std::string label =
      "TRAVELLER"
      "F3333"
      "...."
      "F4444"
      "...." +
      serial + "...." + part + ".......";
  return label;
}

struct ScanFixture : MainWindowFixture {
  ScanFixture() : scan(model, &serials) {
    for (const char* name : {"Error.wav", "ReadPart.wav", "ReadZone.wav"}) tp.Write(name, "RIFF");
  }
  // The scanner types the code and its Enter into the capture box.
  void Type(const std::string& code) {
    // The whole code arrives at once and the handler runs once, as if the scanner had typed it in
    // a single burst.
    model.RichTextBox_BarCode.text = code;
    scan.RichTextBox_BarCode_Change();
  }
  // Only file-name parts, in play order, so the checks do not depend on the test folder's path.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& file : tp.sound.played) names.push_back(FileNamePart(file));
    return names;
  }
  OptionsSerialFields serials;
  BarCodeScan scan;
};

TEST(BarCodeScan, LabelLayouts) {
  const std::string label = Label51("ZPH12345", "AB123");
  ASSERT_EQ(label.size(), 51u);
  ScanFixture f;
  f.Type("zone3\r");  // compared upper-cased
  EXPECT_EQ(f.scan.state.zone, 3);
  EXPECT_TRUE(f.Zone(3).highlighted);
  EXPECT_FALSE(f.Zone(1).highlighted);
  // A handled code is cleared from the box, so the next scan starts empty.
  EXPECT_EQ(f.model.RichTextBox_BarCode.text, "");

  f.Type(label + "\r\n");
  EXPECT_EQ(f.Zone(3).cmb_zephsn.text, "ZPH12345");
  // The serial also reaches the OptionsSerialFields list handed to the scan, at the same zone
  // index.
  EXPECT_EQ(f.serials.cmbSN[3].text, "ZPH12345");
  EXPECT_EQ(f.Zone(3).comboBlade.text, "AB123");
  EXPECT_EQ(f.scan.state.field3, "F3333");
  EXPECT_EQ(f.scan.state.field4, "F4444");
  // A part label ends the zone highlight for every zone, although state.zone stays 3 for the next
  // label.
  for (int n = 1; n <= kZones; ++n) EXPECT_FALSE(f.Zone(n).highlighted);
  // The scan fills the list's text only: the zone records no part.
  EXPECT_EQ(f.zones.Zone(3).PartNo, "");

  // A second label goes to the same zone; the 10-character one carries the fixed part.
  f.Type("zph99999XY\n");
  // The serial keeps its lower case even though zone labels are compared upper-cased, and field 3
  // is cleared because a 10-character label carries none.
  EXPECT_EQ(f.Zone(3).cmb_zephsn.text, "zph99999");
  EXPECT_EQ(f.Zone(3).comboBlade.text, "2032M");
  EXPECT_EQ(f.scan.state.field3, "");
  // One ReadZone for the zone label, then one ReadPart for each of the two part labels.
  EXPECT_EQ(f.Played(), (std::vector<std::string>{"ReadZone.wav", "ReadPart.wav", "ReadPart.wav"}));
  EXPECT_TRUE(f.tp.op.Log().empty());
}

TEST(BarCodeScan, BadScansPlayTheErrorSound) {
  ScanFixture f;
  f.Type(Label51("ZPH12345", "AB123") + "\r");  // before any zone label
  EXPECT_EQ(f.Zone(1).comboBlade.text, "");
  f.Type("ZONE2\r");
  f.Type("too short\r");  // another length
  EXPECT_EQ(f.model.RichTextBox_BarCode.text, "");
  // The label scanned before any zone plays Error, the zone label plays ReadZone, and the wrong
  // length plays Error again.
  EXPECT_EQ(f.Played(), (std::vector<std::string>{"Error.wav", "ReadZone.wav", "Error.wav"}));
}

TEST(BarCodeScan, SerialWithoutPrefixIsReportedAndThePartStillFilled) {
  ScanFixture f;
  f.Type("ZONE1\r");
  f.Type(Label51("XX123456", "AB123") + "\r");
  // Without the ZPH prefix the serial is reported and left out of the serial box, but the part is
  // still filled and ReadPart still plays.
  EXPECT_EQ(f.tp.op.Messages(),
            (std::vector<std::string>{"Error with serial number bar code scan XX123456"}));
  EXPECT_EQ(f.Zone(1).cmb_zephsn.text, "");
  EXPECT_EQ(f.Zone(1).comboBlade.text, "AB123");
  EXPECT_EQ(f.Played().back(), "ReadPart.wav");
}

TEST(BarCodeScan, ScannedPartIsChosenInTheZone) {
  ScanFixture f;
  // This scan is also given the fixture's commands, unlike the fixture's own scan, so a scanned
  // part is chosen in the zone and not just typed into its list.
  BarCodeScan scan(f.model, &f.serials, f.commands.get());
  f.model.RichTextBox_BarCode.text = "ZONE2\r";
  scan.RichTextBox_BarCode_Change();
  f.model.RichTextBox_BarCode.text = Label51("ZPH00001", "Demo.") + "\r";
  scan.RichTextBox_BarCode_Change();
  EXPECT_EQ(f.Zone(2).comboBlade.text, "Demo.");
  // A part without a folder here: the zone records it, with no operations.
  EXPECT_EQ(f.zones.Zone(2).PartNo, "Demo.");
  EXPECT_TRUE(f.Zone(2).cmbOp.entries.empty());

  f.model.RichTextBox_BarCode.text = "ZPH0000101\r";
  // The operation file is written after the text is set but before the handler runs, so the part's
  // operations are read at scan time and the first, Final, becomes the zone's operation.
  f.tp.Write("blades/2032M/2032M.op", "operation Final\noperation Rework");
  scan.RichTextBox_BarCode_Change();
  EXPECT_EQ(f.zones.Zone(2).PartNo, "2032M");
  EXPECT_EQ(f.Zone(2).cmbOp.entries, (std::vector<std::string>{"Final", "Rework"}));
  EXPECT_EQ(f.zones.Zone(2).Operation, "Final");
}

TEST(BarCodeScan, TextWithoutEnterWaits) {
  ScanFixture f;
  // Without a line end the handler leaves zone, text and sounds untouched.
  f.Type("ZONE4");
  EXPECT_EQ(f.scan.state.zone, 0);
  EXPECT_EQ(f.model.RichTextBox_BarCode.text, "ZONE4");
  EXPECT_TRUE(f.tp.sound.played.empty());
}

TEST(BarCoderReader, EventsFollowTheProperties) {
  BarCoderReader reader;
  std::vector<std::string> events;
  reader.OnChange = [&](std::int16_t v) { events.push_back("change " + std::to_string(v)); };
  reader.OnSound = [&](const std::string& p) { events.push_back("sound " + p); };
  // Each setter fires its own handler with the new value, in call order.
  reader.SetScan(1);
  reader.SetSound("a.wav");
  EXPECT_EQ(reader.Scan(), 1);
  EXPECT_EQ(reader.Sound(), "a.wav");
  EXPECT_EQ(events, (std::vector<std::string>{"change 1", "sound a.wav"}));
}

}  // namespace
}  // namespace zantrel
