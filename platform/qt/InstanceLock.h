#pragma once
// A per-user lock held while a program runs, so a second copy can tell that the first is
// running. The operating system releases it when the holder ends, also after a crash.
#include <string>

namespace zantrel {

class InstanceLock {
 public:
  // name: the program's name; the lock file lives in the user's runtime folder.
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock; false when another holder has it.
  bool TryLock();
  bool Held() const { return fd_ >= 0; }
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  int fd_ = -1;
};

}  // namespace zantrel
