#include "platform/qt/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace zantrel {

namespace {

std::string RuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  // The user's id keeps two users apart in the shared temporary folder.
  return (std::filesystem::temp_directory_path() / ("zantrel-" + std::to_string(getuid())))
      .string();
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name)
    : file_((std::filesystem::path(RuntimeFolder()) / (name + ".lock")).string()) {}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock; the file stays for the next run
}

bool InstanceLock::TryLock() {
  if (fd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
  const int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // nowhere to keep a lock: do not stop the shop's console over it
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace zantrel
