#pragma once
// "fixture.txt" in the program folder: the zone the running routine measures, for the routines
// that want it.
namespace zantrel {

// Writes "FIXTURE_LOCATION <zone> " when the registry value Data/FixtureON is 1; the previous
// file keeps its backup name.
void WriteFixtureFile(int zone);

}  // namespace zantrel
