/*
 * Saves floats as the store level and checks the int that BotPlayer reads back from them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/BotPlayer.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/core/VornRef.h"

TEST(BotLevelTest, TheSavedLevelBecomesAWholeNumberWithinTheIntRange) {
  struct Case {
    float saved;
    int level;
  };
  constexpr int kMost = std::numeric_limits<int>::max();
  // 2147483648 is one more than the largest int, so it must clamp; 10.7 only loses its fraction.
  const Case cases[] = {{1, 1}, {10.7f, 10}, {0, 0}, {2147483648.0f, kMost}, {3e38f, kMost}, {-3e38f, -kMost - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    engine::MemoryPreferences prefs;
    prefs.SetFloat(VornRef::StoreLevel, c.saved);
    EXPECT_EQ(BotPlayer::StoreLevel(prefs), c.level);
  }
}
