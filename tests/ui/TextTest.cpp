/*
 * Checks text on its way from UTF-8 bytes to coloured quads in the draw list. The lower-level
 * tests load a Font themselves and ask a GlyphCache or TextGenerator directly, so they need no
 * scene. The others put widgets into a UiTestScene, call Step to run a frame, and only then read
 * the draw list or the rendered font size. Expected values mostly come from the font in use, since
 * its glyph shapes and advances are not fixed here.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::test::UiTestScene;

namespace {

// Four Chinese characters, a colon, a space and seven ASCII characters; the counts 13 and 12 in
// the tests below depend on this exact text.
const std::string kBalance = "店铺余额: $700.00";

// The start value 0L makes the sum a long; a byte-sized start value would wrap at 256.
long Ink(const std::vector<std::uint8_t>& coverage) { return std::accumulate(coverage.begin(), coverage.end(), 0L); }

// The alpha a cached glyph occupies in its atlas page.
long InkInAtlas(const GlyphCache::Glyph& g) {
  // A glyph without a page counts as no ink, so it fails the comparison with a font bitmap whose
  // ink is above zero.
  if (!g.page) return 0;
  // uv holds fractions of the page, so multiplying by the page size gives texels back. Rounding
  // matters: a product just under a whole number would otherwise be cut to the texel before it.
  const int x0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(g.page->width)));
  const int y0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(g.page->height)));
  long sum = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) sum += g.page->alpha(x0 + x, y0 + y);
  return sum;
}

}  // namespace

TEST(Utf8Test, RoundTripsAndDropsMalformedBytes) {
  EXPECT_EQ(Utf8::Decode(kBalance).size(), 13u);
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(kBalance)), kBalance);
  // C3 opens a two-byte sequence but 28 is a plain "(", so only C3 is dropped and the bracket
  // survives.
  EXPECT_EQ(Utf8::Decode("a\xC3\x28z\xE5"), U"a(z");  // a broken pair and a cut-off sequence
  EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"");           // overlong form
}

TEST(FontTest, GlyphCacheRendersTheBalanceLineWithRealGlyphs) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load({}, &error)) << error;
  GlyphCache cache(font);
  // The missing-glyph shape, to tell a real glyph from a box.
  const Font::Bitmap notdef = font.Render(0x10FFFD, 32);
  // The shape comparison below means nothing if the font really has this code point.
  ASSERT_TRUE(notdef.missing);
  for (char32_t c : Utf8::Decode(kBalance)) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    ASSERT_TRUE(font.HasGlyph(c));
    const GlyphCache::Glyph& g = cache.Get(c, 32);
    EXPECT_FALSE(g.missing);
    EXPECT_GT(g.advance, 0);
    // A space has an advance but no ink, so it stops before the ink checks.
    if (c == U' ') continue;
    const Font::Bitmap own = font.Render(c, 32);
    ASSERT_GT(Ink(own.coverage), 0);
    EXPECT_EQ(InkInAtlas(g), Ink(own.coverage));  // the atlas holds the font's own shape
    // A real glyph may share the box's size, so only equal width, height and coverage together
    // count as the box.
    EXPECT_FALSE(own.width == notdef.width && own.height == notdef.height && own.coverage == notdef.coverage);
  }
}

TEST(TextTest, DrawsOneQuadPerVisibleGlyph) {
  UiTestScene t;
  Text& label = UiFactory::CreateText(t.scene(), "PriceCash", t.root(), kBalance, 48, {}, {800, 80});
  t.Step();
  ASSERT_TRUE(t.ui->fontAvailable());
  ASSERT_EQ(t.drawList->quads.size(), 12u);  // 13 characters, one space
  float lastX = -1;
  for (const Quad2D& q : t.drawList->quads) {
    ASSERT_TRUE(q.image);
    EXPECT_GT(q.rect.width, 0);
    EXPECT_GT(q.rect.x, lastX);  // left to right on one line
    lastX = q.rect.x;
    EXPECT_EQ(q.color, Color::black());
  }
  // Centred in its box.
  const Rect box = label.rectTransform()->screenRect();
  const float left = t.drawList->quads.front().rect.x - box.x;
  const float right = box.xMax() - t.drawList->quads.back().rect.xMax();
  // Quads wrap the ink, not the advances, so the two margins may differ by a few pixels.
  EXPECT_NEAR(left, right, 6.0f);
  EXPECT_GT(label.preferredWidth(), 200);
  EXPECT_LT(label.preferredWidth(), 800);
}

TEST(TextTest, ColourTagsColourTheirPartAndOtherMarkupStaysText) {
  Color c;
  ASSERT_TRUE(RichText::ParseColor(U"#14EE00", c));
  EXPECT_EQ(c, Color::Hex(0x14EE00));
  const auto chars = RichText::Parse(U"12.5<color=#14EE00>$</color><foo>", Color::white(), true);
  std::u32string shown;
  for (const auto& rc : chars) shown.push_back(rc.c);
  EXPECT_EQ(shown, U"12.5$<foo>");
  // Indices count shown characters: "12.5" is 0 to 3, "$" is 4 and "<foo>" starts at 5, where the
  // base colour must be back.
  EXPECT_EQ(chars[3].color, Color::white());
  EXPECT_EQ(chars[4].color, Color::Hex(0x14EE00));
  EXPECT_EQ(chars[5].color, Color::white());
  // With rich text off the tags stay: 15 characters, the "$" and 8 more make 24.
  EXPECT_EQ(RichText::Parse(U"<color=#14EE00>$</color>", Color::white(), false).size(), 24u);

  UiTestScene t;
  UiFactory::CreateText(t.scene(), "TotalPrice", t.root(), "0<color=#14EE00>$</color>", 40, {}, {300, 60});
  t.Step();
  ASSERT_EQ(t.drawList->quads.size(), 2u);
  EXPECT_EQ(t.drawList->quads[0].color, Color::black());
  EXPECT_EQ(t.drawList->quads[1].color, Color::Hex(0x14EE00));
}

TEST(TextTest, WrapsChineseAndTruncatesAndBestFits) {
  Font font;
  ASSERT_TRUE(font.Load({}, nullptr));
  GlyphCache cache(font);
  TextSettings s;
  s.pixelSize = 20;
  s.width = 100;  // five 20-pixel characters a line
  s.height = 1000;
  const std::u32string line = U"最多订购5件商品没有足够的钱";
  const TextLayout wrapped = TextGenerator::Layout(cache, line, s);
  // The thirteen Chinese characters alone take about 260 pixels, which cannot fit in two lines of
  // 100.
  EXPECT_GE(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.width, 100.5f);
  s.height = 30;  // room for one line
  const TextLayout cut = TextGenerator::Layout(cache, line, s);
  EXPECT_EQ(cut.lineCount, 1);
  EXPECT_FALSE(cut.fits);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // With both limits lifted only the newline breaks the text, not the space.
  EXPECT_EQ(TextGenerator::Layout(cache, U"a b\nc", s).lineCount, 2);

  UiTestScene t;
  Text& fit = UiFactory::CreateText(t.scene(), "Fit", t.root(), "价格太高，没办法", 80, {}, {200, 60});
  fit.resizeTextForBestFit = true;
  fit.resizeTextMinSize = 10;
  fit.resizeTextMaxSize = 80;
  t.Step();
  // Size 80 cannot fit a box 60 pixels high, so best fit has to shrink the text.
  EXPECT_LT(fit.renderedFontSize(), 80);
  EXPECT_GE(fit.renderedFontSize(), 10);
  for (const Quad2D& q : t.drawList->quads) EXPECT_LE(q.rect.xMax(), fit.rectTransform()->screenRect().xMax() + 1);
}

// A comma or full stop that would start a line takes the character before it
// along; without any earlier place to break, the line still breaks.
TEST(TextTest, ClosingPunctuationNeverStartsALine) {
  Font font;
  ASSERT_TRUE(font.Load({}, nullptr));
  GlyphCache cache(font);
  TextSettings s;
  s.pixelSize = 20;
  s.width = 0;
  // Summing the font's real advances makes exactly five characters fill the line, whatever font is
  // loaded.
  for (char32_t c : std::u32string_view(U"一二三四五")) s.width += cache.Get(c, 20).advance;  // five characters a line
  s.height = 1000;
  // Carets on the same line share a y, so comparing two of them tells whether a break lies
  // between.
  const auto lineOf = [](const TextLayout& l, std::size_t k) { return l.carets.at(k).y; };
  for (const std::u32string text : {U"一二三四五，六", U"一二三四五。", U"一二三四五」"}) {
    const TextLayout l = TextGenerator::Layout(cache, text, s);
    ASSERT_EQ(l.lineCount, 2);
    EXPECT_NE(lineOf(l, 3), lineOf(l, 4));  // the fifth character went down
    EXPECT_EQ(lineOf(l, 4), lineOf(l, 5));  // with its punctuation
  }
  const TextLayout plain = TextGenerator::Layout(cache, U"一二三四五六", s);
  EXPECT_EQ(lineOf(plain, 3), lineOf(plain, 4));  // other characters break where the line is full
}

TEST(TextTest, MissingFontIsReportedAndTheUiStillRuns) {
  UiSystem::Options options;
  options.font.path = "/nonexistent/font.ttc";
  options.font.searchSystemFonts = false;
  UiTestScene t(1920, 1080, options);
  UiFactory::CreateImage(t.scene(), "Panel", t.root(), Color::white(), {}, {100, 100});
  UiFactory::CreateText(t.scene(), "Label", t.root(), kBalance, 40, {}, {600, 60});
  Button& b = UiFactory::CreateButton(t.scene(), "B", t.root(), "确定", {0, 300}, {200, 80});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  // Three frames, so a message logged per frame would be counted more than once.
  t.Step(3);
  EXPECT_FALSE(t.ui->fontAvailable());
  EXPECT_EQ(t.engine.log().Count("fonts-wqy-microhei"), 1);  // said once, not every frame
  EXPECT_EQ(t.drawList->quads.size(), 2u);                   // the panel and the button, no glyphs
  t.Click(UiTestScene::Centre(b));
  EXPECT_EQ(clicks, 1);
}
