#include "engine/app/ResidentMemory.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// A mapping's first line: "begin-end perms offset dev inode [path]", begin in lowercase hex.
bool IsMappingLine(const std::string& line) {
  return !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
         !std::isupper(static_cast<unsigned char>(line[0]));
}

struct Mapping {
  ResidentMemory::Range range;
  bool clean = false;  // read-only, from a file, and so far no page of its own
};

Mapping ParseMapping(const std::string& line) {
  std::istringstream in(line);
  std::string span, perms, offset, device;
  unsigned long long inode = 0;
  in >> span >> perms >> offset >> device >> inode;
  Mapping m;
  const std::size_t dash = span.find('-');
  if (dash == std::string::npos || perms.size() < 4) return m;
  m.range.begin = static_cast<std::uintptr_t>(std::stoull(span.substr(0, dash), nullptr, 16));
  m.range.end = static_cast<std::uintptr_t>(std::stoull(span.substr(dash + 1), nullptr, 16));
  // Read-only and private: code, or constants and font files read in place.
  m.clean = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && inode != 0 && m.range.end > m.range.begin;
  return m;
}

// "Private_Dirty:  12 kB" or "Anonymous:  4 kB" above zero: the mapping holds pages of its own.
bool HoldsOwnPages(const std::string& line) {
  for (const char* field : {"Private_Dirty:", "Anonymous:"})
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::char_traits<char>::length(field))) > 0;
  return false;
}

}  // namespace

bool ResidentMemory::AfterFrame(int sceneIndex, double wallSeconds) {
  if (sceneIndex != scene_) {
    scene_ = sceneIndex;
    shownAt_ = wallSeconds;
    trimmed_ = false;
    return false;
  }
  if (trimmed_ || wallSeconds - shownAt_ < kSettleSeconds) return false;
  Trim();
  trimmed_ = true;
  return true;
}

std::vector<ResidentMemory::Range> ResidentMemory::CleanFileRanges(std::istream& smaps) {
  std::vector<Range> out;
  Mapping current;
  std::string line;
  auto close = [&] {
    if (current.clean) out.push_back(current.range);
  };
  while (std::getline(smaps, line)) {
    if (IsMappingLine(line)) {
      close();
      current = ParseMapping(line);
    } else if (current.clean && HoldsOwnPages(line)) {
      current.clean = false;
    }
  }
  close();
  return out;
}

std::size_t ResidentMemory::Trim() {
  std::size_t dropped = 0;
#if defined(__linux__)
  std::ifstream smaps("/proc/self/smaps");
  for (const Range& r : CleanFileRanges(smaps))
    if (madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED) == 0) dropped += r.end - r.begin;
#endif
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  return dropped;
}

}  // namespace engine
