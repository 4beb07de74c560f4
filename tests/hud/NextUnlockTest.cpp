/*
 * Checks the line NextUnlockText::For makes for a store level: its wording against a table of
 * levels, then its fit on screen. The layout half runs once per window size, putting the longest
 * line from levels 0 to 300 into the scene's own text object and measuring it after one step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customize/CustomizePrices.h"
#include "game/scenes/hud/NextUnlockText.h"
#include "game/stock/CatalogueData.h"
#include "tests/hud/HudFixture.h"

using game::NextUnlockText;

namespace {

TEST(NextUnlockText, NamesWhatUnlocksNextAndAtWhichStoreLevel) {
  struct Case {
    float level;
    std::string line;
  };
  // The third row is built from CustomizePrices, so it follows a changed level or title. The line
  // names the level one below kRoomOneLevel, and the level passed in is one lower still.
  const Case cases[] = {
      {1, "商店级别2解锁：原味酸奶、抽纸"},
      {2, "商店级别5解锁：绿茶、柠檬"},
      {CustomizePrices::kRoomOneLevel - 2.0f,
       "商店级别" + std::to_string(CustomizePrices::kRoomOneLevel - 1) + "解锁：" + CustomizePrices::kRoomOneTitle},
      {1000, "所有商品和扩建都已解锁"},
  };
  for (const Case& c : cases) EXPECT_EQ(NextUnlockText::For(c.level), c.line) << c.level;
}

class NextUnlockLayoutTest : public game::test::HudFixture,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

// The longest line fits its box, beside the fixed buttons and the store's
// information, on every window shape.
TEST_P(NextUnlockLayoutTest, TheLongestLineFitsBesideTheOtherBlocks) {
  if (!ui->fontAvailable()) GTEST_SKIP() << "no CJK font installed";
  Resize(GetParam().first, GetParam().second);
  engine::ui::Text& line = *engine.scene().Find("NextUnlockText")->GetComponent<engine::ui::Text>();
  std::string longest;
  // size() counts UTF-8 bytes, so a Chinese character weighs three and a digit one. On a tie the
  // line of the lower level stays.
  for (int level = 0; level <= 300; ++level)
    if (const std::string l = NextUnlockText::For(static_cast<float>(level)); l.size() > longest.size()) longest = l;
  line.text = longest;
  Step();
  auto& rt = *line.gameObject().GetComponent<engine::ui::RectTransform>();
  EXPECT_TRUE(line.LayoutFor(*ui->glyphs(), rt.screenRect(), rt.pixelScale()).fits) << longest;
  const engine::Rect box = engine.scene().Find("NextUnlock")->GetComponent<engine::ui::RectTransform>()->screenRect();
  for (const char* other : {"TopButtons", "StoreInfo"})
    EXPECT_FALSE(box.Overlaps(engine.scene().Find(other)->GetComponent<engine::ui::RectTransform>()->screenRect()))
        << other;
}

INSTANTIATE_TEST_SUITE_P(Windows, NextUnlockLayoutTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{800, 1280}));

}  // namespace
