#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/stock/GoodsInBaskets.h"

namespace {

constexpr const char* kMilk = "Slot1/milk/牛奶/active/3.4";
constexpr const char* kEmpty = "Slot1/milk/牛奶/null/3.4";
constexpr const char* kBread = "Slot1/bread/面包/active/2";

// What a start puts back, by what the slot's record says by then.
TEST(GoodsInBasketsTest, AStartPutsBackOnlyIntoSlotsSavedEmpty) {
  const struct {
    const char* what;
    const char* slotAtStart;  // nullptr: no record at all
    const char* want;
    int back;
  } cases[] = {{"saved empty", kEmpty, kMilk, 1},
               {"no record any more", nullptr, kMilk, 1},
               {"filled again since", kBread, kBread, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryPreferences prefs;
    engine::Log log;
    prefs.SetString("unitSlot1", kMilk);
    const std::string entry = GoodsInBaskets::Hold(prefs, "unitSlot1");
    EXPECT_FALSE(entry.empty());
    if (c.slotAtStart)
      prefs.SetString("unitSlot1", c.slotAtStart);
    else
      prefs.SetString("unitSlot1", "");
    EXPECT_EQ(GoodsInBaskets::PutBack(prefs, log), c.back);
    EXPECT_EQ(prefs.GetString("unitSlot1"), c.want);
    EXPECT_EQ(prefs.GetString(GoodsInBaskets::kKey), "");
    // Once only.
    prefs.SetString("unitSlot1", kEmpty);
    EXPECT_EQ(GoodsInBaskets::PutBack(prefs, log), 0);
  }
}

// A paid good is forgotten once per holding: the same slot taken twice (filled
// in between) and paid once still has one good to put back.
TEST(GoodsInBasketsTest, ReleaseForgetsEachHoldingOnceAndAnEmptySlotHoldsNothing) {
  engine::MemoryPreferences prefs;
  engine::Log log;
  prefs.SetString("unitSlot1", kEmpty);
  EXPECT_EQ(GoodsInBaskets::Hold(prefs, "unitSlot1"), "");
  prefs.SetString("unitSlot1", kMilk);
  const std::string first = GoodsInBaskets::Hold(prefs, "unitSlot1");
  const std::string second = GoodsInBaskets::Hold(prefs, "unitSlot1");
  EXPECT_EQ(first, second);
  EXPECT_EQ(GoodsInBaskets::Entries(prefs.GetString(GoodsInBaskets::kKey)).size(), 2u);
  GoodsInBaskets::Release(prefs, {first});
  EXPECT_EQ(GoodsInBaskets::Entries(prefs.GetString(GoodsInBaskets::kKey)).size(), 1u);
  prefs.SetString("unitSlot1", kEmpty);
  EXPECT_EQ(GoodsInBaskets::PutBack(prefs, log), 1);
  EXPECT_EQ(prefs.GetString("unitSlot1"), kMilk);
  // A damaged value (a lone key line) puts nothing back and is forgotten.
  prefs.SetString(GoodsInBaskets::kKey, "unitSlot1");
  prefs.SetString("unitSlot1", kEmpty);
  EXPECT_EQ(GoodsInBaskets::PutBack(prefs, log), 0);
  EXPECT_EQ(prefs.GetString("unitSlot1"), kEmpty);
}

}  // namespace
