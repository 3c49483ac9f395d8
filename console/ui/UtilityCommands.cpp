/*
 * Binds the start-up directory check and the utility menu commands to the closures in
 * MainWindowLoad and MainCommands. Every closure captures this, so the object must outlive the
 * tables it was wired into. Folder questions go through Chooser: the scripted operator chooser
 * when unattended, the dialog chooser otherwise. Update and Reset end the program through the exit
 * callback when they return false.
 */
#include "console/ui/UtilityCommands.h"

#include <cstdlib>

#include "bladefiles/MakeNewPart.h"
#include "console/SplashView.h"
#include "console/Startup.h"
#include "console/ui/frmOptions.h"
#include "geometry/ConvertPts.h"
#include "geometry/ui/frmProgress.h"
#include "workflow/MainCommands.h"
#include "workflow/MainWindowModel.h"
#include "workflow/ZoneCommands.h"

namespace zantrel {

UtilityCommands::UtilityCommands(ConsoleState& state, MainWindowModel& model, ZoneCommands& zones,
                                 Kormet& kormet, QWidget* window, bool unattended,
                                 std::function<void()> exit)
    : state_(state),
      model_(model),
      zones_(zones),
      kormet_(kormet),
      window_(window),
      unattended_(unattended),
      exit_(std::move(exit)),
      dialog_(window) {}

DirectoryChooser& UtilityCommands::Chooser() {
  if (unattended_) return scripted_;
  return dialog_;
}

void UtilityCommands::ExitWhenEnded(bool carryOn) {
  // A false carryOn with no exit callback does nothing, and the program keeps running.
  if (!carryOn && exit_) exit_();
}

void UtilityCommands::PopulateBlades() {
  zones_.PopulateBlades();
}

void UtilityCommands::PopulateFixtureListBox() {
  zones_.PopulateFixtureListBox();
}

void UtilityCommands::Wire(MainCommands& commands, MainWindowLoad& load, SplashView* splash) {
  load.checkDirectories = [this, splash] { return CheckDirectories(state_, Chooser(), splash); };
  commands.mnuUpdate_Click = [this] { ExitWhenEnded(mnuUpdate(state_, Chooser())); };
  commands.mnuReset_Click = [this] { ExitWhenEnded(mnuReset(state_, Chooser(), *this)); };
  commands.mnuAssoc_Click = [this] {
    // An unset PATH is passed on as an empty string rather than a null pointer.
    const char* path = std::getenv("PATH");
    mnuAssoc(state_, path ? path : "");
  };
  commands.mnuRunKormetProg_Click = [this] { mnuRunKormetProg(state_, &kormet_, nullptr); };
  commands.mnuProgHelp_Click = [this] { mnuProgHelp(model_.helpFile); };
  // Help runs a copy of the program-help closure, so that closure must be set first, as it is on
  // the line above.
  commands.mnuHelp_Click = commands.mnuProgHelp_Click;
  commands.mnuSettings_Click = [this] {
    frmOptions options(window_);
    options.exec();
  };
  commands.mnuMakePart_Click = [this] {
    frmProgress progress(window_);
    // Once the new part is made, the blade lists are filled again through the zone commands.
    mnuMakePart(state_.configuredBlades, progress, [this] { PopulateBlades(); });
  };
  commands.mnuConvertPTS_Click = [this] {
    frmProgress progress(window_);
    ConvertTextFile(progress);
  };
}

}  // namespace zantrel
