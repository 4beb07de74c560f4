/*
 * Draws a sprite or a plain colour as quads in the frame's draw list. Populate is the entry: it
 * paints the picture if need be, then either hands a bordered sprite to AddSliced for up to nine
 * quads, or fits the aspect and adds a single quad. Horizontal and vertical fills crop that quad
 * and its uv together, while a partial radial fill swaps in a picture from RadialTexture with the
 * unfilled part transparent. That picture is kept between frames and rebuilt when the fill
 * settings, the source picture or its version change.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

void Image::SetSprite(const Sprite* s) { sprite = s ? *s : Sprite{}; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !hasSprite()) return;
  // Anchors are brought together first so that sizeDelta alone decides the size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {sprite.pixels.width, sprite.pixels.height};
}

float Image::preferredSize(Axis a) const {
  // Zero is an opinion, unlike a negative value: an image without a sprite asks for no room.
  if (!hasSprite()) return 0;
  return a == Axis::Horizontal ? sprite.pixels.width : sprite.pixels.height;
}

Rect Image::SpriteUv() const {
  if (!hasSprite() || sprite.image->width <= 0 || sprite.image->height <= 0) return Rect(0, 0, 1, 1);
  Rect px = sprite.pixels;
  // An empty pixel rectangle stands for the whole picture. Otherwise a 32x32 region at (64, 0) of
  // a 128x64 picture gives uv (0.5, 0, 0.25, 0.5).
  if (px.width <= 0 || px.height <= 0)
    px = Rect(0, 0, static_cast<float>(sprite.image->width), static_cast<float>(sprite.image->height));
  const auto w = static_cast<float>(sprite.image->width), h = static_cast<float>(sprite.image->height);
  return Rect(px.x / w, px.y / h, px.width / w, px.height / h);
}

Rect Image::AspectFitted(const Rect& r) const {
  if (!preserveAspect || !hasSprite() || sprite.pixels.width <= 0 || sprite.pixels.height <= 0) return r;
  const float aspect = sprite.pixels.width / sprite.pixels.height;
  if (r.height <= 0) return r;
  // Too wide, so the height stays and the sides are trimmed: a square sprite in a 200x100
  // rectangle becomes 100x100, moved right by 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
  }
  const float h = r.width / aspect;
  return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

void Image::AddSliced(UiDrawContext& ctx, const Rect& r, Color c) const {
  const Rect uv = SpriteUv();
  const float bpx = sprite.border;
  // Border in window pixels, shrunk when the rectangle is smaller than two borders.
  float bx = bpx * ctx.pixelScale.x, by = bpx * ctx.pixelScale.y;
  // A 20 pixel border in a rectangle 30 wide becomes 15, which leaves the middle column empty; the
  // loop skips it. The uv border is not shrunk, so the whole border is squeezed in.
  bx = std::min(bx, r.width * 0.5f);
  by = std::min(by, r.height * 0.5f);
  // Divided by the whole picture's size, not the sprite's, because uv covers the whole picture.
  const float ux = bpx / static_cast<float>(std::max(1, sprite.image->width));
  const float uy = bpx / static_cast<float>(std::max(1, sprite.image->height));
  const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  const float ys[4] = {r.y, r.y + by, r.yMax() - by, r.yMax()};  // bottom to top
  const float us[4] = {uv.x, uv.x + ux, uv.xMax() - ux, uv.xMax()};
  const float vs[4] = {uv.yMax(), uv.yMax() - uy, uv.y + uy, uv.y};  // v runs top-down
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Quad2D q;
      q.rect = Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      if (q.rect.width <= 0 || q.rect.height <= 0) continue;
      // ys rises while vs falls, so the upper edge vs[j + 1] is the smaller v and the height stays
      // positive.
      q.uv = Rect(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]);
      q.color = c;
      q.image = sprite.image;
      q.clip = ctx.clip;
      ctx.list->Add(q);
    }
}

std::shared_ptr<const engine::Image> Image::RadialTexture() {
  // The amount is rounded to 1/720, half a degree, so smaller changes reuse the picture. Origin
  // and direction fill the low three bits (0 to 7): 0.25 clockwise from the bottom is 180 * 8 + 0
  // + 1 = 1441.
  const int key = static_cast<int>(std::lround(std::clamp(fillAmount, 0.0f, 1.0f) * 720.0f)) * 8 +
                  (fillOrigin & 3) * 2 + (fillClockwise ? 1 : 0);
  const engine::Image* src = hasSprite() ? sprite.image.get() : nullptr;
  const std::uint64_t version = src ? src->version : 0;
  if (radial_ && key == radialKey_ && src == radialSource_ && version == radialSourceVersion_) return radial_;
  int w = 64, h = 64;
  Rect px;
  if (src) {
    px = sprite.pixels;
    if (px.width <= 0 || px.height <= 0)
      px = Rect(0, 0, static_cast<float>(src->width), static_cast<float>(src->height));
    w = std::max(1, static_cast<int>(px.width));
    h = std::max(1, static_cast<int>(px.height));
  }
  auto img = std::make_shared<engine::Image>(w, h);
  const float start[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const float sx = start[fillOrigin & 3][0], sy = start[fillOrigin & 3][1];
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) - static_cast<float>(w) * 0.5f;
      // Measured from the centre to the pixel's middle, with y flipped to point up because rows
      // run from the top.
      const float dy = static_cast<float>(h) * 0.5f - (static_cast<float>(y) + 0.5f);
      // Cross and dot product with the start direction give the signed angle from it,
      // counter-clockwise positive. From the bottom (0, -1), a pixel straight left gives -pi/2;
      // clockwise that turns into pi/2, a quarter of the circle, so it shows once amount reaches
      // 0.25.
      float ccw = std::atan2(sx * dy - sy * dx, sx * dx + sy * dy);
      float a = fillClockwise ? -ccw : ccw;
      if (a < 0) a += kTau;
      const bool in = a / kTau <= amount;
      std::uint8_t* d = img->pixel(x, y);
      if (src) {
        // Clamped so that a sprite rectangle reaching past the picture repeats its edge pixels
        // instead of reading outside it.
        const int ix = std::clamp(static_cast<int>(px.x) + x, 0, src->width - 1);
        const int iy = std::clamp(static_cast<int>(px.y) + y, 0, src->height - 1);
        const std::uint8_t* s = src->pixel(ix, iy);
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = in ? s[3] : 0;
      } else {
        d[0] = d[1] = d[2] = 255;
        d[3] = in ? 255 : 0;
      }
    }
  img->Touch();
  radial_ = img;
  radialKey_ = key;
  radialSource_ = src;
  radialSourceVersion_ = version;
  return radial_;
}

void Image::Populate(UiDrawContext& ctx) {
  if (!ctx.list) return;
  const Color c = drawColor();
  if (c.a <= 0) return;
  // Must come before RadialTexture, which copies the source's pixels.
  if (sprite.image) sprite.image->Paint();  // a picture made by code is painted when first shown
  Rect r = ctx.screenRect;
  // A sliced image without a border falls through to the single quad; with one, preserveAspect has
  // no effect.
  if (type == ImageType::Sliced && hasSprite() && sprite.border > 0) {
    AddSliced(ctx, r, c);
    return;
  }
  r = AspectFitted(r);
  Quad2D q;
  q.color = c;
  q.clip = ctx.clip;
  q.image = sprite.image;
  q.uv = SpriteUv();
  if (type == ImageType::Filled) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      // Rectangle and uv shrink by the same share, so the picture is cut, not squashed: at 0.25, a
      // width of 200 becomes 50 and a uv width of 0.5 becomes 0.125.
      const float w = r.width * f, uw = q.uv.width * f;
      if (fillOrigin == 1) {
        r = Rect(r.xMax() - w, r.y, w, r.height);
        q.uv = Rect(q.uv.xMax() - uw, q.uv.y, uw, q.uv.height);
      } else {
        r = Rect(r.x, r.y, w, r.height);
        q.uv.width = uw;
      }
    } else if (fillMethod == FillMethod::Vertical) {
      const float h = r.height * f, uh = q.uv.height * f;
      if (fillOrigin == 1) {  // from the top
        r = Rect(r.x, r.yMax() - h, r.width, h);
        q.uv.height = uh;
      } else {
        r = Rect(r.x, r.y, r.width, h);
        // The bottom of the picture is at the largest v, so filling from the bottom keeps the end
        // of the uv range.
        q.uv = Rect(q.uv.x, q.uv.yMax() - uh, q.uv.width, uh);
      }
    } else if (f < 1) {
      q.image = RadialTexture();
      // The cut picture holds just the sprite's own region, so all of it is shown.
      q.uv = Rect(0, 0, 1, 1);
    }
  }
  q.rect = r;
  ctx.list->Add(q);
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  std::string spriteName = sprite.name;
  v.Field("sprite", spriteName);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine::ui
