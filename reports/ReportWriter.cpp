/*
 * Writes one zone's report text for the analysis program. writeReportHeader emits the FLAVOR,
 * PART, DATE, NOMINAL, TOLERANCE and RADIUS lines, then the TEXT lines of writeStats.
 * writeInspectionOptions adds the REPORT, OVERRIDE CALCS, AUTOPRINT and SAVEDP lines. writeData
 * reads the measured collections and writes them in pairs as SECTION blocks. Every writer works on
 * the zone selected by zones.gzone in the ReportJob and reads settings from the settings file and
 * the "Data" values. TipRadius gets the probe radius from a number, probe.txt, the host or the
 * last stored value, and asks the operator when it gets none.
 */
#include "reports/ReportWriter.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "geometry/Progress.h"
#include "geometry/ReadLaser.h"
#include "geometry/ReadPts.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Operator.h"
#include "platform/UserStore.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// Every line this code writes ends in CR LF.
constexpr const char* kEol = "\r\n";

std::string Now(const char* pattern) {
  return FormatTime(Ctx().platform.clock->Now(), pattern);
}

std::string ComputerNameOf() {
  Drives* drives = Ctx().platform.drives;
  // Uses the platform's drives when present, otherwise the plain ComputerName.
  return drives ? drives->ComputerName() : ComputerName();
}

// A whole number as the list output writes it: a blank or the sign before, a blank after.
std::string ListWhole(long long value) {
  return ListNumber(value) + " ";
}

// Both the name and the value pass through Underscore.
void Text(std::ostream& file, std::string_view name, std::string_view value) {
  file << "TEXT " << Underscore(name) << "=" << Underscore(value) << kEol;
}

// A field goes by its name (the first word of its definition, kept in the list's tag), as the
// analysis program and the statistics database know it; its label is for the operator only.
std::string FieldName(const Control& field, const Control& label) {
  // A blank tag falls back to the label's text.
  return Trim(field.tag).empty() ? label.text : field.tag;
}

// A ticked code whose row here lists further codes sends those codes after it; each one counts
// toward OVERRIDE CALCS.
struct Companions {
  const char* code;
  std::vector<const char*> more;
};

// CCMIN yields three more codes; any code not in the table yields the shared empty list.
const std::vector<const char*>& CompanionsOf(std::string_view code) {
  static const std::vector<Companions> table = {
      {"STACKX", {"STACKY"}},   {"RELSTACKX", {"RELSTACKY"}},
      {"BOWX", {"BOWY"}},       {"CCCONT", {"CVCONT"}},
      {"MINFORM", {"MAXFORM"}}, {"LEMIN", {"LEMAX"}},
      {"TEMIN", {"TEMAX"}},     {"CCMIN", {"CCMAX", "CVMIN", "CVMAX"}},
  };
  static const std::vector<const char*> none;
  for (const auto& row : table)
    if (code == row.code) return row.more;
  return none;
}

// The host's tip radius: the load-probe command of the active routine names the probe.
double HostTipRadius(ReportJob& job, const std::string& probeR) {
  if (!job.kormet) return -1;
  Kormet& kormet = *job.kormet;
  double radius = -1;
  try {
    if (!kormet.AttachActiveProgram() || !kormet.state.HostCommands || !kormet.state.HostPart)
      return -1;
    std::string probeName;
    auto commands = kormet.state.HostCommands;
    // Host collections are 1-based, and the loop stops at the first load-probe command.
    for (long i = 1; i <= commands->Count() && probeName.empty(); ++i) {
      auto command = commands->Item(i);
      if (command && command->IsLoadProbe()) probeName = command->ModalCommand().Name;
    }
    if (!probeName.empty()) {
      auto probes = kormet.state.HostPart->Probes();
      auto tips = probes ? probes->Item(probeName)->Tips() : nullptr;
      if (tips && ContainsNoCase(probeR, "AVERAGE")) {
        DebugLog("writeReportHeader: Average Tip called out", 5);
        double sum = 0;
        const long count = tips->Count();
        for (long t = 1; t <= count; ++t) sum += tips->Item(t)->Diameter();
        // Averages the tips' diameters and halves the result: tips of 2.0 and 3.0 give 5 / 2 / 2 =
        // 1.25. Zero tips leave -1.
        if (count > 0) radius = sum / static_cast<double>(count) / 2;
        DebugLog("writeReportHeader: Average tip radius calculated at " + FormatFixed(radius, 5),
                 5);
      } else if (tips) {
        DebugLog("writeReportHeader: Specific Tip called out", 5);
        const std::string trimmed = Trim(probeR);
        // The tip number is the last word: "TIP 3" takes tip 3. Without a blank, rfind gives npos,
        // and npos + 1 is 0, so the whole text goes to Val.
        const long n = static_cast<long>(Val(trimmed.substr(trimmed.rfind(' ') + 1)));
        radius = tips->Item(n)->Diameter() / 2;
        DebugLog("writeReportHeader: Tip radius calculated at " + FormatFixed(radius, 5), 5);
      }
    }
    // The host part is quit or closed once the lookup ends, whether or not a probe was found.
    if (SettingNumber("ClosePPAfterRun") == 1)
      kormet.state.HostPart->quit();
    else
      kormet.state.HostPart->Close();
  } catch (const std::exception& e) {
    // Any std::exception gives -1, so the operator is asked.
    DebugLog("writeReportHeader: " + ErrorText(e), 0);
    return -1;
  }
  return radius;
}

// Half the number of collections, halves to even.
long SectionsOf(long collections) {
  const long half = collections / 2;
  return half + ((collections % 2 == 1 && half % 2 == 1) ? 1 : 0);
}

void WriteOrLog(const fs::path& file, const std::string& content) {
  try {
    WriteAll(file, content);
  } catch (const FileError& e) {
    // A failed write is logged as an error, not thrown to the caller.
    DebugLog(ErrorText(e), 0, true, kErrr);
  }
}

}  // namespace

std::string ReportJob::PartFolder() const {
  return (fs::path(folders.localBlades) / State().PartNo).string();
}

std::string ReportJob::BladeRtf() const {
  return (fs::path(folders.programFolder) / "blade.rtf").string();
}

std::string Setting(const std::string& key) {
  // Unlike a trimmed read, this returns the raw value; callers trim where needed.
  return ReadIniKey(NativePath(Ctx().SettingsFile()), key);
}

long long SettingNumber(const std::string& key, long long fallback) {
  return NumberOr(Setting(key), fallback);
}

double TipRadius(ReportJob& job) {
  const std::string probeR = Trim(Setting("ProbeR"));
  const std::string lastRadius = GetIniVal("Data", "LastTipRadius", "0.0");
  double radius = -1;
  // A plain number wins, for example "0.125".
  if (auto number = ToDouble(probeR)) {
    radius = *number;
    DebugLog("writeReportHeader: Tip radius set to specified radius: " + probeR, 0);
  } else if (StartsWithNoCase(probeR, "FILEVALUE")) {
    const std::string path = (fs::path(job.folders.programFolder) / "probe.txt").string();
    // The second word of probe.txt's first line is the radius: "R 0.0625" gives 0.0625. A missing
    // file is reported and leaves -1.
    auto lines = getaFile(NativePath(path));
    if (!lines) {
      DebugLog(Translate("Error: File not found") + " " + path + " " +
                   Translate("tip radius data file") + ".",
               0, true, kErrr);
    } else if (!lines->empty()) {
      const Words words = Tokenize(std::string_view(lines->front()));
      if (words.size() >= 2)
        if (auto value = ToDouble(words[1])) radius = *value;
    }
  } else if ((ContainsNoCase(probeR, "AVERAGE") || StartsWithNoCase(probeR, "TIP")) &&
             probeR.size() >= 5 && !job.testMode) {
    radius = HostTipRadius(job, probeR);
  } else {
    DebugLog(
        "writeReportHeader: Set tip radius to last sucessfull tip radius (or zero if never) as a "
        "default.",
        5);
    radius = ToDouble(lastRadius).value_or(0.0);
  }

  // A negative radius asks the operator, with the last radius as the preset. Only a radius that
  // was not negative is stored back, with five decimals.
  if (radius < 0) {
    auto answer = Ctx().platform.op->Input(
        Translate("Error acquiring tip radius information.  Enter a tip radius in blade program "
                  "UNITS to use for compensation."),
        Translate("Tip Radius Error!"), lastRadius);
    // Cancel, empty or not a number: no compensation.
    radius = answer ? ToDouble(Trim(*answer)).value_or(0.0) : 0.0;
  } else if (Ctx().platform.store) {
    Ctx().platform.store->Set("Data", "LastTipRadius", FormatFixed(radius, 5));
  }
  // Laser scan data always get 0, and so does a negative operator entry.
  if (SettingNumber("LaserScanData") == 1 || radius < 0) radius = 0;
  return radius;
}

void writeReportHeader(std::ostream& file, ReportJob& job) {
  const ZoneState& zone = job.State();
  const fs::path partFolder = job.PartFolder();
  std::string nomExt = zone.NomExt;
  const std::string nominalBase = (partFolder / zone.NomName).string();
  // The .mth nominal is used only when USE_MTH is 1, there is no lot plot override, and the file
  // exists in the part folder.
  if (SettingNumber("USE_MTH") == 1 && !job.zones.lotPlotOverride &&
      fs::exists(NativePath(nominalBase + ".mth")))
    nomExt = ".mth";
  file << "FLAVOR " << zone.FlavorFile << kEol;
  file << "PART " << zone.PartNo << kEol;
  file << "DATE " << Now("mm/dd/yy hh:mm:ss") << kEol;
  file << "NOMINAL " << nominalBase << nomExt << kEol;
  file << "TOLERANCE " << (partFolder / zone.TolName).string() << zone.TolExt << kEol;
  // TipRadius may open an operator prompt while the header is being written.
  file << "RADIUS " << FormatFixed(TipRadius(job), 5) << kEol;
  writeStats(file, job);
}

void writeStats(std::ostream& file, const ReportJob& job) {
  const ZoneState& zone = job.State();
  const InspOptionsModel& o = job.options;
  const Control& fourth = o.cmbStat[4];
  const std::string fourthName = FieldName(fourth, o.lblStat[4]);
  // The serial field always comes first.
  Text(file, FieldName(job.Serial(), o.framKey), job.Serial().text);

  if (!Trim(zone.Operation).empty())
    file << "TEXT OPERATION=" << Underscore(zone.Operation) << kEol;
  // A fourth statistics field named CMM travels right after the operation and only there.
  const bool cmmField = Trim(fourthName) == "CMM" && !Trim(fourth.text).empty();
  if (cmmField) Text(file, fourthName, fourth.text);

  if (o.chkLotPlot.checked) {
    file << "TEXT LOTID=" << Underscore(o.txtLotNo.text) << kEol;
    file << "TEXT LOTSEQ=" << o.txtLot1.text << kEol;
    file << "TEXT LOTTOTAL=" << o.txtLotSize.text << kEol;
    file << "TEXT LOTSIZE=" << o.txtLot2.text << kEol;
  }

  // The computer name is sent as CMM only when no CMM statistics field was sent.
  if (SettingNumber("SendCMMasSTAT") == 1 && !cmmField)
    file << "TEXT CMM=" << ComputerNameOf() << kEol;
  file << "TEXT PARTCOUNT=" << Underscore(job.Options().txtPcnt.text) << kEol;

  // MBRNO is sent only when MBR is 1 and <part>.mbr exists in the part folder.
  if (SettingNumber("MBR") == 1 &&
      fs::exists(NativePath((fs::path(job.PartFolder()) / (zone.PartNo + ".mbr")).string())))
    file << "TEXT MBRNO=" << ListWhole(job.CurrentBladeNo) << kEol;

  for (size_t k = 1; k <= kStatFields; ++k) {
    // Empty fields are skipped, and field 4 is skipped when it already went out as CMM.
    if (Trim(o.cmbStat[k].text).empty() || (k == 4 && cmmField)) continue;
    Text(file, FieldName(o.cmbStat[k], o.lblStat[k]), o.cmbStat[k].text);
  }
}

void writeInspectionOptions(std::ostream& file, const ReportJob& job) {
  const ZoneState& zone = job.State();
  const InspZoneOptions& fields = job.Options();

  const std::string matrix = UCase(Trim(Setting("Matrix_Report")));
  bool follow = false;
  if (matrix == "OUT" || matrix == "ACT" || matrix == "DEV" || matrix == "NOM") {
    file << "REPORT " << matrix << kEol;
  } else if (matrix == "FOLLOW") {
    follow = true;
  } else if (matrix.empty()) {
    DebugLog("Matrix_Report was not specified, OK.", 5);
  } else {
    DebugLog(Translate("A non-critical error occurred where the 'Matrix_Report' option was not "
                       "understood in the initialization file.  Continuing with defaults.  "
                       "Please contact System Administrator") +
                 ".",
             0, true, kWarn);
    // An unknown value behaves like FOLLOW after the warning.
    follow = true;
  }
  // With FOLLOW, REPORT OUT is written only for the out-of-tolerance print choice.
  if (follow && fields.print == PrintChoice::optPrintOOT) file << "REPORT OUT" << kEol;

  // Only catalogue codes are sent, so the count always matches the lines that follow it.
  const CalcTable& table = job.zones.calcTable;
  std::vector<std::string> codes;
  long long n = 0;
  for (const auto& code : job.options.TickedCodes(job.Zone())) {
    // Skips empty codes, the platform code and codes whose table row is 0.
    if (code.empty() || code == table.PlatformCode() || table.Row(code) == 0) continue;
    codes.push_back(code);
    // Ticking STACKX and CCMIN gives n = (1 + 1) + (1 + 3) = 6.
    n += 1 + static_cast<long long>(CompanionsOf(code).size());
  }
  const size_t flavorCodes = zone.FlavorCalcs ? zone.FlavorCalcs->size() : 0;
  DebugLog("writeInspectionOptions: Count:" + std::to_string(n) +
               " gcalcs:" + std::to_string(flavorCodes),
           9);
  const bool reorder = NumberOr(GetIniVal("Data", "CalcReorder", "0"), 0) == 1;
  const bool skip = NumberOr(GetIniVal("Data", "SKIP_OVERRIDE_CALCS", "1"), 1) != 0;
  // CalcReorder forces the override. Otherwise SKIP_OVERRIDE_CALCS must be 0 and the count must
  // differ from the flavor's, which by default never happens.
  if (reorder || (!skip && n >= 1 && n != static_cast<long long>(flavorCodes))) {
    file << "OVERRIDE CALCS " << ListWhole(n) << kEol;
    // Codes are written in table row order, not in ticking order, each followed by its companions.
    for (int row = 1; row <= kCalcRows; ++row)
      for (const auto& code : codes) {
        if (code != table.Code(row)) continue;
        file << code << kEol;
        for (const char* companion : CompanionsOf(code)) file << companion << kEol;
      }
  }

  // Matrix_Mode = 1 turns auto printing off whatever the zone's print choice.
  if (SettingNumber("Matrix_Mode") == 1 || fields.print == PrintChoice::optPrintOff ||
      fields.print == PrintChoice::None)
    file << "AUTOPRINT OFF" << kEol;
  else if (fields.print == PrintChoice::optPrintOOT)
    file << "AUTOPRINT OUT" << kEol;
  else
    file << "AUTOPRINT ON" << kEol;
  file << (fields.chkSaveDP.checked ? "SAVEDP ON" : "SAVEDP OFF") << kEol;
}

// Pairs collections 2s-1 and 2s into section s. Each section's count line gives the total, and
// with trim also each half's count. Sections beyond the labels get a blank label.
void writeSections(std::ostream& file, const SectionSet& data,
                   const std::vector<std::string>& labels, bool trim, Progress& progress) {
  const long count = data.Count();
  const long sections = SectionsOf(count);
  const long named = static_cast<long>(labels.size());
  file << "NUM_SECT " << ListWhole(sections) << kEol;
  static const ijk kNone;
  std::string block;
  double scale = 1;
  for (long s = 1; s <= sections; ++s) {
    const ijk& first = data.Item(2 * s - 1);
    // An odd collection left over is a section of one half.
    const ijk& second = 2 * s <= count ? data.Item(2 * s) : kNone;
    const std::string label = s <= named ? labels[static_cast<size_t>(s - 1)] : "";
    block.clear();
    // Reserves about 80 characters per point, so a block is written with one stream call.
    block.reserve(static_cast<size_t>(first.Count() + second.Count()) * 80 + 64);
    block += "SECTION " + label + " " + ListWhole(first.Count() + second.Count());
    if (trim) block += " " + ListWhole(first.Count()) + " " + ListWhole(second.Count());
    block += kEol;
    for (const ijk* half : {&first, &second})
      for (const points& p : *half) {
        AppendPointLine(block, p, "", false, scale);
        block += kEol;
      }
    file.write(block.data(), static_cast<std::streamsize>(block.size()));
    // Progress runs from 50 to 100: section 1 of 4 sets 50 + 50 * 1 / 4 = 62 in integer
    // arithmetic.
    progress.SetValue(50 + static_cast<int>(50 * s / sections));
    DebugLog("writeData: Progress Value", 10);
  }
}

bool writeData(std::ostream& file, ReportJob& job, bool trim) {
  MemoryProgress noWindow;
  Progress& progress = job.progress ? *job.progress : noWindow;
  const ZoneState& zone = job.State();
  progress.Step(Translate("Transferring Report Data"));
  progress.Show();

  std::vector<std::string> labels;
  // Labels come from the selected sections only, up to kMaxSections.
  for (int s = 1; s <= zone.SectionCount && s <= kMaxSections; ++s)
    if (zone.SectionSelected[static_cast<size_t>(s)])
      labels.push_back(zone.SectionName[static_cast<size_t>(s)]);
  const long selected = static_cast<long>(labels.size());

  const bool laser = SettingNumber("LaserScanData") == 1;
  const std::string bladeRtf = job.BladeRtf();
  RichText* richText = job.richText ? job.richText : Ctx().platform.richText;
  // Two collections are expected per selected section.
  long expected = 2 * selected;
  std::optional<SectionSet> data;
  if (laser)
    data = readDataLaser(*richText, bladeRtf, expected, progress);
  else
    data = readData(*richText, bladeRtf, expected, progress);
  // No data ends the job with false, after the progress is closed.
  if (!data || data->Count() == 0) {
    DebugLog("writeData: readData reported zero sections.", 0);
    progress.Close();
    return false;
  }

  const long sections = SectionsOf(data->Count());
  // A count mismatch is only warned about; writing continues with what was read.
  if (sections != selected) {
    const std::string source =
        laser ? (fs::path(job.folders.programFolder) / "SectionX.xyz").string() : bladeRtf;
    DebugLog(Translate("Read") + " " + std::to_string(sections) + " " + Translate("sections in") +
                 " " + source + " " + Translate("when") + " " + std::to_string(selected) + " " +
                 Translate("sections were specified.  Analysis will attempt to continue") + ".",
             0, true, kWarn);
  }

  writeSections(file, *data, labels, trim, progress);

  progress.Close();
  // blade.rtf is deleted after a successful write, except in test mode.
  if (!job.testMode) DeleteFileIfExists(bladeRtf);

  // lotProgress runs only after the data were written.
  if (job.lotProgress) job.lotProgress();
  return true;
}

void WriteHeaderFile(const ReportJob& job) {
  std::ostringstream text;
  // The side header holds PART, DATE and the same TEXT lines as the report.
  text << "PART " << job.State().PartNo << kEol;
  text << "DATE " << Now("mm/dd/yy hh:mm:ss") << kEol;
  writeStats(text, job);
  WriteOrLog(fs::path(job.folders.programFolder) / "Header.txt", text.str());
}

void WriteFixtureFile(const ReportJob& job) {
  // Only FixtureON = 1 writes the file. Zone 2 gives "FIXTURE_LOCATION 2 " in ListWhole's format.
  if (NumberOr(GetIniVal("Data", "FixtureON", "0"), 0) != 1) return;
  WriteOrLog(fs::path(job.folders.programFolder) / "fixture.txt",
             "FIXTURE_LOCATION" + ListWhole(job.Zone()) + kEol);
}

}  // namespace zantrel
