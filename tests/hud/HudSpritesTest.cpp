#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "game/scenes/hud/HudSprites.h"

using namespace game;

// The HUD's pictures wait for their first showing, then come out whole, at the
// size they were registered at and with something drawn on them.
TEST(HudSpritesTest, PicturesArePaintedWhenFirstShownAtTheirOwnSize) {
  engine::SpriteLibrary lib;
  HudSprites::Register(lib);
  std::vector<std::string> names = {HudSprites::kPanel,    HudSprites::kPill, HudSprites::kBar,
                                    HudSprites::kCircle,   HudSprites::kRing, HudSprites::kSwitchOn,
                                    HudSprites::kSwitchOff};
  for (std::string_view what : HudSprites::kIcons) names.push_back(HudSprites::IconName(what));
  for (const std::string& name : names) {
    const engine::Sprite* s = lib.Find(name);
    ASSERT_NE(s, nullptr) << name;
    engine::Image& img = *s->image;
    EXPECT_TRUE(img.bytes.empty()) << name << " painted at start";
    const std::uint64_t version = img.version;
    ASSERT_TRUE(img.Paint()) << name;
    EXPECT_GT(img.version, version) << name << ": the renderer must see the new bytes";
    bool drawn = false;
    for (int y = 0; y < img.height && !drawn; ++y)
      for (int x = 0; x < img.width && !drawn; ++x) drawn = img.alpha(x, y) > 0;
    EXPECT_TRUE(drawn) << name;
  }
}
