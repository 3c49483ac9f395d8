#pragma once
// What the program carries inside itself: its help text and a sample part (a finely
// described nominal, its tolerances and flavor) with a measured report made from it, so an
// administrator can try the analysis without a machine.
#include <string>

namespace zantrel::camberix {

std::string HelpText();
// Writes Sample.nom, Sample.tol, Sample.flv and Sample.rpt into the folder (created).
bool WriteSample(const std::string& folder, std::string& error);

}  // namespace zantrel::camberix
