/*
 * Turns signed distance functions into a square mask of pixel coverage, then into coloured pixels.
 * The static factories return closures holding their geometry by value; Add and Cut evaluate one
 * at each pixel centre and merge the result into coverage_, which ToImage and PaintOnto blend in
 * as one colour. Call order matters: a Cut removes only what is already there, and a later Add can
 * fill the hole again.
 */
#include "game/scenes/hud/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using engine::Vector2;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void IconCanvas::Add(const Shape& s) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float& c = coverage_[static_cast<std::size_t>(y) * size_ + x];
      // The larger coverage wins instead of a sum, so two shapes that each half cover a pixel
      // leave it at 0.5.
      c = std::max(c, Coverage(s({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})));
    }
}

void IconCanvas::Cut(const Shape& s) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float& c = coverage_[static_cast<std::size_t>(y) * size_ + x];
      c = std::min(c, 1.0f - Coverage(s({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})));
    }
}

void IconCanvas::Clear() { std::fill(coverage_.begin(), coverage_.end(), 0.0f); }

std::shared_ptr<engine::Image> IconCanvas::ToImage(engine::Color color) const {
  auto img = std::make_shared<engine::Image>(size_, size_);
  PaintOnto(*img, color);
  return img;
}

void IconCanvas::PaintOnto(engine::Image& image, engine::Color color) const {
  // A picture of another size is left untouched, without an error.
  if (image.width != size_ || image.height != size_) return;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      const float a = coverageAt(x, y) * color.a;
      if (a <= 0) continue;
      std::uint8_t* d = image.pixel(x, y);
      // "Over" compositing in straight alpha.
      const float da = static_cast<float>(d[3]) / 255.0f;
      // White at a = 0.5 over opaque black gives oa = 1 and colour bytes of 128; over a fully
      // transparent pixel the old colour drops out.
      const float oa = a + da * (1 - a);
      const auto mix = [&](std::uint8_t dst, float src) {
        return Byte((src * a + static_cast<float>(dst) / 255.0f * da * (1 - a)) / std::max(oa, 1e-6f));
      };
      d[0] = mix(d[0], color.r);
      d[1] = mix(d[1], color.g);
      d[2] = mix(d[2], color.b);
      d[3] = Byte(oa);
    }
  image.Touch();
}

IconCanvas::Shape IconCanvas::Circle(Vector2 c, float r) {
  return [=](Vector2 p) { return (p - c).magnitude() - r; };
}

IconCanvas::Shape IconCanvas::Ring(Vector2 c, float r, float width) {
  return [=](Vector2 p) { return std::abs((p - c).magnitude() - r) - width * 0.5f; };
}

IconCanvas::Shape IconCanvas::Arc(Vector2 c, float r, float width, float a0, float a1) {
  // Screen y runs down, so "counter-clockwise on screen" negates y.
  const Vector2 e0 = c + Vector2(std::cos(a0 * kDegToRad), -std::sin(a0 * kDegToRad)) * r;
  const Vector2 e1 = c + Vector2(std::cos(a1 * kDegToRad), -std::sin(a1 * kDegToRad)) * r;
  return [=](Vector2 p) {
    const Vector2 d = p - c;
    // Bringing the angle into a0..a0+360 lets one comparison with a1 decide: for an arc from 300
    // to 420, a point at 30 becomes 390 and is inside. Beyond a1 the distance to the nearer end
    // point forms the caps.
    float a = std::atan2(-d.y, d.x) / kDegToRad;
    while (a < a0) a += 360;
    while (a >= a0 + 360) a -= 360;
    if (a <= a1) return std::abs(d.magnitude() - r) - width * 0.5f;
    return std::min((p - e0).magnitude(), (p - e1).magnitude()) - width * 0.5f;
  };
}

IconCanvas::Shape IconCanvas::Line(Vector2 a, Vector2 b, float width) {
  return [=](Vector2 p) {
    const Vector2 ab = b - a;
    // The floor avoids a division by zero when a equals b; the shape is then a disc of diameter
    // width.
    const float len2 = std::max(ab.sqrMagnitude(), 1e-6f);
    const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - width * 0.5f;
  };
}

IconCanvas::Shape IconCanvas::RoundRect(Vector2 min, Vector2 max, float radius) {
  const Vector2 c = (min + max) * 0.5f;
  const Vector2 half = (max - min) * 0.5f;
  return [=](Vector2 p) {
    const float qx = std::abs(p.x - c.x) - half.x + radius;
    const float qy = std::abs(p.y - c.y) - half.y + radius;
    const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

IconCanvas::Shape IconCanvas::Polygon(std::vector<Vector2> pts) {
  return [pts = std::move(pts)](Vector2 p) {
    // Distance to the nearest edge, signed by the even-odd inside test.
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2 e = pts[j] - pts[i];
      const Vector2 w = p - pts[i];
      const float t = std::clamp(Vector2::Dot(w, e) / std::max(e.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
      d = std::min(d, (w - e * t).magnitude());
      // A horizontal edge fails this first test, so the division below never sees equal y values.
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

IconCanvas::Shape IconCanvas::Rotated(Shape s, Vector2 pivot, float deg) {
  // The sample point is turned backwards instead of the shape. With y down, a positive deg turns
  // the shape clockwise on screen, opposite to the direction of Arc's angles.
  const float cs = std::cos(-deg * kDegToRad), sn = std::sin(-deg * kDegToRad);
  return [=](Vector2 p) {
    const Vector2 d = p - pivot;
    return s(pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
  };
}

}  // namespace game
