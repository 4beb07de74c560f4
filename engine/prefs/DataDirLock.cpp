/*
 * Takes and drops an flock on prefs.lock in the data folder, with one open descriptor as the only
 * state. A value of -1 means no lock is held, and a move leaves its source at -1, so two objects
 * don't close the same descriptor.
 */
#include "engine/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::DataDirLock(DataDirLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& o) noexcept {
  if (this != &o) {
    Release();
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
  // Any lock held before is dropped first, so a failed call leaves this object holding none, even
  // when the folder is the same.
  Release();
  const std::filesystem::path file = dataDir / "prefs.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A write-protected lock file or folder locks as well: flock needs no write access.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which can overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      error = "another VornMart is already using the data folder " + dataDir.string() +
              "; close it first (or pick another folder with --data-dir)";
    else
      error = "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(err);
    return false;
  }
  fd_ = fd;
  return true;
}

void DataDirLock::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace engine
