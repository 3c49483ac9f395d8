/*
 * Reads the three sound paths from the Sounds section, defaulting to files in the program folder,
 * and plays one sound while holding the caller.
 */
#include "workflow/Sounds.h"

#include <chrono>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

namespace zantrel {

SoundFiles SoundFiles::FromRegistry() {
  const std::string folder = Ctx().programFolder.string();
  SoundFiles files;
  files.error = GetIniVal("Sounds", "MusicError", JoinPath(folder, "Error.wav"));
  files.part = GetIniVal("Sounds", "MusicPart", JoinPath(folder, "ReadPart.wav"));
  files.zone = GetIniVal("Sounds", "MusicZone", JoinPath(folder, "ReadZone.wav"));
  return files;
}

void PlaySound(const std::string& path) {
  // An empty or missing path only logs at level 9.
  if (path.empty() || !FileExists(path, true)) {
    DebugLog("PlaySound: no sound file: " + path, 9);
    return;
  }
  const Platform& platform = Ctx().platform;
  if (platform.sound) platform.sound->Play(path);
  // The sound plays for a fixed 1000 ms and is then stopped, so a longer sound is cut off. Without
  // a clock, Stop follows Play at once.
  if (platform.clock) platform.clock->Sleep(std::chrono::milliseconds(1000));
  if (platform.sound) platform.sound->Stop();
}

}  // namespace zantrel
