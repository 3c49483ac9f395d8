#pragma once
// The console's sounds: the three sound files of the registry and the one way a sound plays.
#include <string>

namespace zantrel {

struct SoundFiles {
  std::string error;  // Sounds/MusicError, default <program folder>/Error.wav
  std::string part;   // Sounds/MusicPart, default <program folder>/ReadPart.wav
  std::string zone;   // Sounds/MusicZone, default <program folder>/ReadZone.wav

  // Reads (and records) the three registry values.
  static SoundFiles FromRegistry();
};

// Plays the file and holds the window for a second; a missing file plays nothing.
void PlaySound(const std::string& path);

}  // namespace zantrel
