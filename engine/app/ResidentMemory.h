#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

namespace engine {

// Gives back memory a settled scene no longer touches: the allocator's free
// pages, and the resident pages of library code and font files that were
// read only while the scene started (the software GL driver's shader
// compiler above all, about 50 MB). Such pages are unchanged copies of their
// files: the kernel maps them in again from the file cache when they are
// read, as after memory pressure.
class ResidentMemory {
 public:
  static constexpr double kSettleSeconds = 3;

  struct Range {
    std::uintptr_t begin = 0, end = 0;
  };

  // Call after every frame with the wall clock; trims once a scene has been
  // shown for kSettleSeconds, and again after the next scene change. True
  // when it trimmed.
  bool AfterFrame(int sceneIndex, double wallSeconds);

  // The mappings of /proc/PID/smaps text that are read-only, private,
  // backed by a file and hold no page of their own.
  static std::vector<Range> CleanFileRanges(std::istream& smaps);
  // Returns the bytes of file mappings dropped from the resident set.
  static std::size_t Trim();

 private:
  int scene_ = -1;
  double shownAt_ = 0;
  bool trimmed_ = false;
};

}  // namespace engine
