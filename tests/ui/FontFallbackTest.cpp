// The font's fallback chain: the CJK face, the Latin face, then the colour
// emoji face, whose glyphs keep their own colours through the atlas and the
// UI's quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::test::UiTestScene;

namespace {

constexpr char32_t kApple = 0x1F34E, kCart = 0x1F6D2;

// The share of a colour glyph's solid pixels that are clearly coloured (not grey).
float ColouredShare(const std::vector<std::uint8_t>& rgba) {
  int solid = 0, coloured = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i + 3] < 200) continue;
    ++solid;
    const auto [lo, hi] = std::minmax({rgba[i], rgba[i + 1], rgba[i + 2]});
    if (hi - lo > 40) ++coloured;
  }
  return solid > 0 ? static_cast<float>(coloured) / static_cast<float>(solid) : 0;
}

// The glyph's texels as they sit in its atlas page.
std::vector<std::uint8_t> AtlasTexels(const GlyphCache::Glyph& g) {
  std::vector<std::uint8_t> out;
  const int x0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(g.page->width)));
  const int y0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(g.page->height)));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      out.insert(out.end(), g.page->pixel(x0 + x, y0 + y), g.page->pixel(x0 + x, y0 + y) + g.page->bytesPerPixel());
  return out;
}

struct FontFallbackTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(font.Load({}, &error)) << error; }
  Font font;
  std::string error;
};

}  // namespace

TEST_F(FontFallbackTest, EmojiComeFromTheColourFaceInTheirOwnColours) {
  ASSERT_TRUE(font.hasColorEmoji()) << "install the package " << Font::kEmojiPackageHint;
  GlyphCache cache(font);
  constexpr int kPx = 32;
  const Font::Bitmap notdef = font.Render(0x10FFFD, kPx);
  for (char32_t c : {kApple, kCart}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_TRUE(font.HasGlyph(c));
    const Font::Bitmap b = font.Render(c, kPx);
    EXPECT_FALSE(b.missing);
    ASSERT_TRUE(b.ownColors);
    EXPECT_TRUE(b.coverage.empty());
    ASSERT_EQ(b.rgba.size(), static_cast<std::size_t>(b.width * b.height * 4));
    EXPECT_FALSE(b.width == notdef.width && b.height == notdef.height);
    // Scaled from the face's large bitmap to about one em, sitting on the baseline.
    EXPECT_GE(b.height, kPx);
    EXPECT_LE(b.height, kPx * 13 / 10);
    EXPECT_GE(b.top, kPx * 7 / 10);
    EXPECT_LE(b.top, kPx);
    EXPECT_NEAR(b.advance, static_cast<float>(b.width), 1.5f);
    EXPECT_GT(ColouredShare(b.rgba), 0.6f);  // a red apple, a pale blue cart

    const GlyphCache::Glyph& g = cache.Get(c, kPx);
    EXPECT_TRUE(g.ownColors);
    ASSERT_TRUE(g.page);
    EXPECT_EQ(g.page->format, engine::Image::Format::kRgba8);
    EXPECT_EQ(AtlasTexels(g), b.rgba);  // the atlas keeps the glyph's own colours
  }
}

// Drawn as white with that alpha: one coverage byte a texel, on a page apart from the colour glyphs.
TEST_F(FontFallbackTest, OrdinaryGlyphsAreTheirCoverageOnAnAlphaPage) {
  GlyphCache cache(font);
  for (char32_t c : std::u32string(U"超市A")) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    const Font::Bitmap b = font.Render(c, 24);
    EXPECT_FALSE(b.ownColors);
    EXPECT_TRUE(b.rgba.empty());
    const GlyphCache::Glyph& g = cache.Get(c, 24);
    EXPECT_FALSE(g.ownColors);
    ASSERT_TRUE(g.page);
    EXPECT_EQ(g.page->format, engine::Image::Format::kAlpha8);
    EXPECT_EQ(AtlasTexels(g), b.coverage);
  }
}

// Emoji take no room on the alpha pages; when the pages of one kind are full
// every page is wiped, the glyphs are made again and the generation moves on.
TEST_F(FontFallbackTest, FullPagesAreWipedAndBothKindsStartAgain) {
  ASSERT_TRUE(font.hasColorEmoji()) << "install the package " << Font::kEmojiPackageHint;
  GlyphCache cache(font, 64, 1);  // one 64-pixel alpha page, one 64-pixel colour page
  const GlyphCache::Glyph first = cache.Get(U'超', 24);
  const GlyphCache::Glyph apple = cache.Get(kApple, 24);
  ASSERT_TRUE(first.page && apple.page);
  EXPECT_NE(first.page, apple.page);
  EXPECT_EQ(apple.page->width, 64);
  EXPECT_EQ(cache.Get(U'市', 24).uv.x, first.uv.x + first.uv.width + 1.0f / 64);  // beside it, not after the emoji
  const std::uint64_t before = cache.generation();
  for (char32_t c : std::u32string(U"店铺余额商品级别")) cache.Get(c, 24);
  EXPECT_GT(cache.generation(), before);
  // The apple's old page was wiped: asked again, it is drawn again where it now sits.
  const GlyphCache::Glyph again = cache.Get(kApple, 24);
  ASSERT_TRUE(again.page);
  EXPECT_EQ(again.uv.x, 0);
  EXPECT_EQ(again.uv.y, 0);
  EXPECT_GT(again.page->alpha(again.width / 2, again.height / 2), 0);
}

TEST_F(FontFallbackTest, WithoutTheEmojiFaceEmojiHaveNoGlyphAndChineseIsUnchanged) {
  Font cjkOnly;
  ASSERT_TRUE(cjkOnly.Load({font.path(), false}, &error)) << error;
  EXPECT_FALSE(cjkOnly.hasColorEmoji());
  for (char32_t c : {kApple, kCart}) {
    EXPECT_FALSE(cjkOnly.HasGlyph(c));
    const Font::Bitmap b = cjkOnly.Render(c, 32);
    EXPECT_TRUE(b.missing);
    EXPECT_FALSE(b.ownColors);
  }
  const Font::Bitmap alone = cjkOnly.Render(U'超', 32), chained = font.Render(U'超', 32);
  EXPECT_FALSE(alone.missing);
  EXPECT_EQ(alone.coverage, chained.coverage);
  EXPECT_EQ(alone.top, chained.top);
}

TEST(TextEmojiTest, EmojiQuadsAreWhiteAndFadeOnlyWithTheTextsAlpha) {
  UiTestScene t;
  Text& label = UiFactory::CreateText(t.scene(), "Name", t.root(), "🍎超", 40, {}, {300, 60});
  ASSERT_TRUE(t.ui->fontAvailable());
  ASSERT_TRUE(t.ui->font().hasColorEmoji()) << "install the package " << Font::kEmojiPackageHint;
  label.color = Color(0.2f, 0.3f, 0.4f, 0.5f);
  t.Step();
  ASSERT_EQ(t.drawList->quads.size(), 2u);
  EXPECT_EQ(t.drawList->quads[0].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(t.drawList->quads[1].color, label.color);
  // A button's tint fades the emoji as well, but does not darken it.
  label.SetTint(Color(0.5f, 0.5f, 0.5f, 0.5f));
  t.Step();
  ASSERT_EQ(t.drawList->quads.size(), 2u);
  EXPECT_EQ(t.drawList->quads[0].color, Color(1, 1, 1, 0.25f));
  EXPECT_EQ(t.drawList->quads[1].color, Color(0.1f, 0.15f, 0.2f, 0.25f));
}
