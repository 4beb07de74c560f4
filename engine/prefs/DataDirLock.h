#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a data folder (flock on DIR/prefs.lock), so that two
// game processes never write one save. The kernel drops it when the process
// ends, however it ends; the lock file itself stays and is harmless.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(DataDirLock&& o) noexcept;
  DataDirLock& operator=(DataDirLock&& o) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock without waiting. On failure returns false and says why in error.
  bool Acquire(const std::filesystem::path& dataDir, std::string& error);
  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace engine
