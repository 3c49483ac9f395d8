/*
 * Tests how PrintMod shows files in a viewer, prints them, or hands them to the system. What it
 * does depends on settings in zantrel.ini, written into the TestPlatform folder before PrintMod's
 * first call. RecordingViewer captures each show along with its caption, content, font and status
 * lines. The platform records print jobs in t.printing, shell verbs in t.shell, operator boxes in
 * t.op and log lines behind LogHas. Every test gets a fresh platform, viewer and PrintMod bound to
 * that viewer. Tests that need a different font or printer setup build their own trio, so the
 * fixture's state stays untouched.
 */
#include "reports/PrintShow.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "reports/testing/RecordingViewer.h"

namespace zantrel {
namespace {

class PrintShowTest : public ::testing::Test {
 protected:
  void Settings(const std::string& lines) { t.Write("zantrel.ini", lines); }
  std::string Report(const std::string& name, const std::string& lines = "A123\nLINE 2") {
    return t.Write(name, lines).string();
  }

  TestPlatform t;
  RecordingViewer viewer;
  PrintMod print{viewer};
};

// One row per mode. settings is the ini text, type selects the "<type>_Mode" key, defaultMode is
// used when the key is empty, autoPrintOff is the answer the auto-print hook gives, and shows and
// prints are the expected counts.
struct ModeCase {
  std::string name;
  std::string settings;
  std::string type;
  std::string defaultMode;
  bool autoPrintOff;
  int shows;
  int prints;
};

class ModeTable : public PrintShowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTable, ShowsAndPrintsAsTheModeSays) {
  const ModeCase& c = GetParam();
  Settings(c.settings);
  const std::string file = Report("A123_CMM2_240303140509." + c.type);
  // The hook receives the zone passed to PrintShow, which is 2 here.
  print.autoPrintOff = [&c](int zone) {
    EXPECT_EQ(zone, 2);
    return c.autoPrintOff;
  };
  // Shown first, printed after the operator closed the viewer.
  viewer.whileShown = [this](ViewerCommands&) { EXPECT_TRUE(t.printing.jobs.empty()); };
  print.PrintShow(c.type, file, c.defaultMode, 2);
  EXPECT_EQ(static_cast<int>(viewer.shown.size()), c.shows);
  EXPECT_EQ(static_cast<int>(t.printing.jobs.size()), c.prints);
  if (c.shows) {
    EXPECT_EQ(viewer.shown[0].caption, file);
    EXPECT_EQ(viewer.shown[0].content, "A123\r\nLINE 2\r\n");
  }
  if (c.prints) {
    EXPECT_EQ(t.printing.jobs[0].file, file);
    EXPECT_EQ(t.printing.jobs[0].left, 360);
    EXPECT_EQ(t.printing.jobs[0].bottom, 360);
    EXPECT_TRUE(t.printing.jobs[0].toPrinter);
  }
  EXPECT_TRUE(t.op.Messages().empty());
}

// The type picks the key: "Results" reads Results_Mode. Values are read without regard to case,
// and text after "!" is ignored. An empty value falls back to defaultMode, and does nothing when
// that is empty too. PRINT on Results obeys autoPrintOff, while PRINT on CMB prints anyway. An
// unknown value such as LATER neither shows nor prints.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    ::testing::Values(
        ModeCase{"TxtBoth", "TXT_Mode = BOTH", "txt", "", false, 1, 1},
        ModeCase{"TxtShowWithComment", "TXT_Mode = SHOW ! SHOW/PRINT/BOTH/NONE", "txt", "", false,
                 1, 0},
        ModeCase{"ResultsPrintAutoOff", "Results_Mode = PRINT", "Results", "SHOW", true, 0, 0},
        ModeCase{"ResultsPrintAutoOn", "Results_Mode = PRINT", "Results", "SHOW", false, 0, 1},
        ModeCase{"ResultsEmptyTakesTheDefault", "", "Results", "SHOW", false, 1, 0},
        ModeCase{"CmmEmptyWithoutDefault", "CMM_Mode =", "CMM", "", false, 0, 0},
        ModeCase{"CmmNone", "CMM_Mode = NONE", "CMM", "SHOW", false, 0, 0},
        ModeCase{"CmbPrintIgnoresAutoOff", "CMB_Mode = print", "CMB", "", true, 0, 1},
        ModeCase{"UnknownMode", "TXT_Mode = LATER", "txt", "", false, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Even with mode NONE, a missing file raises the operator box, and nothing is shown.
TEST_F(PrintShowTest, AMissingFileIsReportedWhateverTheMode) {
  Settings("CMM_Mode = NONE");
  print.PrintShow("CMM", t.File("gone.cmm").string(), "", 1);
  ASSERT_EQ(t.op.Messages().size(), 1u);
  EXPECT_EQ(t.op.Messages()[0],
            "Error: CMM file was not generated.  Please contact System Administrator.");
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(t.LogHas("PrintShow: Start: File is: "));
}

// Under PRINT, a PDF goes to the shell's Open verb and to neither the printer nor the viewer.
TEST_F(PrintShowTest, APdfIsOpenedNativelyNotPrinted) {
  const std::string pdf = Report("drawing.pdf", "%PDF-1.4");
  print.ShowFile(pdf, "PRINT");
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].verb, "Open");
  EXPECT_EQ(t.shell.calls[0].file, pdf);
  EXPECT_TRUE(t.printing.jobs.empty());
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(t.LogHas("ShowFile: Attempting show in native software"));
}

TEST_F(PrintShowTest, TheViewerFontFollowsTheSettingsWithinTheirRange) {
  // Of these sizes only 10 is kept; 6, 18 and an empty value all fall back to kViewerFontSize. The
  // printer's job gets the same size as the viewer. Each case builds its own platform so its
  // settings stay separate.
  const std::vector<std::pair<std::string, int>> sizes = {
      {"6", kViewerFontSize}, {"10", 10}, {"18", kViewerFontSize}, {"", kViewerFontSize}};
  for (const auto& [size, expected] : sizes) {
    TestPlatform platform;
    platform.Write("zantrel.ini", "TextShowFont = Liberation Mono\nTextShowSize = " + size);
    RecordingViewer shown;
    PrintMod mod(shown);
    const std::string file = platform.Write("a.txt", "x").string();
    mod.ShowFile(file, "SHOW");
    // PRINT adds a job but no show, so the viewer still holds one entry.
    mod.ShowFile(file, "PRINT");
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].fontSize, expected) << size;
    EXPECT_EQ(shown.shown[0].fontName, "Liberation Mono");
    ASSERT_EQ(platform.printing.jobs.size(), 1u);
    EXPECT_EQ(platform.printing.jobs[0].fontSize, expected) << size;
    EXPECT_EQ(platform.printing.jobs[0].fontName, "Liberation Mono");
  }
  // Without settings: the viewer's own Courier New.
  print.ShowFile(Report("b.txt"), "SHOW");
  EXPECT_EQ(viewer.shown[0].fontName, "Courier New");
}

TEST_F(PrintShowTest, ASecondShowWaitsForTheViewerOpenedElsewhere) {
  // The viewer answers busy three times, so the show goes ahead on the fourth check, after
  // sleeping on the clock between checks.
  viewer.busyChecks = 3;
  print.ShowFile(Report("a.cmm"), "SHOW");
  EXPECT_EQ(viewer.visibleChecks, 4);
  EXPECT_EQ(viewer.shown.size(), 1u);
  EXPECT_GT(t.clock.Slept().count(), 0);
}

TEST_F(PrintShowTest, LoadingFollowsTheExtension) {
  const std::string rtf = Report("host.rtf", "{\\rtf1\\ansi {\\b A123}\\par}");
  print.ShowFile(rtf, "SHOW");
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_TRUE(viewer.shown[0].rich);
  // A rich-text file that is not rich text keeps the previous contents, under the new caption.
  const std::string broken = Report("broken.rtf", "plain words");
  // The unknown action "what" falls back to showing and is logged. The file is not rich text, so
  // the viewer keeps its previous content.
  print.ShowFile(broken, "what");
  ASSERT_EQ(viewer.shown.size(), 2u);
  EXPECT_EQ(viewer.shown[1].caption, broken);
  EXPECT_TRUE(viewer.shown[1].rich);
  EXPECT_EQ(viewer.shown[1].content, viewer.shown[0].content);
  EXPECT_TRUE(t.LogHas("Action not understood, showing file by default."));
  // Text types load as plain text.
  print.ShowFile(Report("probe.Results", "R1"), "SHOW");
  EXPECT_FALSE(viewer.shown[2].rich);
  EXPECT_EQ(viewer.shown[2].content, "R1\r\n");
  // An empty name does nothing.
  print.ShowFile("  ", "SHOW");
  EXPECT_EQ(viewer.shown.size(), 3u);
}

TEST_F(PrintShowTest, TheViewersButtonsPrintAndClose) {
  // Clicking Print inside the viewer prints once, and the close is logged as well.
  viewer.whileShown = [](ViewerCommands& commands) { commands.cmdPrint_Click(); };
  print.ShowFile(Report("a.cmb"), "SHOW");
  EXPECT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_TRUE(t.LogHas("frmShow: cmdPrint was clicked."));
  EXPECT_TRUE(t.LogHas("frmShow: cmdClose was clicked."));
}

TEST_F(PrintShowTest, WithoutAPrinterNothingIsPrinted) {
  // With no printer installed, a PRINT raises one box and makes no job.
  t.printing.printers.clear();
  print.ShowFile(Report("a.cmm"), "PRINT");
  EXPECT_TRUE(t.printing.jobs.empty());
  ASSERT_EQ(t.op.Messages().size(), 1u);
  EXPECT_EQ(t.op.Messages()[0],
            "A printer has not been installed on this system, print cancelled.");
}

TEST_F(PrintShowTest, APrintErrorIsReported) {
  // The operator gets a general message, while the printer's own text goes only to the log.
  t.printing.failWith = "The printer is jammed.";
  print.ShowFile(Report("a.cmm"), "PRINT");
  ASSERT_EQ(t.op.Messages().size(), 1u);
  EXPECT_EQ(t.op.Messages()[0],
            "An error occurred while trying to print.  Please contact System Administrator.");
  EXPECT_TRUE(t.LogHas("PrintRTF: The printer is jammed."));
}

TEST_F(PrintShowTest, ThePdfPrinterGetsEveryJobNamedByFileAndTime) {
  // The space in "pdf out" must survive. The PDF file is named after the file plus the clock's
  // stamp, and the folder is created when it is missing.
  const std::string folder = (t.Folder() / "pdf out").string();
  Settings("PDFFolder = " + folder);
  const std::string file = Report("A123_CMM2.cmm");
  print.ShowFile(file, "PRINT");
  print.ShowFile(file, "PRINT");
  ASSERT_EQ(t.printing.jobs.size(), 2u);
  EXPECT_TRUE(t.printing.jobs[0].toPrinter);
  // The test clock stands at 2026-03-04 05:06:07.
  EXPECT_EQ(t.printing.jobs[0].pdfPath, folder + "/A123_CMM2.cmm_260304050607.pdf");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(PrintShowTest, ASecondJobInTheSameSecondGetsItsOwnPdf) {
  const std::string folder = (t.Folder() / "pdf").string();
  Settings("PDFFolder = " + folder + "\nPDFOnly = ON");
  std::filesystem::create_directories(folder);
  // This name is already taken, so the job's PDF gets the suffix "_2" instead of overwriting it.
  t.Write("pdf/a.cmm_260304050607.pdf", "taken");
  print.ShowFile(Report("a.cmm"), "PRINT");
  ASSERT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_EQ(t.printing.jobs[0].pdfPath, folder + "/a.cmm_260304050607_2.pdf");
}

TEST_F(PrintShowTest, PdfOnlyNeedsNoPrinter) {
  t.printing.printers.clear();
  Settings("PDFFolder = " + (t.Folder() / "pdf").string() + "\nPDFOnly = ON");
  print.ShowFile(Report("a.cmm"), "PRINT");
  ASSERT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_FALSE(t.printing.jobs[0].toPrinter);
  EXPECT_TRUE(t.op.Messages().empty());
}

TEST_F(PrintShowTest, WithoutAPrinterThePdfCopyIsStillMade) {
  // Without PDFOnly, the missing printer still raises its box, yet a PDF-only job is made.
  t.printing.printers.clear();
  Settings("PDFFolder = " + (t.Folder() / "pdf").string());
  print.ShowFile(Report("a.cmm"), "PRINT");
  EXPECT_EQ(t.op.Messages().size(), 1u);
  ASSERT_EQ(t.printing.jobs.size(), 1u);
  EXPECT_FALSE(t.printing.jobs[0].toPrinter);
  EXPECT_FALSE(t.printing.jobs[0].pdfPath.empty());
}

TEST_F(PrintShowTest, OldStylePrintingHandsTheFileToTheSystem) {
  // Old-style printing gives the file to the shell's Print verb and makes no print job of its own.
  Settings("PrintOldStyle = ON");
  const std::string file = Report("a.cmm");
  print.ShowFile(file, "PRINT");
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].verb, "Print");
  EXPECT_EQ(t.shell.calls[0].file, file);
  EXPECT_TRUE(t.printing.jobs.empty());
  EXPECT_TRUE(t.LogHas("PrintText: Printed " + file + "."));

  // No printer: nothing goes to the system.
  t.printing.printers.clear();
  print.ShowFile(file, "PRINT");
  EXPECT_EQ(t.shell.calls.size(), 1u);
}

// Print tells where the file went, in the viewer's status line and the main window's, never in a
// box; a failed print tells nothing of the kind.
TEST_F(PrintShowTest, PrintSaysWhereItPrinted) {
  const std::string pdf = (t.Folder() / "pdf").string();
  struct Case {
    std::string settings;
    bool printer;
    bool oldStyle;
    std::string status;  // empty: nothing printed
  };
  // Each case gives the settings, whether a printer exists, whether old-style printing is on, and
  // the status expected. The last case has no printer and no PDF folder, so nothing prints and a
  // box appears instead.
  const std::vector<Case> cases = {
      {"", true, false, "Printed A123.cmb on printer Shop Printer"},
      {"PDFFolder = " + pdf, true, false,
       "Printed A123.cmb on printer Shop Printer, as PDF file " + pdf +
           "/A123.cmb_260304050607.pdf"},
      {"PDFFolder = " + pdf + "\nPDFOnly = ON", false, false,
       "Printed A123.cmb as PDF file " + pdf + "/A123.cmb_260304050607.pdf"},
      {"PrintOldStyle = ON", true, true, "Printed A123.cmb on printer Shop Printer"},
      {"", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Cleared on each round, so the PDF name never picks up the "_2" suffix from an earlier case.
    std::filesystem::remove_all(pdf);
    Settings(c.settings);
    t.printing.printers =
        c.printer ? std::vector<std::string>{"Shop Printer"} : std::vector<std::string>{};
    RecordingViewer window;
    PrintMod printing{window};
    std::vector<std::string> mainWindow;
    printing.printed = [&](const std::string& text) { mainWindow.push_back(text); };
    window.whileShown = [](ViewerCommands& commands) { commands.cmdPrint_Click(); };
    // Boxes are counted before the show so the check below sees only this case's boxes.
    const size_t boxes = t.op.Messages().size();
    printing.ShowFile(Report("A123.cmb"), "SHOW");
    const std::vector<std::string> expected =
        c.status.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.status};
    EXPECT_EQ(window.statuses, expected);
    EXPECT_EQ(mainWindow, expected);
    // The only box is the one for a missing printer.
    EXPECT_EQ(t.op.Messages().size() - boxes, c.printer || !c.status.empty() ? 0u : 1u);
  }
  // A jammed printer puts no "Printed" line into the fixture viewer's statuses.
  t.printing.printers = {"Shop Printer"};
  t.printing.failWith = "The printer is jammed.";
  Settings("");
  print.ShowFile(Report("a.cmm"), "PRINT");
  EXPECT_TRUE(viewer.statuses.empty());
}

}  // namespace
}  // namespace zantrel
