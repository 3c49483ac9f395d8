/*
 * Runs one analysis from the command line. RunCamberix answers help and sample requests, rejoins
 * the remaining words into the report path, marks that report unfinished, reads the settings and
 * calls Analyse. Analyse opens a ReportReader. AnalyseReader then loads the nominal, tolerance and
 * flavor files the header names and passes each measured section, with the nominal and tolerances
 * found under its label, to AnalyseSection. On success the result files are written through a
 * temporary name, SAVEDP ON hands the values to the statistics program, and only then is
 * completion recorded; a failed analysis outside PWF records 0 instead.
 */
#include "sim/camberix/Camberix.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/Context.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Drives.h"
#include "sim/camberix/Embedded.h"
#include "sim/camberix/StatusFiles.h"

namespace zantrel::camberix {

namespace fs = std::filesystem;

namespace {

// Writes the file under a temporary name first, so nobody reads half of it.
void WriteWhole(const std::string& path, const std::string& text) {
  // The rename replaces any older result in one step. When it fails, the temporary file is removed
  // and a FileError is thrown, which the caller turns into a failed analysis.
  const std::string temporary = path + ".new";
  WriteAll(NativePath(temporary), text);
  std::error_code ec;
  fs::rename(NativePath(temporary), NativePath(path), ec);
  if (ec) {
    fs::remove(NativePath(temporary), ec);
    throw FileError("Cannot write " + path + ": " + ec.message());
  }
}

// The ini holds the zones in percent: only values above 0 and below 50 are taken, and they are
// divided by 100 (EdgeZone 5 gives 0.05). A missing, unreadable or out-of-range value keeps the
// default, and compensation is on only for exactly "1".
Settings ReadSettings(const std::string& settingsFile) {
  Settings settings;
  const Path file = NativePath(settingsFile);
  settings.compensate = ReadIniKey(file, "ProbeCompensation") == "1";
  if (auto v = ToDouble(ReadIniKey(file, "EdgeZone")); v && *v > 0 && *v < 50)
    settings.edgeZone = *v / 100;
  if (auto v = ToDouble(ReadIniKey(file, "RadiusZone")); v && *v > 0 && *v < 50)
    settings.radiusZone = *v / 100;
  return settings;
}

// Three cases: no RADIUS line; a radius that is applied, which needs both compensation on and a
// radius above zero; or a radius that is only shown. A radius of 0 with compensation on still
// reads "not applied".
std::string RadiusNote(const ReportHeader& header, const Settings& settings) {
  if (!header.radius) return "not given";
  const std::string value = FormatFixed(*header.radius, 5);
  if (settings.compensate && *header.radius > 0)
    return value + ", points moved by it against their vectors";
  return value + ", not applied (points taken as surface points)";
}

// A path the report gives with a drive letter, through the installation's drive map.
std::string LocalFile(const std::string& path) {
  // Only a path whose second character is a colon (such as "C:\parts\a.nom") is mapped, and only
  // when a context with a drive map exists; any other path is returned unchanged.
  if (path.size() >= 2 && path[1] == ':' && HasContext() && Ctx().platform.drives)
    return Ctx().platform.drives->Map(path);
  return path;
}

// The report says SAVEDP ON: the statistics program beside this one stores the result. It gets
// the values as a file it takes over, and is waited for (a while) so that the result is stored
// before the status line lets the console clean up the report.
void SaveToDatabase(const std::string& report, const AnalysisResult& result,
                    const std::string& executable, const std::string& log) {
  // The statistics program is looked for in the folder of this executable; when it is missing, the
  // result is only logged as not stored and the run still succeeds.
  const fs::path program = fs::path(executable).parent_path() / "zanstat";
  std::error_code ec;
  if (!fs::exists(program, ec)) {
    LogLine(log, "SAVEDP ON, but the statistics program " + program.string() + " is missing.");
    return;
  }
  // For "Part.rpt" the values go to "Part.savedp.csv", written whole before the program starts so
  // it never sees a partial file.
  const std::string values = ResultName(report, ".savedp.csv");
  WriteWhole(values, CsvText(result));
  std::vector<std::string> words{program.string(), "--analysis", report, values};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // When the program cannot start, nobody takes the values file over, so it is removed here; after
  // a successful start it is left for the program.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    LogLine(log, "The statistics program " + program.string() + " did not start.");
    fs::remove(NativePath(values), ec);
    return;
  }
  using namespace std::chrono_literals;
  // Polls every 20 ms: waitpid with WNOHANG returns 0 while the child runs. The loop ends when the
  // child has ended, or when waitpid returns -1 because it fails. After 60 s the child is left
  // running and the analysis continues. Its exit status is not looked at.
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      LogLine(log, "The statistics program still runs after 60 s; the analysis goes on.");
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
}

int Help(std::ostream& out) {
  out << HelpText();
  return 0;
}

}  // namespace

// "A.RPT" with ".cmm" gives "A.cmm"; "A.txt" gives "A.txt.cmm".
std::string ResultName(const std::string& reportPath, const std::string& extension) {
  if (EndsWithNoCase(reportPath, ".rpt"))
    return reportPath.substr(0, reportPath.size() - 4) + extension;
  return reportPath + extension;
}

// The header, time and radius note are put into result before any check, so a failing report still
// leaves them filled in. A flavor that cannot be read is fatal only without an override list; with
// one, it becomes a warning and Calculations gets a null flavor.
bool AnalyseReader(ReportReader& reader, const std::string& reportPath, const Settings& settings,
                   AnalysisResult& result, std::string& error) {
  const ReportHeader& h = reader.Header();
  result.reportPath = reportPath;
  result.header = h;
  result.analysedAt = FormatTime(std::chrono::system_clock::now(), "mm/dd/yy hh:mm:ss");
  result.radiusNote = RadiusNote(h, settings);
  if (h.nominal.empty()) {
    error = "Report file " + reportPath + " names no nominal file (NOMINAL line).";
    return false;
  }
  if (h.tolerance.empty()) {
    error = "Report file " + reportPath + " names no tolerance file (TOLERANCE line).";
    return false;
  }
  auto nominal = ReadNominal(LocalFile(h.nominal), error);
  if (!nominal) return false;
  auto tolerances = ReadTolerances(LocalFile(h.tolerance), error);
  if (!tolerances) return false;
  result.units = nominal->units;

  std::optional<Flavor> flavor;
  if (!h.flavor.empty()) {
    // A separate error string keeps an optional flavor's failure out of error, which later decides
    // whether reading the sections failed.
    std::string flavorError;
    flavor = ReadFlavor(LocalFile(h.flavor), flavorError);
    if (!flavor && !h.overrideCalcs) {
      error = flavorError;
      return false;
    }
    if (!flavor) result.warnings.push_back(flavorError + " The report's own list is used.");
  } else if (!h.overrideCalcs) {
    error = "Report file " + reportPath + " names no flavor file (FLAVOR line).";
    return false;
  }
  // flavor is always present when there is no override list, because every path without both
  // returned above.
  const std::vector<std::string>& codes = h.overrideCalcs ? *h.overrideCalcs : flavor->codes;
  const std::vector<Calculation> calculations =
      Calculations(codes, flavor ? &*flavor : nullptr, result.notComputed);
  if (calculations.empty()) result.warnings.push_back("No calculation to perform.");

  MeasuredSection section;
  // Next returns false both at the end and on a bad line; error tells the two apart. A missing
  // nominal or tolerance section reaches AnalyseSection as the Find result, and a missing RADIUS
  // as 0. The section object is reused for every section.
  while (reader.Next(section, error)) {
    result.sections.push_back(AnalyseSection(section, nominal->Find(section.label),
                                             tolerances->Find(section.label), calculations,
                                             h.radius.value_or(0), settings));
  }
  if (!error.empty()) return false;
  const long count = static_cast<long>(result.sections.size());
  if (count == 0) result.warnings.push_back("The report holds no measured section.");
  // numSect is -1 without a NUM_SECT line, so the count is only compared when the report announced
  // one.
  if (h.numSect >= 0 && h.numSect != count)
    result.warnings.push_back("The report announces " + std::to_string(h.numSect) + " sections, " +
                              std::to_string(count) + " were read.");
  return true;
}

bool Analyse(const std::string& reportPath, const Settings& settings, AnalysisResult& result,
             std::string& error) {
  ReportReader reader;
  if (!reader.Open(reportPath, error)) return false;
  return AnalyseReader(reader, reportPath, settings, result, error);
}

// Exit codes: 0 for help, sample written or analysis done; 2 for a wrong command line; 1 for a
// failed sample or analysis; 3 when an exception escapes, for example from the status, settings or
// log files.
int RunCamberix(const std::vector<std::string>& args, const std::string& executable,
                std::ostream& out, std::ostream& err) {
  if (args.empty()) return Help(out);
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "/?") return Help(out);
  if (args[0] == "--sample") {
    if (args.size() != 2) {
      err << "camberix: --sample needs the folder to write the sample part into\n";
      return 2;
    }
    std::string error;
    if (!WriteSample(args[1], error)) {
      err << "camberix: " << error << "\n";
      return 1;
    }
    out << "Sample part written to " << args[1] << "; analyse it with: " << executable << " "
        << JoinPath(args[1], "Sample.rpt") << "\n";
    return 0;
  }

  // The old generation's option word comes first; the rest of the line is the report (its
  // blanks were taken apart on the way in).
  const bool pwf = EqualsNoCase(args[0], "PWF");
  std::string report;
  // Words are rejoined with single blanks: {"PWF", "C:\My", "Part.rpt"} gives "C:\My Part.rpt".
  for (size_t k = pwf ? 1 : 0; k < args.size(); ++k)
    report += (report.empty() ? "" : " ") + args[k];
  report = Trim(report);
  if (report.empty()) {
    err << "camberix: PWF without a report file\n";
    return 2;
  }

  const ProgramFiles files = FilesOf(executable);
  LogLine(files.log, "Analysis of " + report + (pwf ? " (PWF)" : "") + " started.");
  try {
    // A report analysed again is unfinished until this run says otherwise.
    if (!pwf) RecordStatus(files.status, report, "");
    const Settings settings = ReadSettings(files.settings);
    AnalysisResult result;
    std::string error;
    bool ok = Analyse(report, settings, result, error);
    if (ok) {
      // A failure to write a result file goes down the same failure path as a failed analysis, so
      // its status becomes 0 rather than the run ending with code 3.
      try {
        WriteWhole(ResultName(report, ".cmm"), CmmText(result));
        if (ReadIniKey(NativePath(files.settings), "CSV") == "1")
          WriteWhole(ResultName(report, ".csv"), CsvText(result));
      } catch (const std::exception& e) {
        ok = false;
        error = e.what();
      }
    }
    if (!ok) {
      LogLine(files.log, "Analysis of " + report + " failed: " + error);
      err << "camberix: " << error << "\n";
      if (!pwf) RecordStatus(files.status, report, "0");
      return 1;
    }
    // The count of values out of tolerance only goes into the log line.
    int outValues = 0;
    for (const SectionResult& s : result.sections) outValues += s.outCount;
    if (EqualsNoCase(result.header.savedp, "ON"))
      SaveToDatabase(report, result, executable, files.log);
    if (pwf)
      RecordSetting(files.settings, "AnalysisFile", report);
    else
      RecordStatus(files.status, report, "1");
    LogLine(files.log, "Analysis of " + report +
                           " finished: " + std::to_string(result.sections.size()) + " sections, " +
                           std::to_string(outValues) + " values out of tolerance.");
    return 0;
  } catch (const std::exception& e) {
    LogLine(files.log, "Analysis of " + report + " could not report its completion: " + e.what());
    err << "camberix: " << e.what() << "\n";
    return 3;
  }
}

}  // namespace zantrel::camberix
