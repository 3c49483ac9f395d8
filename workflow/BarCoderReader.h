#pragma once
// The bar-code reader object of the main window: assigning Scan raises OnChange, assigning
// Sound raises OnSound. Both keep the last value assigned.
#include <cstdint>
#include <functional>
#include <string>

namespace zantrel {

class BarCoderReader {
 public:
  std::function<void(std::int16_t)> OnChange;
  std::function<void(const std::string&)> OnSound;

  void SetScan(std::int16_t value);
  std::int16_t Scan() const { return scan_; }
  void SetSound(const std::string& path);
  const std::string& Sound() const { return sound_; }

 private:
  std::int16_t scan_ = 0;
  std::string sound_;
};

}  // namespace zantrel
