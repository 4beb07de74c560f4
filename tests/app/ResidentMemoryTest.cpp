/*
 * Checks which memory mappings ResidentMemory picks to give back, when it asks for a trim, and
 * that a real trim leaves the process working. The first test parses invented smaps text and the
 * second passes invented scene numbers and clock times. The last one uses the mappings of the test
 * process itself and is skipped where the system does not offer them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/ResidentMemory.h"

namespace {

using engine::ResidentMemory;

// One mapping of /proc/PID/smaps: its first line and the counts that decide.
std::string Mapping(const std::string& head, int privateDirtyKb, int anonymousKb) {
  // The other counts are the same for each mapping, so only the first line and the two arguments
  // can change the verdict.
  return head +
         "\nSize:                  16 kB\nRss:                   8 kB\nPrivate_Clean:         8 kB\nPrivate_Dirty:  " +
         std::to_string(privateDirtyKb) + " kB\nAnonymous:      " + std::to_string(anonymousKb) +
         " kB\nVmFlags: rd ex mr mw me\n";
}

TEST(ResidentMemory, OnlyUnchangedReadOnlyFileMappingsAreGivenBack) {
  struct Case {
    const char* what;
    std::string head;
    int dirty, anon;
    bool givenBack;
  };
  const Case cases[] = {
      {"library code", "7f00a0000000-7f00a0004000 r-xp 00000000 fe:00 332525   /usr/lib/libLLVM.so.1", 0, 0, true},
      {"a font read in place", "7f00a1000000-7f00a1004000 r--p 00000000 fe:00 4242   /usr/share/fonts/a.ttc", 0, 0,
       true},
      {"relocated constants", "7f00a2000000-7f00a2004000 r--p 0677c000 fe:00 332525   /usr/lib/libLLVM.so.1", 8, 8,
       false},
      {"patched code", "7f00a3000000-7f00a3004000 r-xp 00000000 fe:00 332525   /usr/lib/libold.so", 4, 0, false},
      {"writable data", "7f00a4000000-7f00a4004000 rw-p 06f9a000 fe:00 332525   /usr/lib/libLLVM.so.1", 0, 0, false},
      {"shared memory", "7f00a5000000-7f00a5004000 r--s 00000000 00:01 7   /SYSV00000000 (deleted)", 0, 0, false},
      {"compiled shaders", "7f00a6000000-7f00a6004000 r-xp 00000000 00:00 0 ", 0, 0, false},
      {"the heap", "55d0a7000000-55d0a7004000 rw-p 00000000 00:00 0   [heap]", 0, 8, false},
  };
  for (const Case& c : cases) {
    // Between two clean mappings, so that a wrong verdict cannot leak into its neighbours.
    std::istringstream smaps(Mapping("7f00b0000000-7f00b0001000 r-xp 00000000 fe:00 1   /usr/lib/before.so", 0, 0) +
                             Mapping(c.head, c.dirty, c.anon) +
                             Mapping("7f00b1000000-7f00b1001000 r-xp 00000000 fe:00 2   /usr/lib/after.so", 0, 0));
    const auto ranges = ResidentMemory::CleanFileRanges(smaps);
    // Both neighbours are always given back and make two ranges; a third appears only when the
    // mapping between them is clean as well.
    ASSERT_EQ(ranges.size(), c.givenBack ? 3u : 2u) << c.what;
    EXPECT_EQ(ranges.front().begin, 0x7f00b0000000u) << c.what;
    EXPECT_EQ(ranges.back().end, 0x7f00b1001000u) << c.what;
    if (c.givenBack) {
      // The whole mapping is one range: 0x7f00a0004000 less 0x7f00a0000000 is 0x4000.
      EXPECT_EQ(ranges[1].end - ranges[1].begin, 0x4000u) << c.what;
    }
  }
}

TEST(ResidentMemory, TrimsOnceASceneHasSettledAndAgainAfterTheNextOne) {
  ResidentMemory memory;
  const double settle = ResidentMemory::kSettleSeconds;
  // The wait starts with the first frame of a scene. Half the time is too early, the full time
  // trims, and a much later frame of the same scene does not trim again. Scene 1 at 40.0 starts a
  // new wait.
  EXPECT_FALSE(memory.AfterFrame(2, 10.0));
  EXPECT_FALSE(memory.AfterFrame(2, 10.0 + settle * 0.5));
  EXPECT_TRUE(memory.AfterFrame(2, 10.0 + settle));
  EXPECT_FALSE(memory.AfterFrame(2, 20.0 + settle * 4));
  EXPECT_FALSE(memory.AfterFrame(1, 40.0));
  EXPECT_TRUE(memory.AfterFrame(1, 40.0 + settle + 0.1));
}

TEST(ResidentMemory, TheProcessRunsOnAfterItsCodePagesAreGivenBack) {
  std::ifstream self("/proc/self/smaps");
  if (!self) GTEST_SKIP() << "no /proc/self/smaps here";
  EXPECT_FALSE(ResidentMemory::CleanFileRanges(self).empty());
  EXPECT_GT(ResidentMemory::Trim(), 0u);
  // Code and constants read again from their files: a string and a stream still work.
  std::ostringstream out;
  out << std::string("still") << ' ' << 42;
  EXPECT_EQ(out.str(), "still 42");
}

}  // namespace
