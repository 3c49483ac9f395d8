#pragma once
// A temporary installation of the built programs, and running them unattended.
#include <gtest/gtest.h>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zantrel::e2e {

// Whether the text holds the part.
inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Replaces the first occurrence of from; a text without it fails the test.
inline void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Whether any line holds the text.
inline bool Has(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// The number of pages pdfinfo counts in the file; -1 when it counts none.
int PdfPages(const std::filesystem::path& pdf);

struct Result {
  int exitCode = -1;
  bool finished = false;
  std::string out, err;
};

class Installation {
 public:
  Installation();  // an empty folder with the console binary in it
  ~Installation();

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path File(const std::string& name) const { return folder_ / name; }
  void Write(const std::string& name, const std::string& content);
  std::string Read(const std::string& name) const;

  // The demo installation laid out over this folder by scripts/make-installation: OFFLINE, its
  // simulated host registered for the user and reached on a socket in a runtime folder of its
  // own; false when the installation could not be laid out or is not the OFFLINE demo.
  bool MakeOfflineDemo();
  // Where the OFFLINE demo's host listens while it runs.
  std::filesystem::path HostSocket() const;
  // Registers the installation's Camberix.exe for the user, as the installer does.
  void RegisterAnalysisProgram();
  // Puts a program that records its arguments in "camberix-args.txt" in place of the analysis
  // program, and registers it.
  void RecordAnalysisStarts();
  // The first file with the extension in the installation's folder; empty when there is none.
  std::filesystem::path FindFile(const std::string& folder, const std::string& extension) const;

  // Runs the console with the operator answers (one per line) and the extra environment.
  // meanwhile, when given, is called about every 100 ms while the console runs, so a test can
  // act on the installation from outside (take a folder away, put a program back).
  Result RunConsole(const std::vector<std::string>& answers,
                    const std::vector<std::string>& args = {}, int timeoutMs = 30000,
                    const std::function<void()>& meanwhile = {});
  std::vector<std::string> Transcript() const;
  // Environment entries added to every run ("NAME=value"), or taken away ("-NAME").
  std::vector<std::string> environment;

 private:
  std::filesystem::path folder_;
};

}  // namespace zantrel::e2e
