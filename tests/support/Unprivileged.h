#pragma once

#include <grp.h>
#include <unistd.h>

#include <filesystem>

// Root writes any file whatever its mode, so a test of a write-protected save
// runs the writer as the user nobody when the suite runs as root.
namespace unprivileged {

constexpr uid_t kNobody = 65534;

// Gives the folder and everything in it to nobody, who can then use it as its
// owner would; nothing to do when the suite does not run as root.
inline bool ShareWithNobody(const std::filesystem::path& dir) {
  if (geteuid() != 0) return true;
  bool ok = chown(dir.c_str(), kNobody, kNobody) == 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    ok = lchown(entry.path().c_str(), kNobody, kNobody) == 0 && ok;
  return ok;
}

// Leaves root for good; call it in a child process only. False when the
// system does not allow it.
inline bool DropRoot() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

}  // namespace unprivileged
