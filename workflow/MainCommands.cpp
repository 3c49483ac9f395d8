/*
 * Runs a filled command entry, or logs at level 3 that it is unavailable.
 */
#include "workflow/MainCommands.h"

#include "foundation/Debug.h"

namespace zantrel {

void MainCommands::Run(const Command& command, const std::string& name) {
  if (command) {
    command();
  } else {
    DebugLog(name + ": not available in this version.", 3);
  }
}

}  // namespace zantrel
