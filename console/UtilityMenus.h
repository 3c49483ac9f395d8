#pragma once
// The commands of the pop-up menu that serve the installation rather than the measurement:
// the report file types, forgetting the folder settings, running a routine by hand, help and
// the placeholder options window.
#include <string>
#include <vector>

#include "console/CheckDirectories.h"
#include "console/ConsoleState.h"

namespace zantrel {

class Kormet;
class StartupStatus;

// What the main window refills after a command changed the folders or the parts.
class PartLists {
 public:
  virtual ~PartLists() = default;
  virtual void PopulateBlades() = 0;
  virtual void PopulateFixtureListBox() = 0;
};

// A file type as the registry's file-class root holds it.
struct FileType {
  std::vector<std::string> verbs;
  std::vector<std::string> commands;  // one per verb
  std::string extension;
  std::string typeName;
  std::string description;
  std::string contentType;
  std::string iconFile;
  int iconIndex = 0;
};

// The per-user file-class root of the registry.
inline constexpr const char* kFileClassRoot = "Software\\Classes";

// Writes the type into the file-class root; existing values are overwritten, nothing removed.
void RegisterFileType(const FileType& type);
// The three report file types opened and printed by the given program.
std::vector<FileType> ReportFileTypes(const std::string& notepad);

// "Reassociate Data Files". path: the program search path (PATH) where xdg-mime is looked for.
void mnuAssoc(const ConsoleState& state, const std::string& path);
// "Reset Directory Settings". False when the directory check ends the program.
bool mnuReset(ConsoleState& state, DirectoryChooser& chooser, PartLists& lists);
// "Run Kormet Program...". kormet: none runs nothing, as in TEST mode.
void mnuRunKormetProg(const ConsoleState& state, Kormet* kormet, StartupStatus* splash);

// "Help" (mnuHelp, mnuProgHelp and the splash's Help): opens the run's help file.
void mnuProgHelp(const std::string& helpFile);

// The buttons of the placeholder window frmOptions.
void frmOptionsApply();
void frmOptionsOK();

}  // namespace zantrel
