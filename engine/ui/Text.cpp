/*
 * Lays out a string with glyphs from the UI's cache and adds one quad per visible glyph to the
 * draw list. Drawing goes through LayoutFor and size queries through MeasurePreferred; each keeps
 * its last result under a key of its inputs and the cache generation, so unchanged text is not
 * laid out again. Layout works in pixels, while preferred sizes are returned in canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

GlyphCache* Text::Glyphs() const {
  if (!isAttached()) return nullptr;
  auto* ui = engine().services().Find<UiSystem>();
  return ui ? ui->glyphs() : nullptr;
}

TextSettings Text::Settings(int size, const Rect& box, float scale) const {
  TextSettings s;
  // Glyphs are sized in whole screen pixels, at least 1: size 14 at scale 1.5 gives 21.
  s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  s.width = box.width;
  s.height = box.height;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.color = color;
  return s;
}

const TextLayout& Text::LayoutFor(GlyphCache& cache, const Rect& box, Vector2 pixelScale) {
  // The floor keeps a zero scale out of the layout, and a mirrored scale counts as positive.
  const float scale = std::max(1e-4f, std::abs(pixelScale.y));
  // Each setting that affects the layout must be in this key, or a change to it would keep showing
  // the old one. The box position is absent because Populate adds it, and the tint because it is
  // applied per quad.
  const LayoutKey key{
      text,
      {static_cast<float>(fontSize), box.width, box.height, scale, lineSpacing, color.r, color.g, color.b, color.a},
      {static_cast<int>(alignment), static_cast<int>(horizontalOverflow), static_cast<int>(verticalOverflow),
       supportRichText ? 1 : 0, resizeTextForBestFit ? 1 : 0, resizeTextMinSize, resizeTextMaxSize},
      cache.generation()};
  if (key == layoutKey_) return layout_;
  const std::u32string chars = Utf8::Decode(text);
  int size = fontSize;
  if (resizeTextForBestFit) {
    // The largest size that fits, by bisection between the two bounds.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    // If no size fits, the lower bound remains.
    size = lo;
    // Each fitting size raises lo and each failing one lowers hi. From 10 to 40, 25 is tried
    // first, then 32 if it fits or 17 if it doesn't. This relies on every size below a fitting one
    // fitting too.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (TextGenerator::Layout(cache, chars, Settings(mid, box, scale)).fits) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  const std::uint64_t before = cache.generation();
  layout_ = TextGenerator::Layout(cache, chars, Settings(size, box, scale));
  // A generation change during the layout means its glyphs may come from before and after the
  // change, so it is laid out once more.
  if (cache.generation() != before) layout_ = TextGenerator::Layout(cache, chars, Settings(size, box, scale));
  renderedSize_ = size;
  layoutKey_ = key;
  // The key was built before the layout ran; keeping its old generation would make the next call
  // miss.
  layoutKey_.generation = cache.generation();
  return layout_;
}

void Text::MeasurePreferred() const {
  GlyphCache* cache = Glyphs();
  RectTransform* rt = rectTransform();
  if (!cache || !rt) {
    preferred_ = Vector2::zero();
    return;
  }
  const Vector2 ps = rt->layoutScale();
  const float scale = std::max(1e-4f, std::abs(ps.y));
  const float width = rt->layoutRect().width * std::abs(ps.x);
  // Unused slots stay 0. Colour and alignment are left out, so changing them does not trigger a
  // new measurement.
  const LayoutKey key{text,
                      {static_cast<float>(fontSize), width, 0, scale, lineSpacing, 0, 0, 0, 0},
                      {static_cast<int>(horizontalOverflow), supportRichText ? 1 : 0, 0, 0, 0, 0, 0},
                      cache->generation()};
  if (key == preferredKey_) return;
  const std::u32string chars = Utf8::Decode(text);
  // Width is measured in a practically unlimited box, so only the text's own line breaks count.
  // Best fit plays no part: fontSize is used as set.
  TextSettings s = Settings(fontSize, Rect(0, 0, 1e7f, 1e7f), scale);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  preferred_.x = TextGenerator::Layout(*cache, chars, s).width / scale;
  // Height depends on wrapping, so this second layout uses the current width and the text's own
  // horizontal mode.
  s = Settings(fontSize, Rect(0, 0, width, 1e7f), scale);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  preferred_.y = TextGenerator::Layout(*cache, chars, s).height / scale;
  preferredKey_ = key;
}

float Text::preferredWidth() const {
  MeasurePreferred();
  return preferred_.x;
}

float Text::preferredHeight() const {
  MeasurePreferred();
  return preferred_.y;
}

void Text::Populate(UiDrawContext& ctx) {
  if (!ctx.list || !ctx.glyphs || text.empty()) return;
  const Rect box = ctx.screenRect;
  const TextLayout& l = LayoutFor(*ctx.glyphs, box, ctx.pixelScale);
  // Rounding the origin places the whole block on a full pixel and keeps the spacing between
  // glyphs unchanged.
  const float ox = std::round(box.x), oy = std::round(box.y);
  for (const PlacedGlyph& g : l.glyphs) {
    Quad2D q;
    q.rect = Rect(ox + g.rect.x, oy + g.rect.y, g.rect.width, g.rect.height);
    q.uv = g.uv;
    // An emoji keeps its own colours; the text and its tint only fade it.
    q.color = g.ownColors ? Color(1, 1, 1, g.color.a * tint_.a) : g.color * tint_;
    q.image = g.page;
    q.clip = ctx.clip;
    if (q.color.a > 0) ctx.list->Add(q);
  }
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Field("horizontalOverflow", horizontalOverflow);
  v.Field("verticalOverflow", verticalOverflow);
  v.Field("lineSpacing", lineSpacing);
  v.Field("supportRichText", supportRichText);
  v.Field("resizeTextForBestFit", resizeTextForBestFit);
  v.Field("resizeTextMinSize", resizeTextMinSize);
  v.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine::ui
