#pragma once
// One run of the analysis program: the command line, the analysis of a report, its result
// files and the completion the console watches for.
#include <ostream>
#include <string>
#include <vector>

#include "sim/camberix/ResultWriter.h"

namespace zantrel::camberix {

// Analyses the report; false with the reason when the report, its nominal or tolerance file
// (or, without an override list, its flavor) cannot be read.
bool Analyse(const std::string& reportPath, const Settings& settings, AnalysisResult& result,
             std::string& error);
bool AnalyseReader(ReportReader& reader, const std::string& reportPath, const Settings& settings,
                   AnalysisResult& result, std::string& error);

// "<report>.cmm" and the like: ".rpt" (any case) replaced, else the extension added.
std::string ResultName(const std::string& reportPath, const std::string& extension);

// The program: args without the program name; executable is the path it was started as
// (its status, settings and log files lie beside it). Returns the exit code.
int RunCamberix(const std::vector<std::string>& args, const std::string& executable,
                std::ostream& out, std::ostream& err);

}  // namespace zantrel::camberix
