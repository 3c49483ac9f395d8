/*
 * Builds a throwaway installation folder in the temp directory for each test and runs the built
 * console there, with scripted operator answers, an environment of its own and a time limit. The
 * constructor lays out the data folders and the user store. MakeOfflineDemo lays the demo over
 * them and replaces the environment entries that RunConsole applies on top of its defaults. The
 * destructor removes the whole folder.
 */
#include "tests/e2e/Installation.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "foundation/TextFile.h"

namespace zantrel::e2e {

namespace fs = std::filesystem;

// Reads all of pdfinfo's output in 512-byte pieces. If the tool is missing or fails, there is no
// "Pages:" line and the result is -1.
int PdfPages(const fs::path& pdf) {
  std::string out;
  if (FILE* pipe = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  std::smatch pages;
  if (!std::regex_search(out, pages, std::regex(R"(Pages:\s+(\d+))"))) return -1;
  return std::stoi(pages[1].str());
}

Installation::Installation() {
  // The process id keeps parallel test processes apart, and the static counter keeps objects in
  // one process apart: pid 4242 gives zantrel-e2e-4242-0, then zantrel-e2e-4242-1.
  static std::atomic<int> counter{0};
  folder_ = fs::temp_directory_path() /
            ("zantrel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears a folder that an earlier process with the same pid may have left behind.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  fs::copy_file(fs::path(ZANTREL_BINARY_DIR) / "console" / "zantrel", folder_ / "zantrel");
  // What an installer leaves: the data folders, registered for the user, and the analysis
  // program where the directory check looks for it (drive C is the folder "c").
  for (const char* name : {"blades", "fixtures", "kormet programs", "c/Windows", "c/Lumistat"})
    fs::create_directories(folder_ / name);
  // An empty file is enough, because only its presence is looked for.
  WriteAll(folder_ / "c" / "Lumistat" / "Camberix.exe", "");
  WriteLines(
      folder_ / "user-store.ini",
      {"[Software]", "Zantrel\\directories\\blades=\"" + (folder_ / "blades").string() + "\"",
       "Zantrel\\directories\\fixtures=\"" + (folder_ / "fixtures").string() + "\"",
       "Zantrel\\directories\\programs=\"" + (folder_ / "kormet programs").string() + "\""});
}

Installation::~Installation() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void Installation::Write(const std::string& name, const std::string& content) {
  WriteAll(folder_ / name, content);
}

std::string Installation::Read(const std::string& name) const {
  auto content = ReadAll(folder_ / name);
  // A missing file reads the same as an empty one.
  return content ? *content : "";
}

Result Installation::RunConsole(const std::vector<std::string>& answers,
                                const std::vector<std::string>& args, int timeoutMs,
                                const std::function<void()>& meanwhile) {
  std::string script;
  for (const auto& a : answers) script += a + "\n";
  Write("answers.txt", script);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZANTREL_OPERATOR_SCRIPT", QString::fromStdString(File("answers.txt").string()));
  env.insert("ZANTREL_USER_STORE", QString::fromStdString(File("user-store.ini").string()));
  // This is set for every run. MakeOfflineDemo's "-ZANTREL_EXIT_AFTER_START" entry removes it
  // again, because the entries are applied after these defaults.
  env.insert("ZANTREL_EXIT_AFTER_START", "1");
  env.insert("ZANTREL_DRIVES", QString::fromStdString("C=" + File("c").string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // A session of its own: consoles of cases run side by side are not a second console.
  fs::create_directories(File("session"));
  fs::permissions(File("session"), fs::perms::owner_all);
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(File("session").string()));
  // Entries are applied in order after the defaults, so a later entry overrides or removes an
  // earlier value.
  for (const auto& entry : environment) {
    if (!entry.empty() && entry[0] == '-') {  // "-NAME": the run goes without it
      env.remove(QString::fromStdString(entry.substr(1)));
      continue;
    }
    const size_t eq = entry.find('=');
    env.insert(QString::fromStdString(entry.substr(0, eq)),
               QString::fromStdString(entry.substr(eq + 1)));
  }
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(folder_.string()));
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  process.start(QString::fromStdString(File("zantrel").string()), list);
  Result result;
  if (meanwhile) {
    QElapsedTimer running;
    running.start();
    // Waits in 100 ms slices and calls meanwhile between them, until the console ends or timeoutMs
    // has passed.
    while (!(result.finished = process.waitForFinished(100)) && running.elapsed() < timeoutMs)
      meanwhile();
  } else {
    result.finished = process.waitForFinished(timeoutMs);
  }
  // A run that times out is killed and given up to 2 s to end, so its output can still be read;
  // finished stays false.
  if (!result.finished) process.kill(), process.waitForFinished(2000);
  result.exitCode = process.exitCode();
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

bool Installation::MakeOfflineDemo() {
  // Laid out over the installer's user store, so the simulated host is registered there.
  const std::string lay = std::string(ZANTREL_SOURCE_DIR) + "/scripts/make-installation '" +
                          ZANTREL_BINARY_DIR + "' '" + folder_.string() + "' '" +
                          File("user-store.ini").string() + "' > /dev/null";
  // Fails if the script fails, if the settings are not OFFLINE, or if the user store does not
  // register this folder's kormetsim.
  if (std::system(lay.c_str()) != 0) return false;
  if (Read("zantrel.ini").find("Interface = OFFLINE") == std::string::npos) return false;
  if (Read("user-store.ini").find(File("kormetsim").string()) == std::string::npos) return false;
  // The host is found as in a real run: its registration, its socket in the runtime folder.
  fs::create_directories(File("runtime"));
  fs::permissions(File("runtime"), fs::perms::owner_all);
  // Replaces any earlier entries. Removing the overrides makes the console find the host through
  // its registration and the socket in this runtime folder.
  environment = {"-ZANTREL_KORMET_EXE", "-ZANTREL_KORMET_SERVER", "-KORMETSIM_HEADLESS",
                 "XDG_RUNTIME_DIR=" + File("runtime").string(), "-ZANTREL_EXIT_AFTER_START"};
  return true;
}

void Installation::RecordAnalysisStarts() {
  // The script sits at the folder root, not under c/Lumistat, and appends each call's arguments to
  // camberix-args.txt next to itself. Owner permissions make it executable.
  Write("Camberix.exe", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/camberix-args.txt\"\n");
  fs::permissions(File("Camberix.exe"), fs::perms::owner_all);
  RegisterAnalysisProgram();
}

fs::path Installation::FindFile(const std::string& folder, const std::string& extension) const {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(File(folder), ec))
    if (entry.path().extension() == extension) return entry.path();
  return {};
}

fs::path Installation::HostSocket() const {
  // The socket name carries the user id, e.g. KORAUTO.Application-1000 for uid 1000.
  return File("runtime") / ("KORAUTO.Application-" + std::to_string(getuid()));
}

void Installation::RegisterAnalysisProgram() {
  // Each call appends another registration line to the end of the store.
  Write("user-store.ini", Read("user-store.ini") + "Zantrel\\directories\\camberixexe=" +
                              File("Camberix.exe").string() + "\n");
}

std::vector<std::string> Installation::Transcript() const {
  auto lines = ReadLines(folder_ / "answers.txt.transcript");
  // Before any run there is no transcript, and the result is an empty list.
  return lines ? *lines : std::vector<std::string>{};
}

}  // namespace zantrel::e2e
