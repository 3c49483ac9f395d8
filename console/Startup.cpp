/*
 * Runs the console's start-up in two phases on one shared ConsoleState and the global Context.
 * Initialise settles the folders, the settings file, the debug level, the language, the product
 * name, the command line and the interface mode, then connects the host. InitialiseZones and Load
 * then shape the main window from settings-file keys and close the splash. Initialise must run
 * first: it alone creates the language table that Language() dereferences, and it sets the product
 * name, single-zone and normal-run flags that Load reads.
 */
#include "console/Startup.h"

#include <cstdio>
#include <filesystem>

#include "console/SplashView.h"
#include "console/Version.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/SettingsCatalogue.h"
#include "host/HostStartup.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Operator.h"
#include "platform/UserStore.h"
#include "workflow/CheckTimer.h"
#include "workflow/MainWindowModel.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

namespace fs = std::filesystem;

// Only the two fixed halves are translated; the product name sits between them as given.
std::string AnotherInstanceText(const std::string& productName) {
  return Translate("Error: Another instance of the") + " " + productName + " " +
         Translate(
             "application is already running. Use the console that is open, or log out "
             "and log in again to start a clean session") +
         ".";
}

// A missing or blank registered name falls back to "Zantrel". The text always goes to stderr, and
// also to a message box when an operator service exists.
void TellAnotherInstanceRuns() {
  const Context& ctx = Ctx();
  std::string product = "Zantrel";
  if (ctx.platform.store) {
    const auto registered = ctx.platform.store->Get("Interface", "ProductName");
    if (registered && !Trim(*registered).empty()) product = *registered;
  }
  const std::string text = AnotherInstanceText(product);
  std::fprintf(stderr, "%s\n", text.c_str());
  if (ctx.platform.op) ctx.platform.op->Message(text, product);
}

Startup::Startup(ConsoleState& state, std::string executable, char decimalSymbol)
    : state_(state), executable_(std::move(executable)), decimalSymbol_(decimalSymbol) {}

// Each call reads the file again, so keys read after "/INI" has replaced the settings file come
// from the new file.
std::string Startup::Setting(const std::string& key) const {
  return ReadIniKey(state_.settingsFile, key);
}

// A missing or non-numeric value gives 0, so every switch tested below is off unless the file sets
// it.
long long Startup::Number(const std::string& key) const {
  return NumberOr(Setting(key), 0);
}

// The splash shows the text only in a normal run, but it is always logged at level 0.
void Startup::Status(SplashView* splash, const std::string& text) {
  if (state_.normalRun && splash) splash->Show(text);
  DebugLog(text, 0);
}

void Startup::Initialise(const std::string& commandLine, SplashView* splash, Kormet* kormet) {
  Context& ctx = Ctx();
  // Nothing from the settings file is known yet, so early log lines use level 0.
  ctx.debugLevel = 0;  // until the settings file says otherwise
  state_.normalRun = true;

  const std::string folder = fs::path(executable_).parent_path().string();
  GetIniVal("directories", "zantrelexe", executable_);
  state_.programFolder = folder;
  ctx.programFolder = folder;
  state_.bladesFolder = JoinPath(folder, "blades");
  state_.fixturesFolder = JoinPath(folder, "fixtures");
  state_.programsFolder = JoinPath(folder, "kormet programs");

  // The settings file always starts beside the program and is created with defaults when missing,
  // so the reads below find a file.
  state_.settingsFile = JoinPath(folder, "zantrel.ini");
  ctx.settingsFile = state_.settingsFile.string();
  ctx.decimalSymbol = decimalSymbol_;
  if (!FileExists(state_.settingsFile.string(), true)) {
    std::string product = "Zantrel";
    if (ctx.platform.store) {
      auto registered = ctx.platform.store->Get("Interface", "ProductName");
      if (registered && !Trim(*registered).empty()) product = *registered;
    }
    CreateDefaultSettingsFile(state_.settingsFile, product, kVersionMajor, kVersionMinor);
  }

  MakeOLD(JoinPath(folder, "debug.txt"));
  // The debug level and, below, the language come from this default file, because the command line
  // is parsed after them and "/INI" cannot change them.
  state_.debugLevel = static_cast<int>(NumberOr(Setting("debuglevel"), 0));
  ctx.debugLevel = state_.debugLevel;

  DebugLog(ctx.DecimalPoint() ? "Locale uses . as decimal" : "Locale uses other than US", 9);

  // Language defaults to table 1, and a blank entry is forced to 1; "Language=3" loads table 3.
  // ShapeWindow checks the matching menu among items 1 to 5.
  state_.language = static_cast<int>(NumberOr(Setting("Language"), 1));
  if (Trim(Setting("Language")).empty()) state_.language = 1;
  // Startup owns the table and the Context holds only its raw pointer, so Startup must outlive
  // every user of the Context's language.
  language_ = std::make_unique<LanguageTable>(folder);
  ctx.language = language_.get();
  language_->loadLanguage(state_.language);

  state_.productName = GetIniVal("Interface", "ProductName", "Zantrel");
  if (Trim(state_.productName).empty()) state_.productName = "Zantrel";
  ctx.appTitle = state_.productName;

  // The platform clock must be set before Initialise; it is used without a check.
  const auto now = ctx.platform.clock->Now();
  DebugLog(state_.productName + " Version " + kVersionText, 0);
  DebugLog("Date: " + FormatTime(now, "mm/dd/yy") + " Time: " + FormatTime(now, "hh:mm:ss"), 0);
  DebugLog("debuglevel " + std::to_string(state_.debugLevel), 0);
  DebugLog("frmMain_Initialize: Start: Command Line was: " + commandLine, 0);

  if (!commandLine.empty()) {
    Words words = Tokenize(std::string_view(commandLine));
    if (!words.empty()) state_.firstCommandWord = words[0];
    if (words.size() == 2 && words[0] == "/INI") {
      // From here on, Setting and Number read the named file, for example SingleZone and Interface
      // just below.
      state_.settingsFile = NativePath(words[1]);
      ctx.settingsFile = state_.settingsFile.string();
    } else if (words.size() == 1 && words[0] == "/PQ") {
      // Not a normal run: no splash texts are shown, and Load minimises the window. The host steps
      // also receive false.
      state_.normalRun = false;
      DebugLog("Form_Initialize: Probe qualification commanded.", 3);
    } else {
      DebugLog("frmMain_Initialize: Command line ignored: " + commandLine, 9);
    }
  }

  state_.singleZone = NumberOr(Setting("SingleZone"), 0) != 0;

  // A blank Interface setting means "CMM1". TestMode() is derived from this value.
  state_.interfaceMode = UCase(Setting("Interface"));
  if (state_.interfaceMode.empty()) state_.interfaceMode = "CMM1";
  if (state_.TestMode()) DebugLog("Interface is in TEST mode", 10, true, kInfo);

  // The splash first appears here, after the program folder and product name are settled; the
  // splash in main needs both.
  if (state_.normalRun && splash) {
    splash->ShowSplash();
    const std::string label = Translate("Initializing") + " " + state_.productName + "...";
    splash->Show(label);
    DebugLog(label, 0);
  }

  // Three files are handled on every run, and four more only outside TEST mode.
  for (const char* name : {"fixture.txt", "Header.txt", "Blade.csv"})
    MakeOLD(JoinPath(folder, name));
  if (!state_.TestMode()) {
    for (const char* name : {"blade.rtf", "KORMET.RTF", "KORMET.TXT", "Blade.bft"})
      MakeOLD(JoinPath(folder, name));
  }

  // The run counter is cleared between finding or restarting the host and starting it, and the
  // host's version is copied afterwards.
  if (kormet) {
    FindAndRestartHost(*kormet, state_.normalRun, splash);
    kormet->state.runCount = 0;
    StartHostOrFallBack(*kormet, state_.normalRun, splash);
    state_.hostVersion = kormet->state.version;
  } else if (!state_.TestMode()) {
    DebugLog("frmMain_Initialize: No host connection; running as in TEST mode.", 0, false, kWarn);
  }

  // In TEST mode the version shown in the about box is the translated word, whatever the host
  // reported.
  if (state_.TestMode()) state_.hostVersion = Translate("TEST");
  DebugLog("frmMain_Initialize: End", 7);
}

// With 4ZoneQueueing set to any non-zero value the lists stay as they are. Otherwise only zone 1
// has its lists enabled: n == 1 is true for zone 1 and false for zones 2 to kZones.
void Startup::InitialiseZones(MainWindowLoad& window) {
  if (Number("4ZoneQueueing") != 0) return;
  for (int n = 1; n <= kZones; ++n) window.zones.EnableZoneLists(n, n == 1);
}

// The probe directory is copied even when the warning ends the program. Both early false returns
// leave the splash open for the caller's Exit command.
bool Startup::Load(SplashView* splash, Kormet* kormet, MainWindowLoad* window) {
  DebugLog("frmMain_Form_Load: Start:", 7);
  if (kormet) {
    const ProbeWarning warning = CheckProbeWarning(*kormet);
    state_.probesDirectory = kormet->probesDirectory;
    if (warning == ProbeWarning::Exit) return false;
  }
  if (window && !ShapeWindow(splash, *window)) return false;
  if (state_.normalRun && splash) {
    DebugLog("Unloaded frmSplash", 9);
    splash->CloseSplash();
  }
  DebugLog("frmMain_Form_Load: End:", 3);
  // The bar-code box is cleared and focused only after the splash has closed.
  if (window && Number("Zeph4ZoneBarCodeScan") == 1) {
    window->model.SetText(window->model.RichTextBox_BarCode, "");
    window->model.Focus(window->model.RichTextBox_BarCode);
  }
  return true;
}

bool Startup::ShapeWindow(SplashView* splash, MainWindowLoad& window) {
  MainWindowModel& m = window.model;
  // All five language items are unchecked first, so exactly one ends up checked.
  for (int n = 1; n <= 5; ++n) m.SetChecked(m.menus.Language(n), false);
  m.SetChecked(m.menus.Language(state_.language), true);
  if (!state_.singleZone) {
    // Zone captions are set only with several zones; the single-zone branch below relabels zone 1
    // itself.
    for (int n = 1; n <= kZones; ++n) m.SetText(m.Zone(n).Frame1, "Zone " + std::to_string(n));
  }
  m.caption = state_.productName;

  // Operator mode hides the programming and language menus and takes its help file from the
  // program folder. Otherwise the help path goes through the drive mapping, and without a drive
  // service no help file is set.
  if (Number("Operator_Mode") == 1) {
    m.Show(m.menus.mnuProg, false);
    m.Show(m.menus.mnuLang, false);
    m.helpFile = JoinPath(JoinPath(state_.programFolder, "help"), "operation.chm");
  } else if (Drives* drives = Ctx().platform.drives) {
    m.helpFile = drives->Map("C:\\Zantrel\\help\\Zantrel.chm");
  }
  if (Number("CheckTimerON") == 1) window.checkTimer.Enable();

  const bool fixtures = Number("FixtureIsVisible") == 1;
  const bool scanning = Number("Zeph4ZoneBarCodeScan") == 1;
  // Each pair of controls is shown and enabled together, so a hidden control is never left
  // enabled.
  for (int n = 1; n <= kZones; ++n) {
    ZoneControls& z = m.Zone(n);
    for (Control* c : {&z.cmbFixture, &z.lblFix}) {
      m.Show(*c, fixtures);
      m.SetEnabled(*c, fixtures);
    }
    for (Control* c : {&z.cmb_zephsn, &z.lbl_zephsn}) {
      m.Show(*c, scanning);
      m.SetEnabled(*c, scanning);
    }
  }
  // This runs after the loop above, so a zone disabled in the settings stays disabled even when
  // the fixture or scan controls were just enabled; its controls remain visible.
  for (int n = 1; n <= kZones; ++n) {
    if (!window.zones.ZoneDisabledInSettings(n)) continue;
    DebugLog("frmMain_Load: Disabling zone: " + std::to_string(n), 3);
    ZoneControls& z = m.Zone(n);
    for (Control* c : {&z.Frame1, &z.comboBlade, &z.lblPart, &z.cmbFixture, &z.lblFix, &z.cmbOp,
                       &z.lblOp, &z.cmb_zephsn, &z.lbl_zephsn})
      m.SetEnabled(*c, false);
  }
  // Only a value of exactly 1 hides the probe picture and its label.
  const bool probe = Number("ProbeCalibrationIsInvisible") != 1;
  m.Show(m.pBkgnd, probe);
  m.Show(m.lblProbe, probe);

  // A failed directory check ends the load before any part list is filled.
  if (window.checkDirectories && !window.checkDirectories()) return false;

  if (state_.normalRun) Status(splash, Translate("Loading part files..."));
  window.zones.PopulateFixtureListBox();
  window.zones.PopulateBlades();
  if (state_.normalRun) Status(splash, Translate("Processing command line..."));
  // The probe click runs only after the blade and fixture lists are filled.
  if (state_.firstCommandWord == "/PQ" && window.probeClick) window.probeClick();

  // The router and statistics fields belong to the single-zone arrangement only.
  for (Control* c : {&m.cmbRoute, &m.lblRoute, &m.cmbSTAT1, &m.lblSTAT1, &m.cmbSTAT2, &m.lblSTAT2})
    m.Show(*c, false);
  std::string logo =
      GetIniVal("Interface", "Logo", JoinPath(state_.programFolder, "CompanyLogo.bmp"));
  // The settings file's Logo key overrides the Interface logo only in single-zone mode, and only
  // when it is not blank.
  if (state_.singleZone) {
    m.singleZone = true;
    for (int n = 2; n <= kZones; ++n) m.Show(m.Zone(n).Frame1, false);
    m.Show(m.menus.mnuCopy, false);
    std::string label = Setting("SingleZoneLabel");
    if (Trim(label).empty()) label = state_.productName;
    // literal marks texts shown as set, without translation; both labels here are taken from the
    // settings.
    m.Zone(1).Frame1.literal = true;
    m.SetText(m.Zone(1).Frame1, label);
    DebugLog("SingleZone INI option", 0);
    std::string key = Setting("KeyLabel");
    if (Trim(key).empty()) key = Translate("Serial");
    m.lblRoute.literal = true;
    m.SetText(m.lblRoute, key);
    // The router list doubles as the serial field and is shown only when SZ_Serial is non-zero.
    const bool serial = Number("SZ_Serial") != 0;
    m.Show(m.cmbRoute, serial);
    m.Show(m.lblRoute, serial);
    window.zones.SingleZoneFields();
    const std::string singleLogo = Setting("Logo");
    if (!Trim(singleLogo).empty()) logo = singleLogo;
  }
  // A logo path that names no file leaves the picture empty.
  m.SetText(m.Image1, FileExists(logo, true) ? logo : std::string());

  const long long shape = Number("Zantrel_WindowState");
  // A value of 1 minimises and 2 maximises; anything else, 0 included, gives a normal window.
  m.windowState = shape == 1   ? WindowState::Minimised
                  : shape == 2 ? WindowState::Maximised
                               : WindowState::Normal;
  // This overrides the setting: a non-normal run always starts minimised.
  if (!state_.normalRun) m.windowState = WindowState::Minimised;

  if (state_.analysisVariant == "PWF") {
    const std::string last = ReadIniKey(state_.analysisSettingsFile, "AnalysisFile");
    DebugLog("frmMain_Load: LastAnalyzedBlade: " + last, 9);
  }
  // The settings menu is only ever shown here, never hidden.
  if (state_.TestMode()) m.Show(m.menus.mnuSettings, true);
  m.WindowChanged();
  return true;
}

}  // namespace zantrel
