#pragma once
// The main window's report menu commands: reprint a stored report, re-analyse a stored report
// (optionally with another flavor), start the analysis program by itself.
#include <functional>
#include <string>

namespace zantrel {

class PrintMod;

// bladesFolder: the configured blades folder, where the dialogs start.
void mnuReprint_Click(PrintMod& print, const std::string& bladesFolder);
// checkDirectories runs when the stored analysis program is missing.
void mnuBlade_Click(const std::string& bladesFolder, const std::function<void()>& checkDirectories);
void mnuCamberixStart_Click();

// The option word of the analysis program: "PWF" for the old generation (smaller than
// 958464 bytes), else empty.
std::string AnalysisOptionWord(const std::string& program);

}  // namespace zantrel
