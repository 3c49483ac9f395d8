// The operator console.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bladefiles/BladeContext.h"
#include "bladefiles/CustomSections.h"
#include "bladefiles/ui/frmCustSections.h"
#include "console/CheckDirectories.h"
#include "console/ConsoleState.h"
#include "console/MainProbeView.h"
#include "console/SplashView.h"
#include "console/Startup.h"
#include "console/ui/UtilityCommands.h"
#include "console/ui/frmMain.h"
#include "console/ui/frmSplash.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "foundation/ZoneState.h"
#include "geometry/ui/frmProgress.h"
#include "host/Kormet.h"
#include "host/ProbeQualification.h"
#include "host/api/Binding.h"
#include "host/ui/frmSelect.h"
#include "platform/Drives.h"
#include "platform/qt/InstanceLock.h"
#include "platform/qt/ProgramPlatform.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtText.h"
#include "platform/rtf/RtfRichText.h"
#include "reports/AnalysisMonitor.h"
#include "reports/AnalysisProgress.h"
#include "reports/AnalysisQueue.h"
#include "reports/AutoPlot.h"
#include "reports/PlotWindowModel.h"
#include "reports/PrintShow.h"
#include "reports/ReportMenus.h"
#include "reports/Reporting.h"
#include "reports/cmdMeasure.h"
#include "reports/ui/PlotPainter.h"
#include "reports/ui/frmPlot.h"
#include "reports/ui/frmShow.h"
#include "stats/ui/StatisticsWindow.h"
#include "workflow/BarCodeScan.h"
#include "workflow/CheckTimer.h"
#include "workflow/ExitCommand.h"
#include "workflow/InspOpt.h"
#include "workflow/InspOptionsModel.h"
#include "workflow/MainWindowModel.h"
#include "workflow/StatFields.h"
#include "workflow/ZoneCommands.h"
#include "workflow/cmdGo.h"
#include "workflow/ui/frmInspOpt.h"
#include "workflow/ui/frmMBR.h"

using namespace zantrel;

namespace {

// The splash needs the program folder and product name, which the first start-up steps
// settle; it is made when first shown.
class Splash : public SplashView {
 public:
  // Takes the state by reference, so the window made later sees the values start-up has settled by
  // then.
  explicit Splash(const ConsoleState& state) : state_(state) {}
  void ShowSplash() override { Get().ShowSplash(); }
  void Show(const std::string& text) override { Get().Show(text); }
  // Before the first Show or ShowSplash there is no window: it counts as not visible, and hiding
  // or closing does nothing.
  bool IsVisible() const override { return window_ && window_->IsVisible(); }
  void HideSplash() override {
    if (window_) window_->HideSplash();
  }
  void CloseSplash() override {
    if (window_) window_->CloseSplash();
  }

 private:
  frmSplash& Get() {
    if (!window_) {
      const std::string logo =
          GetIniVal("Interface", "Logo", JoinPath(state_.programFolder, "CompanyLogo.bmp"));
      // Needs the drive service; it is used without a check.
      const std::string help = Ctx().platform.drives->Map("C:\\Zantrel\\help\\Zantrel.chm");
      window_ = std::make_unique<frmSplash>(state_.productName, logo, help);
    }
    return *window_;
  }

  const ConsoleState& state_;
  std::unique_ptr<frmSplash> window_;
};

}  // namespace

// Every object lives on the lambda's stack and is destroyed in reverse order, so the later
// objects, which point at the earlier ones, go first.
int main(int argc, char** argv) {
  return RunProgram(argc, argv, "Zantrel", [](ProgramPlatform& program) {
    // The services hold only pointers to these two, which stay alive for the whole run.
    RtfRichText richText;
    QtSound sound;
    program.Services().richText = &richText;
    program.Services().sound = &sound;
    Context context;
    context.platform = program.Services();
    ScopedContext scope(context);
    // Whenever the console waits (for the operator, a box, the host), the log is on disk.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { FlushDebugLog(); });
    // Held while this console runs; the system drops it when the console ends in any way. A
    // second console is told so before it touches the first one's log, files or host.
    InstanceLock instance("zantrel-console");
    // Taken before anything else, so a second console leaves the first one's files alone.
    if (!instance.TryLock()) {
      TellAnotherInstanceRuns();
      return 1;
    }

    // An empty decimal symbol falls back to '.'; otherwise its first character is used, for
    // example ',' for a German locale.
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const QString decimal = QLocale::system().decimalPoint();
    std::string commandLine;
    const QStringList args = QCoreApplication::arguments();
    // The arguments after the program name are joined with single spaces: "zantrel /INI c.ini"
    // gives "/INI c.ini".
    for (int i = 1; i < args.size(); ++i)
      commandLine += (commandLine.empty() ? "" : " ") + args[i].toStdString();

    ConsoleState state;
    Startup startup(state, executable, decimal.isEmpty() ? '.' : decimal[0].toLatin1());
    // The host binding is passed as a function rather than made here.
    Kormet kormet([] { return host::BindKormet(); }, state.interfaceMode, state.settingsFile);
    Zones zones;
    MainWindowModel model;
    ZoneCommands zoneCommands(zones, model, state, &kormet);
    // Start-up loads the single-zone statistics fields before Measure's objects exist.
    zoneCommands.loadStat = [&](Control& list, Control& label, const std::string& definition) {
      BladeContext fields(zones);
      if (!state.bladesFolder.empty()) fields.localBlades = state.bladesFolder;
      loadStat(fields, label, list, definition);
    };
    CheckTimer checkTimer(state.settingsFile);
    AnalysisQueue pending;
    ExitCommand exitCommand(state, pending, &kormet);
    // An unattended run ended by an unanswered question or a failed action leaves no host.
    ScopedShutdown shutdown(program, [&] {
      // The host is killed only when the Exit command has not already run, so Exit's own shutdown
      // is never repeated.
      if (!exitCommand.Exited()) kormet.KillKormet(state.normalRun, nullptr);
    });
    frmMain mainWindow(model, zoneCommands, state, nullptr);
    Splash splash(state);
    // The main window must exist before this is assigned, which is why it is made first.
    exitCommand.unloadWindows = [&] { mainWindow.UnloadAll(); };

    MainProbeView probeView(model);
    QtSelectionWindow selection(&mainWindow);
    // Files the qualification names are opened with the shell, and its end runs the console's Exit
    // command.
    ProbeQualification probe(
        kormet, selection, &probeView,
        [](const std::string& file, const std::string&, const std::string&) {
          ShellOpen("Open", file, "", "");
        },
        [&] { exitCommand.cmdExit_Click(); });
    // Kept outside the click handler so the about window stays open; each click replaces the
    // previous one.
    std::unique_ptr<frmSplash> about;
    MainCommands& commands = mainWindow.commands;
    commands.pBkgnd_Click = [&] { probe.pBkgnd_Click(state.normalRun, nullptr); };
    commands.mnuProbeCal_Click = [&] { probe.mnuProbeCal_Click(state.normalRun, nullptr); };
    commands.Image1_Click = [&] {
      // The about window uses the help file that ShapeWindow chose, unlike the splash's fixed
      // path.
      about = std::make_unique<frmSplash>(
          state.productName,
          GetIniVal("Interface", "Logo", JoinPath(state.programFolder, "CompanyLogo.bmp")),
          model.helpFile, &mainWindow);
      about->EnableButtons(true);
      about->Show(Translate("and") + " Kormet " + state.hostVersion);
      about->ShowSplash();
    };

    // The directory check is left unset here; the wiring report below shows whether it was filled.
    MainWindowLoad load{model, zoneCommands, checkTimer, {}, {}};
    // This copies the handler as it stands now, so pBkgnd_Click must already be set, and later
    // reassignments do not reach the load.
    load.probeClick = commands.pBkgnd_Click;
    UtilityCommands utilities(state, model, zoneCommands, kormet, &mainWindow, program.Unattended(),
                              [&] { exitCommand.cmdExit_Click(); });
    utilities.Wire(commands, load, &splash);
    try {
      startup.Initialise(commandLine, &splash, &kormet);
      mainWindow.SetLanguageTable(&startup.Language());
      startup.InitialiseZones(load);
      // A refused load still goes through Exit, which ends the host and the windows, before
      // returning 0.
      if (!startup.Load(&splash, &kormet, &load)) {
        exitCommand.cmdExit_Click();
        return 0;
      }
    } catch (const FileError& error) {
      // An unwritable program folder: say so instead of dying without a word.
      DebugLog(std::string("Zantrel cannot start: ") + error.what(), 0, true, kErrr);
      return 1;
    }
    // With "/PQ", the probe click during Load can end the console through Exit before the window
    // is shown.
    if (exitCommand.Exited()) return 0;  // "/PQ": the qualification has ended the console
    // Measure and the inspection options window.
    BladeContext blade(zones);
    if (!state.bladesFolder.empty()) blade.localBlades = state.bladesFolder;
    // This is only the start-up value; refreshFolders updates it before each command that uses it.
    blade.configuredBlades = zoneCommands.ConfiguredFolder("blades");
    blade.interfaceMode = state.interfaceMode;
    InspOptionsModel options;
    CustomSections customSections(blade);
    InspOpt inspOpt(options, blade, customSections);
    MeasureCommand measure(model, options, inspOpt, blade);
    std::unique_ptr<frmInspOpt> optionsWindow;
    frmCustSections customWindow(customSections, &mainWindow);
    QtMbrView mbrView(&mainWindow);
    inspOpt.mbrView = &mbrView;
    inspOpt.sectionsView = &customWindow;
    // Lets the options window reset the host's run counter, as start-up does before starting the
    // host.
    inspOpt.resetRunCounter = [&] { kormet.state.runCount = 0; };
    zoneCommands.optionsColumns = &inspOpt;
    measure.ActivateFrame = [&](int zone, bool enabled) {
      zoneCommands.ActivateFrame(zone, enabled);
    };
    measure.LoadOptionsWindow = [&] {
      // Made on first use only and kept for the rest of the run.
      if (!optionsWindow) optionsWindow = std::make_unique<frmInspOpt>(options, inspOpt);
    };
    // The run behind the options window's Measure: report creation, the analysis monitor,
    // showing and printing.
    ReportFolders folders;
    // These are copies of the folders, hence refreshFolders below.
    folders.programFolder = state.programFolder;
    folders.localBlades = blade.localBlades;
    folders.localFixtures = state.fixturesFolder;
    folders.localPrograms = state.programsFolder;
    folders.blades = blade.configuredBlades;
    folders.fixtures = zoneCommands.ConfiguredFolder("fixtures");
    folders.programs = zoneCommands.ConfiguredFolder("programs");
    frmProgress progressWindow;
    ReportJob job(zones, options, folders);
    job.richText = &richText;
    job.progress = &progressWindow;
    job.lotProgress = [&] { inspOpt.LotProgress(); };
    Reporting reporting(job, pending);
    reporting.singleZone = state.singleZone;
    reporting.debugLevel = state.debugLevel;
    frmShow viewer(&mainWindow);
    PrintMod printMod(viewer);
    printMod.autoPrintOff = [&](int zone) {
      return options.Zone(zone).print == PrintChoice::optPrintOff;
    };
    UsePrinting(reporting.services, printMod, viewer);
    // Section plots: made after the analysis, offered by the viewer, on the reports menu.
    QtPlotOutput plotOutput;
    // Each plot gets its own modal window, which is gone when it closes.
    const auto showPlot = [&](const std::string& report) {
      frmPlot(report, plotOutput, &mainWindow).ShowModal();
    };
    reporting.services.autoPlot = [&](const QueuedReport& entry) { AutoPlot(entry, plotOutput); };
    viewer.plotOf = PlotOfShown;
    viewer.openPlot = [&](const std::string& plot) { OpenPlot(plot, showPlot); };
    AnalysisProgress analysisProgress(reporting);
    printMod.printed = [&](const std::string& text) { analysisProgress.Printed(text); };
    // statusDetach is declared after analysisProgress and is therefore destroyed before it, so the
    // window drops the pointer while the progress object still exists.
    mainWindow.SetAnalysisProgress(&analysisProgress);
    // The window outlives the progress: it lets go of it first.
    const std::unique_ptr<frmMain, void (*)(frmMain*)> statusDetach(
        &mainWindow, [](frmMain* window) { window->SetAnalysisProgress(nullptr); });
    // The directory check may switch a data folder between the network and its local copy
    // (a network lost or back, the menus): Measure and the reports follow what it settled.
    const auto refreshFolders = [&] {
      // Called before every command below that reads a folder, so each one uses what the latest
      // directory check settled.
      blade.configuredBlades = zoneCommands.ConfiguredFolder("blades");
      folders.blades = blade.configuredBlades;
      folders.fixtures = zoneCommands.ConfiguredFolder("fixtures");
      folders.programs = zoneCommands.ConfiguredFolder("programs");
    };
    commands.cmdGo_Click = [&] {
      refreshFolders();
      // The mode is rebuilt on each click, because the interface mode can change after start-up.
      measure.mode = RunMode{state.interfaceMode, state.normalRun, state.singleZone};
      measure.cmdGo_Click();
    };
    // Captures the folders by reference, so it tests the blades folder as last refreshed.
    reporting.services.networkFailed = [&folders] {
      return IsNetDrive(folders.blades) && !IsNetThere(folders.blades);
    };
    // A check requested during reporting also refreshes the copies, so the reports follow it.
    reporting.services.checkDirectories = [&] {
      utilities.RecheckDirectories();
      refreshFolders();
    };
    reporting.services.reachableNetworkFolder = [](const std::string& folder) {
      return IsNetDrive(folder) && IsNetThere(folder);
    };
    commands.mnuReprint_Click = [&] {
      refreshFolders();
      mnuReprint_Click(printMod, folders.blades);
    };
    commands.mnuPlot_Click = [&] {
      refreshFolders();
      mnuPlot_Click(folders.blades, showPlot);
    };
    commands.mnuReprintPlot_Click = [&] {
      refreshFolders();
      mnuReprintPlot_Click(folders.blades, plotOutput);
    };
    commands.mnuBlade_Click = [&] {
      refreshFolders();
      mnuBlade_Click(folders.blades, reporting.services.checkDirectories);
    };
    commands.mnuCamberixStart_Click = [] { mnuCamberixStart_Click(); };
    stats::StatisticsWindow statistics;
    commands.mnuStatistics_Click = [&] {
      const ZoneState& zone = zones.Zone(zones.ActiveFrameZone);
      statistics.Open(state.settingsFile, state.programFolder, zone.PartNo, zone.Operation,
                      &mainWindow);
    };
    // Lets the program platform ask whether analyses are still pending.
    program.SetAnalysesPending([&] { return AnalysesPending(reporting); });
    QTimer BAnTimer;
    // The timer is only configured here; it starts when reporting calls startMonitor.
    BAnTimer.setInterval(kAnalysisMonitorMs);
    QObject::connect(&BAnTimer, &QTimer::timeout, [&] { BAnTimer_Timer(reporting); });
    reporting.services.monitorRunning = [&] { return BAnTimer.isActive(); };
    reporting.services.startMonitor = [&] { BAnTimer.start(); };
    MeasurementRun run(reporting, options, model, blade);
    // Copies the handler set above, so the run activates zone frames the same way Measure does.
    run.ActivateFrame = measure.ActivateFrame;
    inspOpt.cmdMeasure = [&] {
      // The host may have fallen back to TEST mode since start-up.
      job.testMode = state.TestMode();
      // With no host given, reporting runs as in TEST mode.
      job.kormet = job.testMode ? nullptr : &kormet;
      // The generation and settings file the directory check settled.
      reporting.analysisOption = state.analysisVariant;
      // One the monitor found since start-up stays until the directory check finds one.
      if (!state.analysisSettingsFile.empty())
        reporting.analysisSettingsFile = state.analysisSettingsFile;
      return run.cmdMeasure_Click();
    };
    // The keyboard goes to the field a message names, and back to the main window after the run.
    run.focus = [&](const Control& control) {
      // A control that is not the main model's own belongs to the options window. When that window
      // has not been made, the focus request is dropped.
      if (model.Find(control.name) != &control) {
        if (optionsWindow) optionsWindow->Focus(control);
        return;
      }
      mainWindow.activateWindow();
      model.Focus(control);
    };
    run.focusBarCode = [&] {
      mainWindow.activateWindow();
      model.Focus(model.RichTextBox_BarCode);
    };
    inspOpt.cmdExit = [&] {
      // The same test-mode and host choice as for Measure, made again because the mode may have
      // changed.
      job.testMode = state.TestMode();
      job.kormet = job.testMode ? nullptr : &kormet;
      run.cmdExit_Click();
    };
    BarCodeScan scan(model, &options, &zoneCommands);
    mainWindow.SetBarCode(&scan);
    mainWindow.SetExit(&exitCommand);
    mainWindow.SetTimers(&checkTimer, &kormet.restartTimer);
    mainWindow.Repaint();
    // The report is written before the window is shown. The exit code is 0 when the file was
    // written and 1 otherwise.
    if (const char* report = std::getenv("ZANTREL_WIRING_REPORT")) {
      // For the wiring test: every seam the modules leave for the console, filled or not.
      const std::pair<const char*, bool> seams[] = {
          {"workflow/cmdGo.h:ActivateFrame", bool(measure.ActivateFrame)},
          {"workflow/cmdGo.h:LoadOptionsWindow", bool(measure.LoadOptionsWindow)},
          {"workflow/ExitCommand.h:unloadWindows", bool(exitCommand.unloadWindows)},
          {"workflow/BarCoderReader.h:OnChange", bool(scan.Scanned.OnChange)},
          {"workflow/BarCoderReader.h:OnSound", bool(scan.Scanned.OnSound)},
          {"workflow/InspOpt.h:cmdMeasure", bool(inspOpt.cmdMeasure)},
          {"workflow/InspOpt.h:cmdExit", bool(inspOpt.cmdExit)},
          {"workflow/InspOpt.h:resetRunCounter", bool(inspOpt.resetRunCounter)},
          {"workflow/InspOpt.h:mbrView", inspOpt.mbrView != nullptr},
          {"workflow/InspOpt.h:sectionsView", inspOpt.sectionsView != nullptr},
          {"workflow/MainCommands.h:cmdGo_Click", bool(commands.cmdGo_Click)},
          {"workflow/MainCommands.h:mnuCamberixStart_Click", bool(commands.mnuCamberixStart_Click)},
          {"workflow/MainCommands.h:mnuBlade_Click", bool(commands.mnuBlade_Click)},
          {"workflow/MainCommands.h:mnuReprint_Click", bool(commands.mnuReprint_Click)},
          {"workflow/MainCommands.h:mnuUpdate_Click", bool(commands.mnuUpdate_Click)},
          {"workflow/MainCommands.h:mnuSettings_Click", bool(commands.mnuSettings_Click)},
          {"workflow/MainCommands.h:mnuMakePart_Click", bool(commands.mnuMakePart_Click)},
          {"workflow/MainCommands.h:mnuConvertPTS_Click", bool(commands.mnuConvertPTS_Click)},
          {"workflow/MainCommands.h:mnuAssoc_Click", bool(commands.mnuAssoc_Click)},
          {"workflow/MainCommands.h:mnuReset_Click", bool(commands.mnuReset_Click)},
          {"workflow/MainCommands.h:mnuProgHelp_Click", bool(commands.mnuProgHelp_Click)},
          {"workflow/MainCommands.h:mnuRunKormetProg_Click", bool(commands.mnuRunKormetProg_Click)},
          {"workflow/MainCommands.h:mnuHelp_Click", bool(commands.mnuHelp_Click)},
          {"workflow/MainCommands.h:pBkgnd_Click", bool(commands.pBkgnd_Click)},
          {"workflow/MainCommands.h:mnuProbeCal_Click", bool(commands.mnuProbeCal_Click)},
          {"workflow/MainCommands.h:mnuPlot_Click", bool(commands.mnuPlot_Click)},
          {"workflow/MainCommands.h:mnuReprintPlot_Click", bool(commands.mnuReprintPlot_Click)},
          {"workflow/MainCommands.h:mnuStatistics_Click", bool(commands.mnuStatistics_Click)},
          {"workflow/MainCommands.h:Image1_Click", bool(commands.Image1_Click)},
          {"workflow/ZoneCommands.h:optionsColumns", zoneCommands.optionsColumns != nullptr},
          {"workflow/ZoneCommands.h:splash", zoneCommands.splash != nullptr},
          {"reports/Reporting.h:networkFailed", bool(reporting.services.networkFailed)},
          {"reports/Reporting.h:checkDirectories", bool(reporting.services.checkDirectories)},
          {"reports/Reporting.h:reachableNetworkFolder",
           bool(reporting.services.reachableNetworkFolder)},
          {"reports/Reporting.h:viewerVisible", bool(reporting.services.viewerVisible)},
          {"reports/Reporting.h:printShow", bool(reporting.services.printShow)},
          {"reports/Reporting.h:monitorRunning", bool(reporting.services.monitorRunning)},
          {"reports/Reporting.h:startMonitor", bool(reporting.services.startMonitor)},
          {"reports/PrintShow.h:autoPrintOff", bool(printMod.autoPrintOff)},
          {"reports/PrintShow.h:printed", bool(printMod.printed)},
          {"reports/Reporting.h:autoPlot", bool(reporting.services.autoPlot)},
          {"reports/cmdMeasure.h:focus", bool(run.focus)},
          {"reports/cmdMeasure.h:ActivateFrame", bool(run.ActivateFrame)},
          {"reports/cmdMeasure.h:focusBarCode", bool(run.focusBarCode)},
          {"reports/cmdMeasure.h:createReport", bool(run.createReport)},
          {"reports/ReportJob.h:kormet", job.kormet != nullptr},
          {"reports/ReportJob.h:progress", job.progress != nullptr},
          {"reports/ReportJob.h:richText", job.richText != nullptr},
          {"reports/ReportJob.h:lotProgress", bool(job.lotProgress)},
          {"console/Startup.h:checkDirectories", bool(load.checkDirectories)},
          {"console/Startup.h:probeClick", bool(load.probeClick)},
          {"bladefiles/BladeContext.h:sectionObserver", blade.sectionObserver != nullptr},
          {"bladefiles/BladeContext.h:progress", blade.progress != nullptr},
      };
      std::ofstream out(report, std::ios::binary);
      for (const auto& [seam, filled] : seams)
        out << seam << (filled ? " filled" : " empty") << '\n';
      return out ? 0 : 1;
    }
    if (const char* shot = std::getenv("ZANTREL_SCREENSHOT")) {
      // A picture of the window as it starts, for the documentation: then the console ends.
      model.windowState = WindowState::Normal;
      mainWindow.resize(1280, 760);
      mainWindow.show();
      const QString file = QString::fromLocal8Bit(shot);
      // The 300 ms delay lets the window paint before the grab, and the Exit click then ends the
      // event loop. A failed save is reported on stderr.
      QTimer::singleShot(300, &mainWindow, [&mainWindow, file] {
        if (!mainWindow.grab().save(file))
          std::fprintf(stderr, "zantrel: cannot save %s\n", qPrintable(file));
        mainWindow.cmdExit_Click();
      });
      return QCoreApplication::exec();
    }
    mainWindow.ShowForRun();
    program.StartScript();
    int code = 0;
    // With ZANTREL_EXIT_AFTER_START set, the event loop is skipped and the code stays 0.
    if (!std::getenv("ZANTREL_EXIT_AFTER_START")) code = QCoreApplication::exec();
    // Leave no host behind.
    if (!exitCommand.Exited()) kormet.KillKormet(state.normalRun, nullptr);
    return code;
  });
}
