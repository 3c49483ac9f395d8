#pragma once
// The directory check: the analysis program and its generation, the settings files of the host
// and of the analysis program, and the three data folders with their network mirrors.
#include <optional>
#include <string>

#include "console/ConsoleState.h"

namespace zantrel {

class StartupStatus;

// The directory chooser frmDirSelect as the logic sees it.
class DirectoryChooser {
 public:
  virtual ~DirectoryChooser() = default;
  // Shows the chooser modally with the (translated) caption; nullopt when nothing was chosen.
  virtual std::optional<std::string> ChooseDirectory(const std::string& caption,
                                                     const std::string& startFolder) = 0;
};

// The chooser answered by the operator's folder choice (the scripted operator's "folder:").
class OperatorDirectoryChooser : public DirectoryChooser {
 public:
  std::optional<std::string> ChooseDirectory(const std::string& caption,
                                             const std::string& startFolder) override;
};

enum class DirectoryKind { blades, fixtures, programs, camberixexe };

// Whether the drive of the path is a remote one. A UNC path is not.
bool IsNetDrive(const std::string& path);
// Whether the path is there.
bool IsNetThere(const std::string& path);

// Runs the chooser for the kind and stores the choice.
void DirSelect(ConsoleState& state, DirectoryChooser& chooser, DirectoryKind kind);

// False when the program must end through its Exit command. splash: the status label of a
// normal run; none logs the status texts only.
bool CheckDirectories(ConsoleState& state, DirectoryChooser& chooser, StartupStatus* splash);

// "Check Network": forgets the mirror dates so the mirrors run again at once.
bool mnuUpdate(ConsoleState& state, DirectoryChooser& chooser);

}  // namespace zantrel
