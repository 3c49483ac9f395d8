/*
 * Test sound service that records each played file in order and counts stop calls.
 */
#pragma once
// Records the files played.
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace zantrel {

class TestSound : public Sound {
 public:
  void Play(const std::string& wavFile) override { played.push_back(wavFile); }
  void Stop() override { ++stops; }

  std::vector<std::string> played;
  int stops = 0;
};

}  // namespace zantrel
