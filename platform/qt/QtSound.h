#pragma once
// Sounds through QSoundEffect: silent, without an error, where there is no audio device.
#include <memory>

#include "platform/Sound.h"

class QSoundEffect;

namespace zantrel {

class QtSound : public Sound {
 public:
  QtSound();
  ~QtSound() override;
  void Play(const std::string& wavFile) override;
  void Stop() override;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace zantrel
