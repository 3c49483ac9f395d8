/*
 * Decides, per report type, whether a generated file is shown in the viewer, printed, or both, and
 * carries out the printing. PrintShow reads the type's mode and calls ShowFile. ShowFile waits for
 * the viewer to be free and loads RTF or known text files into the shared contents_; other files
 * go to the shell. It then either prints or shows the viewer modally. Print picks PrintRTF, which
 * sends a PrintJob built from contents_ to the printer and/or a PDF, or PrintText, which hands the
 * file to the shell's print operation and writes the PDF from contents_. contents_ keeps the last
 * file that loaded, so a failed load leaves the earlier bytes in place.
 */
#include "reports/PrintShow.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Printing.h"
#include "platform/rtf/RtfRichText.h"

namespace zantrel {

namespace {

namespace fs = std::filesystem;

// Window states of the shell start.
constexpr int kDefaultWindow = 10;

// This variant trims the value, so " 1 " in the settings file compares equal to "1".
std::string Setting(std::string_view key) {
  return Trim(ReadIniKey(Ctx().SettingsFile(), key));
}

// TextShowFont and TextShowSize over the given font; a size counts only above 6 and below 18.
void FontFromSettings(std::string& name, int& size) {
  const std::string font = Setting("TextShowFont");
  if (!font.empty()) name = font;
  const std::string text = Setting("TextShowSize");
  char* end = nullptr;
  // strtod must consume the whole text: "10pt" stops at 'p' and is ignored, and "9.6" rounds to
  // 10. The bounds are exclusive, so 6 and 18 are ignored. Empty text leaves end on its
  // terminator, so the empty check is what rejects it.
  const double value = std::strtod(text.c_str(), &end);
  if (!text.empty() && *end == '\0' && value > 6 && value < 18)
    size = static_cast<int>(std::lround(value));
}

// Callers treat an empty optional as "could not be loaded" and leave contents_ unchanged.
std::optional<std::string> ReadBytes(const std::string& file) {
  return ReadAll(NativePath(file));
}

}  // namespace

// pdfOnly is reset first, so callers see false whenever no PDF folder is configured. PDFOnly is
// only consulted when PDFFolder is set.
std::string PdfPrinterPath(const std::string& printedFile, bool& pdfOnly) {
  pdfOnly = false;
  const std::string setting = Setting("PDFFolder");
  if (setting.empty()) return "";
  pdfOnly = Setting("PDFOnly") == "1";
  const fs::path folder = NativePath(Ctx().platform.drives->Map(setting));
  std::error_code ec;
  // Errors go to ec instead of throwing; the path is still built and returned.
  fs::create_directories(folder, ec);
  // Named after the printed file and the time; a second job in the same second gets a number.
  const std::string stem = NativePath(printedFile).filename().string() + "_" +
                           FormatTime(Ctx().platform.clock->Now(), "yymmddhhmmss");
  fs::path pdf = folder / (stem + ".pdf");
  // If "<stem>.pdf" and "<stem>_2.pdf" exist, the loop tries _2 and then _3 and returns
  // "<stem>_3.pdf". An exists error also ends the loop.
  for (int n = 2; fs::exists(pdf, ec); ++n)
    pdf = folder / (stem + "_" + std::to_string(n) + ".pdf");
  return pdf.string();
}

std::optional<PrintTarget> PrintTargetFor(const std::string& printedFile) {
  bool pdfOnly = false;
  PrintTarget target;
  target.pdfPath = PdfPrinterPath(printedFile, pdfOnly);
  target.toPrinter = !pdfOnly;
  // The default printer is only required when paper output is wanted; a PDF-only job never needs
  // it.
  if (target.toPrinter && Ctx().platform.printing->DefaultPrinter().empty()) {
    DebugLog(Translate("A printer has not been installed on this system, print cancelled."), 0,
             true);
    // The shop's PDF copy is still made: nothing printed is lost.
    if (target.pdfPath.empty()) return std::nullopt;
    target.toPrinter = false;
  }
  return target;
}

void PrintMod::PrintShow(const std::string& type, const std::string& file,
                         const std::string& defaultMode, int zone) {
  DebugLog("PrintShow: Start: File is: " + file + " type is: " + type +
               " Zone is: " + std::to_string(zone),
           7);
  // A missing file is reported and nothing is shown or printed.
  if (!FileExists(file, true)) {
    DebugLog(Translate("Error:") + " " + type + " " +
                 Translate("file was not generated.  Please contact System Administrator") + ".",
             0, true);
    return;
  }
  // The mode key is built from the type, so type "Results" reads Results_Mode. After upper-casing,
  // "both" works, and any value other than SHOW, PRINT or BOTH does nothing.
  std::string mode = Setting(type + "_Mode");
  if (mode.empty() && !defaultMode.empty()) mode = defaultMode;
  mode = UCase(mode);
  if (mode == "SHOW" || mode == "BOTH") {
    ShowFile(file, "SHOW");
    DebugLog("Showed " + file + ".", 5);
  }
  if (mode == "PRINT" || mode == "BOTH") {
    // Applies only to the Results type, compared case-insensitively, and only when the callback is
    // set. With BOTH, the file has already been shown before this return.
    if (UCase(type) == "RESULTS" && autoPrintOff && autoPrintOff(zone)) {
      DebugLog("PrintShow: Auto printing is off for zone " + std::to_string(zone) + ", " + file +
                   " not printed.",
               5);
      return;
    }
    ShowFile(file, "PRINT");
  }
}

// Runs once, so contents_ takes the settings font only the first time. FillJob re-reads the
// settings for every print.
void PrintMod::Load() {
  if (loaded_) return;
  loaded_ = true;
  FontFromSettings(contents_.fontName, contents_.fontSize);
}

void PrintMod::ShowFile(std::string file, const std::string& action) {
  DebugLog("ShowFile: Start", 9);
  file = Trim(file);
  // Blocks while the viewer is visible, because contents_, which it displays, is about to be
  // replaced.
  Ctx().platform.clock->WaitWhile([this] { return viewer_.IsVisible(); }, Clock::Ms(-1),
                                  Clock::Ms(100));
  // An empty name returns only after the wait and loads nothing.
  if (file.empty()) return;
  Load();
  const std::string type = UCase(Extension(file));
  DebugLog("ShowFile: File is: " + file + " and FType is: " + type, 0);
  // The caption is set before loading, so after a failed load it names the new file while content
  // still holds the old bytes.
  contents_.caption = file;
  if (type == "RTF") {
    auto bytes = ReadBytes(file);
    // Bytes that do not pass IsRtf are rejected, and the previous contents stay.
    if (bytes && IsRtf(*bytes)) {
      contents_.content = std::move(*bytes);
      contents_.rich = true;
    } else {
      DebugLog("ShowFile: " + file + " could not be loaded as rich text.", 3);
    }
  } else if (type == "TXT" || type == "CMM" || type == "RESULTS" || type == "CMB") {
    DebugLog("ShowFile: Loading text.", 9);
    if (auto bytes = ReadBytes(file)) {
      contents_.content = std::move(*bytes);
      contents_.rich = false;
      DebugLog("ShowFile: Loaded text.", 9);
    } else {
      DebugLog("ShowFile: " + file + " could not be loaded.", 3);
    }
  } else {
    // Other extensions are opened by the shell and return here, so the action, even PRINT, is
    // never applied by this code.
    DebugLog("ShowFile: Attempting show in native software", 0);
    ShellOpen("Open", file, "", "", kDefaultWindow);
    return;
  }

  // Any action other than PRINT, including an unknown one, ends in showing.
  const std::string what = UCase(action);
  if (what == "PRINT") {
    DebugLog("ShowFile: Printing " + file, 0);
    Print();
    return;
  }
  if (what == "SHOW")
    DebugLog("ShowFile: Showing " + file, 0);
  else
    DebugLog("Action not understood, showing file by default.", 0);
  // Blocks until the operator closes the viewer; its Print button comes back through
  // cmdPrint_Click.
  viewer_.ShowModal(contents_, *this);
}

void PrintMod::Print() {
  // Only the exact value "1", after trimming, selects the shell print; anything else prints
  // through PrintRTF with quarter-inch margins.
  if (Setting("PrintOldStyle") == "1")
    PrintText();
  else
    PrintRTF(kPrintMarginTwips, kPrintMarginTwips, kPrintMarginTwips, kPrintMarginTwips);
}

void PrintMod::FillJob(PrintJob& job) const {
  job.file = contents_.caption;
  job.content = contents_.content;
  job.rich = contents_.rich;
  job.fontName = contents_.fontName;
  job.fontSize = contents_.fontSize;
  // The settings font overrides the viewer's font; a size rejected by FontFromSettings keeps the
  // viewer's size.
  FontFromSettings(job.fontName, job.fontSize);
}

void PrintMod::PrintRTF(int left, int top, int right, int bottom) {
  Printing& printing = *Ctx().platform.printing;
  const std::optional<PrintTarget> target = PrintTargetFor(contents_.caption);
  // No target means the operator has already been told, so nothing is sent.
  if (!target) return;
  PrintJob job;
  job.pdfPath = target->pdfPath;
  job.toPrinter = target->toPrinter;
  DebugLog("PrintRTF: Printing space", 9);
  FillJob(job);
  job.left = left;
  job.top = top;
  job.right = right;
  job.bottom = bottom;
  const PrintResult result = printing.Print(job);
  if (!result.ok) {
    DebugLog("PrintRTF: " + result.error, 0);
    DebugLog("An error occurred while trying to print.  Please contact System Administrator.", 0,
             true);
    return;
  }
  DebugLog("PrintRTF: Printed " + std::to_string(result.pages) + " page(s) of " + job.file +
               (job.toPrinter ? " on " + printing.DefaultPrinter() : std::string()) + ".",
           5);
  // Logged only when the printer shrank the text by more than 0.05 points: a job at 10 printed at
  // 8.5 logs "8.5 points", while 9.97 is not logged.
  if (result.fontSize > 0 && job.fontSize > 0 && result.fontSize < job.fontSize - 0.05)
    DebugLog("PrintRTF: the widest line fits the page at " + FormatFixed(result.fontSize, 1) +
                 " points.",
             5);
  if (!job.pdfPath.empty()) DebugLog("PrintRTF: PDF copy " + job.pdfPath, 3);
  Printed(job.toPrinter ? printing.DefaultPrinter() : "", job.pdfPath);
}

void PrintMod::Printed(const std::string& printer, const std::string& pdf) {
  std::string where;
  if (!printer.empty()) where = Translate("on printer") + " " + printer;
  // The comma appears only when both parts are present. With neither, the text ends after the file
  // name.
  if (!pdf.empty()) where += (where.empty() ? "" : ", ") + Translate("as PDF file") + " " + pdf;
  const std::string text =
      Translate("Printed") + " " + NativePath(contents_.caption).filename().string() + " " + where;
  viewer_.ShowStatus(text);
  if (printed) printed(text);
}

void PrintMod::PrintText() {
  const std::string file = contents_.caption;
  bool pdfOnly = false;
  std::string pdf = PdfPrinterPath(file, pdfOnly);
  // Paper here needs only some installed printer, not a default one, unlike PrintTargetFor.
  const bool toPrinter = !pdfOnly && !Ctx().platform.printing->Printers().empty();
  if (toPrinter) ShellOpen("Print", file, "", "", kDefaultWindow);
  if (!pdf.empty()) {
    // The system's print operation cannot be copied; the PDF printer gets the viewer's contents.
    PrintJob job;
    FillJob(job);
    job.toPrinter = false;
    job.pdfPath = pdf;
    if (const PrintResult result = Ctx().platform.printing->Print(job); !result.ok) {
      DebugLog("PrintText: " + result.error, 0);
      // A failed PDF is dropped, so Printed does not name it.
      pdf.clear();
    }
  }
  DebugLog("PrintText: Printed " + file + ".", 5);
  // Nothing is reported when neither the printer nor the PDF took the file.
  if (toPrinter || !pdf.empty())
    Printed(toPrinter ? Ctx().platform.printing->DefaultPrinter() : "", pdf);
}

void PrintMod::cmdClose_Click() {
  DebugLog("frmShow: cmdClose was clicked.", 0);
}

void PrintMod::cmdPrint_Click() {
  DebugLog("frmShow: cmdPrint was clicked.", 0);
  // Prints whatever contents_ holds at the moment, through the same Print choice as ShowFile.
  Print();
}

}  // namespace zantrel
