/*
 * Helpers for the platform Qt tests. TempFolder makes a fresh folder under the system temp folder
 * and removes it with its contents when destroyed. ReadText returns a file's bytes unchanged.
 * RunHelper starts the helper program with a controlled environment that points its user store
 * into a given folder, waits for it to end, and returns its exit code and both output streams.
 */
#include "tests/platformqt/Helper.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <fstream>
#include <random>
#include <sstream>

namespace zantrel::testing {

// Two random numbers go into the name so that test processes running at the same time do not share
// a folder.
TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("platformqt-" + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

// The error_code overload is used so that a failed removal is ignored instead of throwing out of a
// destructor.
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Outcome RunHelper(const QStringList& args, const std::map<QString, std::string>& variables,
                  const std::filesystem::path& folder) {
  // Inherited ZANTREL_ variables are removed first, so the helper sees only ZANTREL_USER_STORE and
  // the caller's entries. Because the caller's map is inserted last, it can also replace the store
  // path.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : env.keys())
    if (key.startsWith("ZANTREL_")) env.remove(key);
  env.insert("ZANTREL_USER_STORE", QString::fromStdString((folder / "registry.ini").string()));
  for (const auto& [key, value] : variables) env.insert(key, QString::fromStdString(value));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(HelperPath(), args);
  Outcome run;
  // The wait is capped at 20 seconds. A helper that hangs is killed and reaped, the test is marked
  // failed, and the Outcome is returned without being filled in.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the helper did not end";
    return run;
  }
  // A helper that crashed or was killed reports -2, so it cannot be mistaken for a real exit code.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace zantrel::testing
