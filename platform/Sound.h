#pragma once
// The multimedia device: plays ".wav" files; silent where there is no audio device.
#include <string>

namespace zantrel {

class Sound {
 public:
  virtual ~Sound() = default;
  // Opens the file on the device and starts playing it; returns at once.
  virtual void Play(const std::string& wavFile) = 0;
  // Stops and closes the device.
  virtual void Stop() = 0;
};

}  // namespace zantrel
