/*
 * Builds the platform services for one program run and chooses an interactive or an unattended
 * operator from environment variables. An unattended run writes a transcript and may replay an
 * operator script. An unanswered question or a failed script action goes to End, which writes the
 * error, runs the shutdown once and ends the process with a fixed exit code. RunProgram owns the
 * application and platform for the body's lifetime and turns setup and unanswered-question errors
 * into exit codes. ProgramApplication::notify handles exceptions that escape event handlers.
 */
#include "platform/qt/ProgramPlatform.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/TextFile.h"
#include "platform/qt/FileWindowRegistry.h"
#include "platform/qt/PublishedWindow.h"
#include "platform/qt/QSettingsUserStore.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtOperator.h"
#include "platform/qt/QtPrinting.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/ScriptActions.h"
#include "platform/testing/ScriptedOperator.h"

namespace zantrel {

namespace {

constexpr const char* kScript = "ZANTREL_OPERATOR_SCRIPT";
constexpr const char* kScriptPictures = "ZANTREL_SCRIPT_SCREENSHOTS";
constexpr const char* kUnattended = "ZANTREL_UNATTENDED";

std::string Env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

// Letters and digits are upper-cased and everything else becomes '_', so "my app-2" gives
// "MY_APP_2".
std::string EnvName(const std::string& programName) {
  std::string name;
  for (unsigned char c : programName) name += std::isalnum(c) ? char(std::toupper(c)) : '_';
  return name;
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The scripted operator of an unattended run. A question without an answer ends the program
// here, before the error can travel through (and be swallowed by) the program's own handlers.
class UnattendedOperator : public Operator {
 public:
  explicit UnattendedOperator(ProgramPlatform& program) : program_(program) {}

  // EndUnanswered finishes in End with std::_Exit, so control does not return to this catch block.
  // The other overrides below rely on the same thing.
  Answer Box(const std::string& text, const std::string& title, Buttons buttons) override {
    try {
      return script.Box(text, title, buttons);
    } catch (const UnansweredQuestion& e) {
      program_.EndUnanswered(e.what());
    }
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    try {
      return script.Input(prompt, title, defaultText);
    } catch (const UnansweredQuestion& e) {
      program_.EndUnanswered(e.what());
    }
  }
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                      const std::string& initialFolder,
                                      const std::string& initialName) override {
    try {
      return script.OpenFile(title, filter, initialFolder, initialName);
    } catch (const UnansweredQuestion& e) {
      program_.EndUnanswered(e.what());
    }
  }
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& initialFolder) override {
    try {
      return script.ChooseFolder(title, initialFolder);
    } catch (const UnansweredQuestion& e) {
      program_.EndUnanswered(e.what());
    }
  }
  void SetBusy(bool busy) override { script.SetBusy(busy); }

  ScriptedOperator script;

 private:
  ProgramPlatform& program_;
};

}  // namespace

ProgramPlatform::ProgramPlatform(const std::string& programName)
    : name_(programName), drives_(MapDrives::FromEnvironment()) {
  // The program's own variable is checked first: for "my app" it is
  // ZANTREL_OPERATOR_SCRIPT_MY_APP.
  std::string script = Env(std::string(kScript) + "_" + EnvName(programName));
  if (script.empty()) {
    script = Env(kScript);
    // The general script is this program's; what it starts must not answer from it again.
    if (!script.empty()) unsetenv(kScript);
  }
  if (!script.empty()) {
    // The transcript sits next to the script: "run.txt" gives "run.txt.transcript".
    transcript_ = script + ".transcript";
  } else if (!Env(kUnattended).empty()) {
    // Without a script, an inherited ZANTREL_UNATTENDED still makes the run unattended. A value of
    // "/tmp/run.txt" for program "my app" gives "/tmp/run.txt.my_app.transcript".
    transcript_ = Env(kUnattended) + "." + Lower(EnvName(programName)) + ".transcript";
  }

  if (!transcript_.empty()) {
    // Without a script, the scripted operator gets no answers at all.
    auto unattended = std::make_unique<UnattendedOperator>(*this);
    if (!script.empty()) {
      const auto lines = ReadLines(NativePath(script));
      if (!lines) throw ProgramSetupError("The operator script " + script + " cannot be read.");
      OperatorScript parsed;
      try {
        parsed = OperatorScript::Parse(*lines);
      } catch (const OperatorScriptError& e) {
        throw ProgramSetupError("The operator script " + script + ", " + e.what());
      }
      // Start answers are queued before any action runs, so they answer questions asked while the
      // program starts.
      for (const auto& answer : parsed.startAnswers) unattended->script.Answer(answer);
      steps_ = std::move(parsed.steps);
      hasScript_ = true;
    }
    std::error_code ec;
    // An old transcript is removed so this run's lines stand alone. A failed removal is ignored
    // through ec.
    std::filesystem::remove(NativePath(transcript_), ec);
    unattended->script.SetTranscript(NativePath(transcript_));
    // The raw pointer stays valid because op_ takes ownership of the same object on the next line.
    scripted_ = &unattended->script;
    op_ = std::move(unattended);
    // Programs started from this one inherit the unattended mode. Their transcript names come from
    // this value, as in the branch above.
    if (Env(kUnattended).empty()) setenv(kUnattended, script.c_str(), 1);
  } else {
    op_ = std::make_unique<QtOperator>();
  }

  clock_ = std::make_unique<QtClock>();
  windows_ = std::make_unique<FileWindowRegistry>();
  shell_ = std::make_unique<QtShell>(op_.get());
  store_ = std::make_unique<QSettingsUserStore>(programName);
  printing_ = std::make_unique<QtPrinting>();
  publisher_ = std::make_unique<WindowPublisher>(*windows_);

  platform_.op = op_.get();
  platform_.clock = clock_.get();
  platform_.shell = shell_.get();
  platform_.windows = windows_.get();
  platform_.drives = &drives_;
  platform_.store = store_.get();
  platform_.printing = printing_.get();
}

ProgramPlatform::~ProgramPlatform() {
  // Both ScriptActions and the publisher were built on *windows_, so they are destroyed before the
  // registry and the other members.
  actions_.reset();
  publisher_.reset();
  // Windows that outlive the run must not reach the registry after it is gone.
  if (QApplication::instance())
    for (QWidget* w : QApplication::topLevelWidgets()) delete PublishedWindow::Of(w);
}

void ProgramPlatform::StartScript() {
  // The actions start at most once, and only when a script was read.
  if (!hasScript_ || actions_) return;
  actions_ =
      std::make_unique<ScriptActions>(steps_, *scripted_, *windows_, *clock_,
                                      [this](const std::string& error) { EndScriptError(error); });
  // A pending check given before StartScript is handed over here. SetAnalysesPending covers the
  // other order.
  if (analysesPending_) actions_->SetAnalysesPending(analysesPending_);
  // Screenshots are taken only when ZANTREL_SCRIPT_SCREENSHOTS names a folder.
  if (const char* folder = std::getenv(kScriptPictures); folder && *folder)
    actions_->SetPictureFolder(folder);
  actions_->Start();
}

void ProgramPlatform::SetAnalysesPending(std::function<bool()> pending) {
  analysesPending_ = std::move(pending);
  if (actions_) actions_->SetAnalysesPending(analysesPending_);
}

void ProgramPlatform::EndUnanswered(const std::string& error) {
  End(error, kUnansweredExitCode);
}

void ProgramPlatform::EndScriptError(const std::string& error) {
  End(error, kScriptActionExitCode);
}

void ProgramPlatform::End(const std::string& error, int exitCode) {
  // A question or error met while shutting down ends the run with the first error's code.
  const bool again = ending_;
  // If a script error ends with one code and the shutdown then raises an unanswered question, the
  // process still exits with the script error's code.
  if (again) exitCode = endCode_;
  ending_ = true;
  endCode_ = exitCode;
  const std::string message = name_ + ": unattended run ended: " + error;
  std::cerr << message << std::endl;
  if (!transcript_.empty()) {
    // The error is appended, so the transcript lines already written stay in place.
    if (std::FILE* f = std::fopen(NativePath(transcript_).c_str(), "ab")) {
      std::fprintf(f, "ERROR: %s\n", error.c_str());
      std::fclose(f);
    } else {
      std::cerr << name_ << ": the transcript " << transcript_ << " cannot be written."
                << std::endl;
    }
  }
  if (HasContext()) DebugLog(message, 0);
  // The shutdown waits on the event loop, where no further action of the script may cut in.
  if (actions_) actions_->Stop();
  // The shutdown runs only on the first End. A second End raised from inside it skips straight to
  // exiting.
  if (!again && shutdown_) {
    try {
      shutdown_();
    } catch (const std::exception& e) {
      std::cerr << name_ << ": shutting down after the error failed: " << e.what() << std::endl;
    }
  }
  // The registry is reset by hand because std::_Exit runs no destructors.
  windows_.reset();  // withdraws this program's windows
  FlushDebugLog();   // _Exit skips the exit handlers that write the log's last lines
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    // Exceptions that escape event handlers end here instead of unwinding through Qt's event loop.
    return QApplication::notify(receiver, event);
  } catch (const UnansweredQuestion& e) {
    // With a platform, EndUnanswered writes the transcript and exits, so the lines after it run
    // only when there is no platform.
    if (platform) platform->EndUnanswered(e.what());
    std::cerr << "unattended run ended: " << e.what() << std::endl;
    FlushDebugLog();
    std::_Exit(kUnansweredExitCode);
  } catch (const std::exception& e) {
    // Any other exception ends the process with code 1 after logging.
    const std::string name = platform ? platform->ProgramName() : std::string("program");
    std::cerr << name << ": unexpected error: " << e.what() << std::endl;
    if (HasContext()) DebugLog(name + ": unexpected error: " + ErrorText(e), 0);
    FlushDebugLog();
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

int RunProgram(int argc, char** argv, const std::string& programName,
               const std::function<int(ProgramPlatform&)>& body) {
  ProgramApplication app(argc, argv);
  app.setApplicationName(QString::fromStdString(programName));
  try {
    ProgramPlatform platform(programName);
    // notify reaches the platform through this pointer. It is cleared before the platform goes out
    // of scope.
    app.platform = &platform;
    const int code = body(platform);
    app.platform = nullptr;
    return code;
  } catch (const ProgramSetupError& e) {
    std::cerr << programName << ": " << e.what() << std::endl;
    return kSetupExitCode;
  } catch (const UnansweredQuestion& e) {
    std::cerr << programName << ": unattended run ended: " << e.what() << std::endl;
    return kUnansweredExitCode;
  }
}

}  // namespace zantrel
