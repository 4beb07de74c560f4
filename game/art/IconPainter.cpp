/*
 * Describes 2D shapes as closures returning a signed distance in pixels and rasterises them into
 * an RGBA image. The static makers build basic shapes; Rotated, Minus, Union and Grown wrap copies
 * of the distance functions they start from, so a combined shape does not depend on its sources
 * staying alive. Fill walks the shape's box, samples the distance at pixel centres, turns it into
 * coverage and blends that over the existing pixels, so later calls lie on top of earlier ones.
 * The painter holds a reference to the image, which must outlive it.
 */
#include "game/art/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

using engine::Vector2;

namespace {

float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Projects p onto the segment and clamps the position to 0..1, so a point past an end is measured
// to that end. A segment of no length takes h = 0 and becomes the distance to a, which avoids a
// division by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  const float bb = ba.x * ba.x + ba.y * ba.y;
  const float h = bb > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / bb, 0.0f, 1.0f) : 0.0f;
  return Len({pa.x - ba.x * h, pa.y - ba.y * h});
}

}  // namespace

IconShape IconShape::Circle(Vector2 c, float r) {
  return {[c, r](Vector2 p) { return Len({p.x - c.x, p.y - c.y}) - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

IconShape IconShape::Ellipse(Vector2 c, Vector2 radii) {
  // Scaled circle distance: exact enough for the soft edges of icons.
  const float k = std::min(radii.x, radii.y);
  // With radii 10 and 5, a point 2 pixels beyond the long end gives (1.2 - 1) * 5 = 1, so the edge
  // is softer there than at the short end. Both radii must be non-zero.
  return {[c, radii, k](Vector2 p) {
            const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
            return (Len(q) - 1.0f) * k;
          },
          c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y};
}

IconShape IconShape::Ring(Vector2 c, float r, float thickness) {
  const float h = thickness * 0.5f;
  return {[c, r, h](Vector2 p) {
            return std::fabs(Len({p.x - c.x, p.y - c.y}) - r) - h;
          },
          c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h};
}

// Needs a0 <= a1, since the angle is raised to r0 or above before it is compared with r1. An arc
// across the +x axis is written as 300 to 420, not 300 to 60.
IconShape IconShape::Arc(Vector2 c, float r, float thickness, float a0, float a1) {
  const float h = thickness * 0.5f;
  const float r0 = a0 * engine::Mathf::Deg2Rad, r1 = a1 * engine::Mathf::Deg2Rad;
  const Vector2 e0{c.x + r * std::cos(r0), c.y + r * std::sin(r0)};
  const Vector2 e1{c.x + r * std::cos(r1), c.y + r * std::sin(r1)};
  return {[=](Vector2 p) {
            const Vector2 d{p.x - c.x, p.y - c.y};
            float a = std::atan2(d.y, d.x);
            // Bring the angle into [r0, r0 + 2pi) and test against the sweep.
            while (a < r0) a += 2 * engine::Mathf::PI;
            while (a >= r0 + 2 * engine::Mathf::PI) a -= 2 * engine::Mathf::PI;
            if (a <= r1) return std::fabs(Len(d) - r) - h;
            // Outside the sweep the nearest part is one of the two end points, which gives the
            // round caps.
            return std::min(Len({p.x - e0.x, p.y - e0.y}), Len({p.x - e1.x, p.y - e1.y})) - h;
          },
          c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h};
}

IconShape IconShape::Rect(float x0, float y0, float x1, float y1, float radius) {
  const Vector2 c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  // Limiting the radius to half the shorter side keeps half from going negative; a large radius
  // gives a pill or a circle.
  const float rad = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
  const Vector2 half{(x1 - x0) * 0.5f - rad, (y1 - y0) * 0.5f - rad};
  return {[c, half, rad](Vector2 p) {
            const float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
            // Outside, the distance runs to the nearest edge or corner; inside, this term is zero
            // and the larger of qx and qy counts. The middle of a 10 x 4 rectangle without
            // rounding gives max(-5, -2) = -2.
            const float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - rad;
          },
          x0, y0, x1, y1};
}

IconShape IconShape::Line(Vector2 a, Vector2 b, float thickness) {
  const float h = thickness * 0.5f;
  return {[a, b, h](Vector2 p) { return SegmentDistance(p, a, b) - h; }, std::min(a.x, b.x) - h, std::min(a.y, b.y) - h,
          std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
}

IconShape IconShape::Polygon(std::vector<Vector2> pts) {
  IconShape s;
  s.x0 = s.y0 = 1e9f;
  s.x1 = s.y1 = -1e9f;
  for (Vector2 p : pts) {
    s.x0 = std::min(s.x0, p.x);
    s.y0 = std::min(s.y0, p.y);
    s.x1 = std::max(s.x1, p.x);
    s.y1 = std::max(s.y1, p.y);
  }
  // The size comes from the nearest edge and the sign from counting the edges that a ray towards
  // +x crosses, so the winding of the points does not matter. Fewer than three points give a huge
  // distance, and nothing is painted.
  s.distance = [pts = std::move(pts)](Vector2 p) {
    const std::size_t n = pts.size();
    if (n < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
      const Vector2 a = pts[i], b = pts[j];
      // The two height tests differ just for edges that span p.y, so b.y - a.y cannot be zero in
      // the division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
  return s;
}

IconShape IconShape::Rotated(Vector2 centre, float deg) const {
  const float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  const auto f = distance;
  IconShape out;
  // The sample point is turned backwards into the unturned shape, while the corners below are
  // turned forwards. A positive angle looks clockwise, as y points down.
  out.distance = [f, centre, c, s](Vector2 p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return f({centre.x + dx * c + dy * s, centre.y - dx * s + dy * c});
  };
  // The box of the turned shape: turn the corners.
  out.x0 = out.y0 = 1e9f;
  out.x1 = out.y1 = -1e9f;
  for (Vector2 q : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
    const float dx = q.x - centre.x, dy = q.y - centre.y;
    const Vector2 t{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
    out.x0 = std::min(out.x0, t.x);
    out.y0 = std::min(out.y0, t.y);
    out.x1 = std::max(out.x1, t.x);
    out.y1 = std::max(out.y1, t.y);
  }
  return out;
}

IconShape IconShape::Minus(const IconShape& cut) const {
  const auto a = distance, b = cut.distance;
  // The maximum is negative only inside a and outside b. Cutting cannot enlarge a shape, so the
  // box stays as it was.
  return {[a, b](Vector2 p) { return std::max(a(p), -b(p)); }, x0, y0, x1, y1};
}

IconShape IconShape::Union(const IconShape& other) const {
  const auto a = distance, b = other.distance;
  return {[a, b](Vector2 p) { return std::min(a(p), b(p)); }, std::min(x0, other.x0), std::min(y0, other.y0),
          std::max(x1, other.x1), std::max(y1, other.y1)};
}

IconShape IconShape::Grown(float px) const {
  const auto a = distance;
  return {[a, px](Vector2 p) { return a(p) - px; }, x0 - px, y0 - px, x1 + px, y1 + px};
}

void IconPainter::Fill(const IconShape& shape, engine::Color color) {
  if (!shape.distance || image_.width <= 0 || image_.height <= 0) return;
  // Coverage reaches half a pixel past the edge, and the margin of two leaves room for it. A shape
  // wholly off the image gives an empty loop.
  const int xa = std::max(0, static_cast<int>(std::floor(shape.x0)) - 2);
  const int ya = std::max(0, static_cast<int>(std::floor(shape.y0)) - 2);
  const int xb = std::min(image_.width - 1, static_cast<int>(std::ceil(shape.x1)) + 2);
  const int yb = std::min(image_.height - 1, static_cast<int>(std::ceil(shape.y1)) + 2);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const float d = shape.distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // An edge through the pixel centre has d = 0 and covers half; half a pixel further in or out
      // gives full or no cover.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
      if (cover <= 0) continue;
      std::uint8_t* px = image_.pixel(x, y);
      const float da = static_cast<float>(px[3]) / 255.0f;
      // Straight alpha has to be weighted before mixing and divided out afterwards. White at cover
      // 0.5 over an empty pixel gives oa = 0.5 and oc = 1, so the edge stays white instead of
      // turning grey.
      const float oa = cover + da * (1 - cover);
      const float src[3] = {color.r, color.g, color.b};
      for (int k = 0; k < 3; ++k) {
        const float dc = static_cast<float>(px[k]) / 255.0f;
        const float oc = oa > 0 ? (std::clamp(src[k], 0.0f, 1.0f) * cover + dc * da * (1 - cover)) / oa : 0;
        px[k] = static_cast<std::uint8_t>(std::lround(oc * 255.0f));
      }
      px[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
    }
  image_.Touch();
}

void IconPainter::Clear(engine::Color color) {
  const auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (std::size_t i = 0; i + 3 < image_.bytes.size(); i += 4) {
    image_.bytes[i] = b(color.r);
    image_.bytes[i + 1] = b(color.g);
    image_.bytes[i + 2] = b(color.b);
    image_.bytes[i + 3] = b(color.a);
  }
  image_.Touch();
}

int IconPainter::Ink(const engine::Image& image, int threshold) {
  int n = 0;
  for (std::size_t i = 3; i < image.bytes.size(); i += 4)
    if (image.bytes[i] > threshold) ++n;
  return n;
}

}  // namespace game
