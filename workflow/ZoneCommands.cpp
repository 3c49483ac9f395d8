/*
 * Handles the main window's zone events. It fills the fixture, part and operation lists, reacts to
 * fixture and part choices, mirrors part folders from remote blades folders, builds zone 1's
 * single-zone fields, and runs the pop-up menu's copy and clear. It is registered as the Zones
 * observer for its lifetime. Settings come from state_.settingsFile, and window changes go through
 * the model's setters or Changed, so observers redraw.
 */
#include "workflow/ZoneCommands.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bladefiles/BLookup.h"
#include "bladefiles/BladeContext.h"
#include "bladefiles/OperationFile.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "host/Kormet.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Operator.h"
#include "platform/Shell.h"
#include "workflow/FixtureFile.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

// Hourglass pointer for the life of the object, so every way out restores the pointer.
class Busy {
 public:
  // Does nothing when the platform has no operator.
  Busy() {
    if (Operator* op = Ctx().platform.op) op->SetBusy(true);
  }
  ~Busy() {
    if (Operator* op = Ctx().platform.op) op->SetBusy(false);
  }
};

// Without a clock there is no wait.
void Hold(int milliseconds) {
  if (Clock* clock = Ctx().platform.clock) clock->Sleep(std::chrono::milliseconds(milliseconds));
}

bool IsRemote(const std::string& folder) {
  Drives* drives = Ctx().platform.drives;
  // A missing Drives service or an empty folder counts as not remote.
  return drives != nullptr && !folder.empty() && drives->TypeOf(folder) == DriveType::Remote;
}

bool Reachable(const std::string& folder) {
  std::error_code error;
  // The error_code overload makes an unreachable network path return false instead of throwing.
  return fs::exists(NativePath(folder), error);
}

// The file names of the folder with that extension (any case), without it, in name order.
std::vector<std::string> NamesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  std::error_code error;
  // An unreadable folder gives no names, and an error during iteration stops with the names found
  // so far.
  fs::directory_iterator it(NativePath(folder), error);
  if (error) return names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code kind;
    // Directories, and entries whose kind cannot be read, are skipped.
    if (!it->is_regular_file(kind)) continue;
    const std::string file = it->path().filename().string();
    if (EqualsNoCase(Extension(file), ext)) names.push_back(NameWithoutExtension(file));
  }
  // Sorts case-insensitively, with the exact text as tie-break, so "ABC" and "abc" always come out
  // in the same order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UCase(a), ub = UCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::string JoinWords(const Words& words) {
  std::string text;
  for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

}  // namespace

ZoneCommands::ZoneCommands(Zones& zones, MainWindowModel& model, ConsoleState& state,
                           Kormet* kormet)
    : zones_(zones), model_(model), state_(state), kormet_(kormet) {
  // The destructor clears the observer unconditionally, so this object must be the only observer
  // and outlive its use by Zones.
  zones_.SetObserver(this);
}

ZoneCommands::~ZoneCommands() {
  zones_.SetObserver(nullptr);
}

// Reads state_.settingsFile, not Ctx().SettingsFile() as the free Setting does.
std::string ZoneCommands::Setting(const std::string& key) const {
  return ReadIniKey(state_.settingsFile, key);
}

long long ZoneCommands::Number(const std::string& key) const {
  // Empty or non-numeric values give 0.
  return NumberOr(Setting(key), 0);
}

bool ZoneCommands::ZoneDisabledInSettings(int zone) const {
  // Only the value 1 disables a zone; a value of 2 does not.
  return Number("Zone" + std::to_string(zone) + "_DISABLE") == 1;
}

std::string ZoneCommands::ConfiguredFolder(const std::string& kind) const {
  // An unknown kind falls back to the blades folder. The order is the mapped configured folder,
  // then the user store's directories/kind, then the local folder; blank text counts as missing.
  std::string local = state_.bladesFolder;
  if (kind == "fixtures") local = state_.fixturesFolder;
  if (kind == "programs") local = state_.programsFolder;
  // What the directory check settled (drive letters mapped), else the registry's.
  std::string folder = kind == "fixtures"   ? state_.configuredFixtures
                       : kind == "programs" ? state_.configuredPrograms
                                            : state_.configuredBlades;
  if (Trim(folder).empty()) {
    if (UserStore* store = Ctx().platform.store)
      folder = store->Get("directories", kind).value_or("");
  }
  return Trim(folder).empty() ? local : folder;
}

void ZoneCommands::PopulateFixtureListBox() {
  for (int n = 1; n <= kZones; ++n) model_.SetEntries(model_.Zone(n).cmbFixture, {});
  std::vector<std::string> names;
  // Every zone gets the same list: .prg file names in any case, without the extension, sorted.
  for (const std::string& name : NamesWithExtension(ConfiguredFolder("fixtures"), "prg")) {
    DebugLog("Loaded into fixture list was: " + name, 7);
    names.push_back(Trim(name));
  }
  for (int n = 1; n <= kZones; ++n) model_.SetEntries(model_.Zone(n).cmbFixture, names);
}

void ZoneCommands::PopulateBlades() {
  // A temporary context built from the console state is used only to collect part names.
  BladeContext blade(zones_);
  blade.localBlades = state_.bladesFolder;
  blade.configuredBlades = ConfiguredFolder("blades");
  blade.interfaceMode = state_.interfaceMode;
  for (int n = 1; n <= kZones; ++n) model_.SetEntries(model_.Zone(n).comboBlade, {});
  const std::vector<std::string> parts = zantrel::PopulateBlades(blade);
  for (int n = 1; n <= kZones; ++n) model_.SetEntries(model_.Zone(n).comboBlade, parts);
  Control& first = model_.Zone(1).comboBlade;
  // Zone 1 shows the first part, and comboBlade_Click(1) then sets gzone to 1 and refreshes its
  // operations. With no parts, zone 1's part state becomes empty.
  model_.SetText(first, parts.empty() ? std::string() : parts.front());
  comboBlade_Click(1);
  DebugLog("PopulateBlades: End", 7);
}

void ZoneCommands::PopulateOps(int zone) {
  Control& list = model_.Zone(zone).cmbOp;
  // Entries are rebuilt directly and reported once; the text is left as it was, so it may no
  // longer be an entry. The .op file is read from the local blades folder.
  list.entries.clear();
  const std::string part = Trim(model_.Zone(zone).comboBlade.text);
  if (SafeFolderName(part)) {
    const std::string file = JoinPath(JoinPath(state_.bladesFolder, part), part + ".op");
    if (FileExists(file, true)) list.entries = parseOP(file);
  }
  model_.Changed(list);
}

void ZoneCommands::cmbFixture_Click(int zone) {
  DebugLog("cmbFixture_Change: Start:", 7);
  const std::string fixture = Trim(model_.Zone(zone).cmbFixture.text);
  // An empty fixture does nothing, and gzone is left alone.
  if (fixture.empty()) return;
  zones_.gzone = zone;
  const std::string local = JoinPath(state_.fixturesFolder, fixture + ".prg");
  const std::string configured = ConfiguredFolder("fixtures");
  const std::string network = JoinPath(configured, fixture + ".prg");

  Operator* op = Ctx().platform.op;
  // Without an operator service the question is never asked and nothing runs.
  const bool run = op && op->YesNo(Translate("Do you want to execute the fixture alignment?"),
                                   Translate("Fixture Alignment"));
  // The network copy overwrites the local program only when the configured folder is remote,
  // reachable and holds the file; otherwise the local copy runs as it is. In test mode only the
  // program path is logged.
  if (run && !state_.TestMode()) {
    if (IsRemote(configured) && Reachable(configured) && FileExists(network, true))
      FCopy(network, local);
    // The hourglass covers writing the fixture file and the Kormet run, until the block ends.
    Busy busy;
    WriteFixtureFile(zone);
    // A null kormet_ counts as a failed run and is logged.
    const bool ran =
        kormet_ != nullptr && kormet_->RunKormetProg(local, state_.normalRun, splash, "",
                                                     model_.Zone(zone).cmb_zephsn.text);
    if (!ran) DebugLog("cmbFixture_Change: Kormet failed running the fixture program.", 0);
  } else if (run) {
    DebugLog(
        Translate("Interface is in TEST mode, Fixture alignment program that would have run:") +
            " " + local,
        0);
  }
  DebugLog("cmbFixture_Change: End:", 7);
}

void ZoneCommands::Mirror(const std::string& parameter, int waitMs) {
  const std::string program = JoinPath(state_.programFolder, "mirror.exe");
  // One argument, exactly as written: folder names may hold blanks.
  if (Shell* shell = Ctx().platform.shell) {
    // The whole "source,destination" text is passed as one argument. Without a shell nothing
    // starts, but the hold still happens.
    if (!shell->Start(program, {parameter}, state_.programFolder))
      DebugLog("comboBlade_Click: " + program + " " + "could not be started" + ".", 5);
  }
  // The hold is a fixed waitMs under the hourglass, whether or not the start succeeded.
  Busy busy;
  Hold(waitMs);
}

void ZoneCommands::comboBlade_Click(int zone) {
  // Both gzone and ActiveFrameZone are set first, so the later steps and handlers act on this
  // zone.
  zones_.gzone = zone;
  zones_.ActiveFrameZone = zone;
  ZoneControls& z = model_.Zone(zone);
  const std::string part = Trim(z.comboBlade.text);
  const std::string localPart = JoinPath(state_.bladesFolder, part);
  Drives* drives = Ctx().platform.drives;

  // Nothing to copy for no part: a mirror of the whole blades folder is not what a part
  // change asks for; nor for a part text that would reach outside the blades folders.
  if (!part.empty() && !SafeFolderName(part)) {
    DebugLog(
        "comboBlade_Click: " + part + " names no folder inside the blades folder: not mirrored", 5);
  } else if (!part.empty()) {
    std::string command;
    // When Zeph_NetworkProgramFileCopy is 1, the part is mirrored from a fixed network path,
    // mapped through Drives when present, with a 3 s hold.
    if (Number("Zeph_NetworkProgramFileCopy") == 1) {
      DebugLog("comboBlade_Click: The blade is: " + part, 5);
      std::string source = "w:\\doc\\cmm programs\\Zantrel\\blades\\" + part;
      if (drives) source = drives->Map(source);
      command = source + "," + localPart;
      Mirror(command, 3000);
    }
    const std::string configured = ConfiguredFolder("blades");
    // A remote configured folder is mirrored as configured/<part> to local/<part> with a 2 s hold.
    // When MirrorGenericFlavorFiles is 1, <letter>:\Zantrel of the configured folder's drive is
    // also mirrored to the one on the local folder's drive, with C used when LetterOf gives 0.
    if (IsRemote(configured)) {
      DebugLog("comboBlade_Click: The blade is: " + part, 5);
      command = JoinPath(configured, part) + "," + localPart;
      Mirror(command, 2000);
      if (NumberOr(GetIniVal("directories", "MirrorGenericFlavorFiles", "0"), 0) == 1 && drives) {
        const auto generic = [&](const std::string& folder) {
          const char letter = drives->LetterOf(folder);
          return drives->Map(std::string(1, letter ? letter : 'C') + ":\\Zantrel");
        };
        command = generic(configured) + "," + generic(state_.bladesFolder);
        Mirror(command, 2000);
      }
      // Logs the last command run, which is the generic one when both ran.
      DebugLog("comboBlade_Click: Mirror blade command: " + command, 5);
    }
  }

  // Runs even for an empty or unmirrored part.
  PopulateOps(zone);
  ZoneState& state = zones_.Zone(zone);
  state.PartNo = part;
  // The nominal and tolerance names follow the part number.
  state.NomName = state.TolName = state.PartNo;
  // The operation resets to the first one in the .op file, discarding the previous choice; it is
  // empty when there is none.
  model_.SetText(z.cmbOp, z.cmbOp.entries.empty() ? std::string() : z.cmbOp.entries.front());
  state.Operation = z.cmbOp.text;
  if (state_.singleZone) SingleZoneFields();
}

void ZoneCommands::SingleZoneFields() {
  model_.lblRoute.literal = model_.lblSTAT1.literal = model_.lblSTAT2.literal = true;
  std::string caption = Setting("KeyLabel");
  // When SZ_Serial is non-zero, the caption is KeyLabel, or the translated "Serial" when KeyLabel
  // is blank. The caption is also passed as the definition, so its first word names the list file.
  if (Number("SZ_Serial") != 0) {
    if (Trim(caption).empty()) caption = Translate("Serial");
    model_.SetText(model_.lblRoute, caption);
    if (loadStat) loadStat(model_.cmbRoute, model_.lblRoute, caption);
  } else {
    // Here the caption may be empty.
    model_.SetText(model_.lblRoute, caption);
  }
  const bool stats = Number("SZ_Stats") != 0;
  const std::pair<Control*, Control*> fields[] = {{&model_.cmbSTAT1, &model_.lblSTAT1},
                                                  {&model_.cmbSTAT2, &model_.lblSTAT2}};
  const char* keys[] = {"STAT1", "STAT2"};
  for (int i = 0; i < 2; ++i) {
    const auto words = stats ? getaLine(state_.settingsFile, keys[i], false) : std::nullopt;
    // A definition needs the key word plus at least one more. "STAT1 OPER Operator" gives the
    // definition "OPER Operator".
    const bool defined = words && words->size() >= 2 && EqualsNoCase(words->front(), keys[i]);
    // Only a defined statistics field shows.
    model_.Show(*fields[i].first, defined);
    model_.Show(*fields[i].second, defined);
    if (!defined) continue;
    const Words definition(words->begin() + 1, words->end());
    if (loadStat) {
      loadStat(*fields[i].first, *fields[i].second, JoinWords(definition));
    } else {
      // Without loadStat, the label gets the words after the name, or the name alone.
      model_.SetText(*fields[i].second,
                     definition.size() > 1
                         ? JoinWords(Words(definition.begin() + 1, definition.end()))
                         : definition.front());
    }
  }
}

void ZoneCommands::cmbOp_Click(int zone) {
  ZoneState& state = zones_.Zone(zone);
  state.Operation = model_.Zone(zone).cmbOp.text;
  // PartNo is unchanged here; the names are re-synced from it.
  state.NomName = state.TolName = state.PartNo;
}

void ZoneCommands::cmbOp_GotFocus(int zone) {
  DebugLog("cmbOp_GotFocus: Start:", 9);
  Control& list = model_.Zone(zone).cmbOp;
  // The operator's text survives the reload even if it is no longer an entry.
  const std::string previous = list.text;
  PopulateOps(zone);
  model_.SetText(list, previous);
}

void ZoneCommands::EnableZoneLists(int zone, bool enabled) {
  ZoneControls& z = model_.Zone(zone);
  // The frame and the serial list are left untouched.
  for (Control* c : {&z.cmbOp, &z.cmbFixture, &z.comboBlade, &z.lblOp, &z.lblFix, &z.lblPart})
    model_.SetEnabled(*c, enabled);
}

void ZoneCommands::ActivateFrame(int zone, bool enabled) {
  // A zone disabled in the settings ignores both enable and disable requests.
  if (ZoneDisabledInSettings(zone)) {
    DebugLog("ActivateFrame: End:  Found disable in INI.", 7);
    return;
  }
  model_.SetEnabled(model_.Zone(zone).Frame1, enabled);
  EnableZoneLists(zone, enabled);
}

void ZoneCommands::Frame1_MouseDown(int zone, bool rightButton) {
  // A disabled frame takes no clicks, as an operator would find it.
  if (!model_.Zone(zone).Frame1.enabled) return;
  if (rightButton) {
    zones_.CopySourceZone = zone;
    model_.SetText(model_.menus.mnuCopy, Translate("Copy Zone") + " " + std::to_string(zone) + " " +
                                             Translate("settings to all zones"));
    model_.SetText(model_.menus.mnuClear, Translate("Clear zone") + " " + std::to_string(zone));
  }
  // With 4ZoneQueueing at 0, or absent, clicking a frame makes it the only zone whose lists are
  // enabled.
  if (Number("4ZoneQueueing") == 0) {
    zones_.ActiveFrameZone = zone;
    for (int n = 1; n <= kZones; ++n) EnableZoneLists(n, n == zone);
  }
  // The menu pops up only after its texts name the clicked zone.
  if (rightButton) model_.PopupMenu();
}

void ZoneCommands::Form_MouseDown(bool rightButton) {
  // A background click hides copy and clear while the menu is up. Once it closes, clear is shown
  // again, and copy is shown only with more than one zone.
  model_.Show(model_.menus.mnuCopy, false);
  model_.Show(model_.menus.mnuClear, false);
  if (rightButton) model_.PopupMenu();
  // With one zone there is nothing to copy to: the entry stays hidden.
  model_.Show(model_.menus.mnuCopy, !state_.singleZone);
  model_.Show(model_.menus.mnuClear, true);
}

void ZoneCommands::mnuClear_Click() {
  const int zone = zones_.CopySourceZone;
  // Nothing happens when no zone has been right-clicked into range.
  if (zone < 1 || zone > kZones) return;
  DebugLog("mnuClear_Click: Clearing zone " + std::to_string(zone), 3);
  zones_.DisZone(zone);
  model_.SetText(model_.Zone(zone).cmb_zephsn, "");
}

void ZoneCommands::mnuCopy_Click() {
  const int source = zones_.CopySourceZone;
  // Needs CopySourceZone in 1..4; Zone() throws otherwise.
  const std::string part = model_.Zone(source).comboBlade.text;
  const std::string operation = model_.Zone(source).cmbOp.text;
  for (int z = 1; z <= kZones; ++z) {
    // The source zone and disabled frames are skipped. gzone ends at the last zone copied.
    if (z == source || !model_.Zone(z).Frame1.enabled) continue;
    model_.SetText(model_.Zone(z).comboBlade, part);
    comboBlade_Click(z);
    // Set after comboBlade_Click, which would otherwise overwrite the operation with the part's
    // first entry.
    model_.SetText(model_.Zone(z).cmbOp, operation);
    cmbOp_Click(z);
  }
}

void ZoneCommands::SetVisible(Control& control, bool visible) {
  control.visible = visible;
  // Unlike the model's Show, this also records the state in the tag.
  control.tag = visible ? "Visible" : "Invisible";
  model_.Changed(control);
  DebugLog("Set object: " + control.name + " tag: " + control.tag, 0);
}

void ZoneCommands::ZoneDisabled(int zone) {
  ZoneControls& z = model_.Zone(zone);
  // Empties the zone's part, operation and fixture texts, and forwards the call to optionsColumns
  // when it is set.
  for (Control* c : {&z.comboBlade, &z.cmbOp, &z.cmbFixture}) model_.SetText(*c, "");
  if (optionsColumns) optionsColumns->ZoneDisabled(zone);
}

}  // namespace zantrel
