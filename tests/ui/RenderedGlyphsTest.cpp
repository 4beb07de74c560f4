// Draws the widget gallery in a real window (Mesa's software renderer on a
// private Xvfb display) and checks that its Chinese texts reach the screen as
// the font's own glyphs, not as missing-glyph boxes, and emoji in their own
// colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/InstallRendering.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/WidgetGallery.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbSuite.h"

using namespace engine;
using engine::ui::Font;
using engine::ui::PlacedGlyph;
using engine::ui::Text;
using engine::ui::TextLayout;
using engine::ui::UiNode;
using engine::ui::UiSystem;
using engine::ui::Utf8;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// How much of the text colour each pixel of the shot shows over the text's
// background, 0..1; summing it gives a glyph's ink as the font measures it.
struct InkMap {
  const engine::Image* shot = nullptr;
  std::array<float, 3> background{};
  std::array<float, 3> ink{};

  // x, y: window pixel, origin bottom left.
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= shot->width || y >= shot->height) return 0;
    const std::uint8_t* p = shot->pixel(x, shot->height - 1 - y);
    float num = 0, den = 0;
    for (int ch = 0; ch < 3; ++ch) {
      num += (static_cast<float>(p[ch]) - background[ch]) * (ink[ch] - background[ch]);
      den += (ink[ch] - background[ch]) * (ink[ch] - background[ch]);
    }
    return den > 0 ? std::clamp(num / den, 0.0f, 1.0f) : 0;
  }
};

// The per-channel median of a window rectangle: the background behind a text,
// whose glyphs cover only a minority of its box.
std::array<float, 3> Median(const engine::Image& shot, const Rect& r) {
  std::array<std::vector<int>, 3> ch;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      const std::uint8_t* p = shot.pixel(x, shot.height - 1 - y);
      for (int c = 0; c < 3; ++c) ch[c].push_back(p[c]);
    }
  std::array<float, 3> out{};
  for (int c = 0; c < 3; ++c) {
    if (ch[c].empty()) continue;
    auto mid = ch[c].begin() + static_cast<std::ptrdiff_t>(ch[c].size() / 2);
    std::nth_element(ch[c].begin(), mid, ch[c].end());
    out[c] = static_cast<float>(*mid);
  }
  return out;
}

// Ink of a glyph in a 3x3 grid over its box, as shares of the whole: the
// rough shape, robust to the sub-pixel placement of the quad.
using Grid = std::array<float, 9>;

Grid Normalised(Grid g) {
  float sum = 0;
  for (float v : g) sum += v;
  if (sum > 0)
    for (float& v : g) v /= sum;
  return g;
}

int Cell(float at, float size) { return std::clamp(static_cast<int>(at / size * 3), 0, 2); }

struct GlyphInk {
  float total = 0;
  Grid grid{};
  float interiorShare = 0;  // ink away from the box's border ring, as a share of all
};

GlyphInk ScreenInk(const InkMap& map, const Rect& r) {
  GlyphInk out;
  const float ring = std::max(1.0f, std::round(std::min(r.width, r.height) * 0.15f));
  float interior = 0;
  // One pixel of margin: bilinear sampling of a quad at a fractional position spreads its edge.
  for (int y = static_cast<int>(std::floor(r.y)) - 1; y <= static_cast<int>(std::ceil(r.y + r.height)); ++y)
    for (int x = static_cast<int>(std::floor(r.x)) - 1; x <= static_cast<int>(std::ceil(r.x + r.width)); ++x) {
      const float v = map.At(x, y);
      if (v <= 0) continue;
      const float lx = static_cast<float>(x) + 0.5f - r.x, ly = r.y + r.height - (static_cast<float>(y) + 0.5f);
      out.total += v;
      out.grid[static_cast<std::size_t>(Cell(ly, r.height) * 3 + Cell(lx, r.width))] += v;
      if (lx >= ring && lx <= r.width - ring && ly >= ring && ly <= r.height - ring) interior += v;
    }
  out.grid = Normalised(out.grid);
  out.interiorShare = out.total > 0 ? interior / out.total : 0;
  return out;
}

GlyphInk BitmapInk(const Font::Bitmap& b) {
  GlyphInk out;
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float v = b.coverage[static_cast<std::size_t>(y * b.width + x)] / 255.0f;
      out.total += v;
      out.grid[static_cast<std::size_t>(Cell(static_cast<float>(y) + 0.5f, h) * 3 +
                                        Cell(static_cast<float>(x) + 0.5f, w))] += v;
    }
  out.grid = Normalised(out.grid);
  return out;
}

std::string Hex(char32_t c) {
  std::ostringstream s;
  s << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c);
  return s.str();
}

struct GalleryText {
  const char* object;
  const char* text;
};

// The gallery's engine with the UI and the renderer, and a shot of its frames.
template <class Base>
class GalleryShot : public test_support::XvfbSuite<Base> {
 protected:
  void SetUp() override {
    test_support::XvfbSuite<Base>::SetUp();
    if (this->IsSkipped()) return;
    // Registered before the renderer, so the UI fills the draw list before it is drawn.
    ui_ = std::make_shared<UiSystem>(engine);
    engine.Provide<UiSystem>(ui_);
    if (!ui_->fontAvailable()) GTEST_SKIP() << "no CJK font installed; install the package " << Font::kPackageHint;
    InstallRendering(engine, false);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = std::filesystem::path(::testing::TempDir()) / ("vm-glyphs-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  engine::Image Shoot() {
    WindowOptions o = test_support::HiddenWindow(kWidth, kHeight, 3);
    o.screenshotPath = (dir_ / "gallery.png").string();
    o.dataDir = dir_.string();
    EXPECT_EQ(RunWindowed(engine, o), kExitOk);
    engine::Image img;
    EXPECT_TRUE(test_support::LoadShot(o.screenshotPath, img));
    return img;
  }

  // The object's node in the last layout, or null.
  const UiNode* NodeOf(const GameObject* object) const {
    const auto& nodes = ui_->nodes();
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == object; });
    return it == nodes.end() ? nullptr : &*it;
  }

  Engine engine{EngineConfig{7, false}};
  std::shared_ptr<UiSystem> ui_;
  std::filesystem::path dir_;
};

class RenderedGlyphsTest : public GalleryShot<::testing::TestWithParam<GalleryText>> {};
class RenderedEmojiTest : public GalleryShot<::testing::Test> {};

}  // namespace

TEST_P(RenderedGlyphsTest, EveryGlyphOnScreenIsTheFontsOwn) {
  const GalleryText& p = GetParam();
  const Font& font = ui_->font();
  const std::u32string chars = Utf8::Decode(p.text);
  std::u32string visible;
  for (char32_t c : chars)
    if (c != U' ') visible += c;
  for (char32_t c : visible) EXPECT_TRUE(font.HasGlyph(c)) << font.familyName() << " lacks " << Hex(c);

  engine::ui::BuildWidgetGallery(engine);
  const engine::Image shot = Shoot();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  GameObject* object = engine.scene().Find(p.object);
  ASSERT_NE(object, nullptr) << p.object;
  Text* text = object->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->text, p.text);
  const UiNode* node = NodeOf(object);
  ASSERT_NE(node, nullptr);
  // The layout the text drew itself with (it is kept while nothing changes).
  const TextLayout& layout = text->LayoutFor(*ui_->glyphs(), node->screenRect, node->pixelScale);
  const int pixelSize = std::max(
      1, static_cast<int>(std::lround(static_cast<float>(text->renderedFontSize()) * std::abs(node->pixelScale.y))));

  std::u32string placed;
  for (const PlacedGlyph& g : layout.glyphs) placed += g.c;
  ASSERT_EQ(Utf8::Encode(placed), Utf8::Encode(visible)) << "every character gets a glyph with ink";

  // Each glyph's quad is in the frame's draw list, where the layout says.
  const auto& quads = engine.services().Get<DrawList2D>().quads;
  const float ox = std::round(node->screenRect.x), oy = std::round(node->screenRect.y);
  std::vector<Rect> boxes;
  for (const PlacedGlyph& g : layout.glyphs) {
    const Rect r(ox + g.rect.x, oy + g.rect.y, g.rect.width, g.rect.height);
    const bool drawn = std::any_of(quads.begin(), quads.end(), [&](const Quad2D& q) {
      return q.image == g.page && std::abs(q.rect.x - r.x) < 0.01f && std::abs(q.rect.y - r.y) < 0.01f &&
             q.rect.width == r.width && q.rect.height == r.height;
    });
    EXPECT_TRUE(drawn) << Hex(g.c) << " has no quad in the draw list";
    boxes.push_back(r);
  }

  InkMap map;
  map.shot = &shot;
  map.background = Median(shot, node->screenRect);
  map.ink = {text->color.r * 255, text->color.g * 255, text->color.b * 255};
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    const char32_t c = layout.glyphs[i].c;
    const Font::Bitmap bitmap = font.Render(c, pixelSize);
    EXPECT_FALSE(bitmap.missing) << Hex(c);
    ASSERT_EQ(bitmap.width, static_cast<int>(boxes[i].width)) << Hex(c) << " at " << pixelSize << " px";
    ASSERT_EQ(bitmap.height, static_cast<int>(boxes[i].height)) << Hex(c) << " at " << pixelSize << " px";
    const GlyphInk want = BitmapInk(bitmap), got = ScreenInk(map, boxes[i]);
    ASSERT_GT(want.total, 0) << Hex(c);
    EXPECT_NEAR(got.total / want.total, 1.0f, 0.15f)
        << Hex(c) << ": ink on screen " << got.total << ", in the font " << want.total;
    float shapeError = 0;
    for (std::size_t k = 0; k < 9; ++k) shapeError = std::max(shapeError, std::abs(got.grid[k] - want.grid[k]));
    EXPECT_LT(shapeError, 0.06f) << Hex(c) << ": the ink is spread unlike the font's glyph";
    // A missing-glyph box draws only its outline.
    EXPECT_GT(got.interiorShare, 0.25f) << Hex(c) << ": ink only on the border of its box, a missing-glyph box";
  }
}

INSTANTIATE_TEST_SUITE_P(Gallery, RenderedGlyphsTest,
                         ::testing::Values(GalleryText{"PriceCash", "店铺余额: $700.00"},
                                           GalleryText{"NameStore", "超市"}),
                         [](const ::testing::TestParamInfo<GalleryText>& i) { return std::string(i.param.object); });

TEST_F(RenderedEmojiTest, EmojiReachTheScreenInTheirOwnColours) {
  ASSERT_TRUE(ui_->font().hasColorEmoji()) << "install the package " << Font::kEmojiPackageHint;
  engine::ui::BuildWidgetGallery(engine);
  GameObject* object = engine.scene().Find("NameStore");
  ASSERT_NE(object, nullptr);
  Text* text = object->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  text->text = "🍎🛒超市";
  // Green: an emoji tinted by the text's colour would lose its red.
  text->color = Color(0.3f, 0.9f, 0.3f);
  const engine::Image shot = Shoot();
  const UiNode* node = NodeOf(object);
  ASSERT_NE(node, nullptr);
  const TextLayout& layout = text->LayoutFor(*ui_->glyphs(), node->screenRect, node->pixelScale);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  const std::array<float, 3> background = Median(shot, node->screenRect);
  const float ox = std::round(node->screenRect.x), oy = std::round(node->screenRect.y);
  for (std::size_t i = 0; i < 2; ++i) {
    const PlacedGlyph& g = layout.glyphs[i];
    SCOPED_TRACE(Hex(g.c));
    ASSERT_TRUE(g.ownColors);
    // What the glyph's texels add over the background, channel by channel,
    // against what the screen shows in its box (one pixel of margin for the
    // bilinear spread of a quad at a fractional position).
    std::array<double, 3> want{}, got{};
    const int x0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(g.page->width)));
    const int y0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(g.page->height)));
    for (int y = 0; y < static_cast<int>(g.rect.height); ++y)
      for (int x = 0; x < static_cast<int>(g.rect.width); ++x) {
        const std::uint8_t* t = g.page->pixel(x0 + x, y0 + y);
        for (int ch = 0; ch < 3; ++ch) want[ch] += t[3] / 255.0 * (t[ch] - background[ch]);
      }
    const Rect r(ox + g.rect.x, oy + g.rect.y, g.rect.width, g.rect.height);
    for (int y = static_cast<int>(std::floor(r.y)) - 1; y <= static_cast<int>(std::ceil(r.yMax())); ++y)
      for (int x = static_cast<int>(std::floor(r.x)) - 1; x <= static_cast<int>(std::ceil(r.xMax())); ++x) {
        const std::uint8_t* p = shot.pixel(x, shot.height - 1 - y);
        for (int ch = 0; ch < 3; ++ch) got[ch] += p[ch] - background[ch];
      }
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(got[ch], want[ch], std::abs(want[ch]) * 0.08 + 200.0) << "channel " << ch;
  }
  for (std::size_t i = 2; i < 4; ++i) EXPECT_FALSE(layout.glyphs[i].ownColors) << Hex(layout.glyphs[i].c);
}
