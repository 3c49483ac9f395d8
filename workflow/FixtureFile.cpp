/*
 * Writes the measured zone into fixture.txt in the program folder, only when Data/FixtureON reads
 * 1; a failed write is logged as an error and never reaches the caller.
 */
#include "workflow/FixtureFile.h"

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/TextFile.h"

namespace zantrel {

void WriteFixtureFile(int zone) {
  if (NumberOr(GetIniVal("Data", "FixtureON", "0"), 0) != 1) return;
  const std::string file = JoinPath(Ctx().programFolder.string(), "fixture.txt");
  try {
    WriteaFile({"FIXTURE_LOCATION" + ListNumber(zone) + " "}, NativePath(file), true);
  } catch (const std::exception& e) {
    DebugLog("WriteFixtureFile: " + file + " " + ErrorText(e), 0, true, kErrr);
  }
}

}  // namespace zantrel
