#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"

namespace game {

// A 2D shape as a signed distance in pixels (negative inside) with the box it
// can touch; painting turns the distance into anti-aliased coverage.
struct IconShape {
  std::function<float(engine::Vector2)> distance;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static IconShape Circle(engine::Vector2 c, float r);
  static IconShape Ellipse(engine::Vector2 c, engine::Vector2 radii);
  static IconShape Ring(engine::Vector2 c, float r, float thickness);
  // Part of a ring from angle a0 to a1 (degrees, 0 = +x, clockwise on screen as y points down), round ends.
  static IconShape Arc(engine::Vector2 c, float r, float thickness, float a0, float a1);
  static IconShape Rect(float x0, float y0, float x1, float y1, float radius = 0);
  // A line of the given thickness with round ends.
  static IconShape Line(engine::Vector2 a, engine::Vector2 b, float thickness);
  static IconShape Polygon(std::vector<engine::Vector2> points);
  // Turned about its centre point by deg degrees.
  IconShape Rotated(engine::Vector2 centre, float deg) const;
  IconShape Minus(const IconShape& cut) const;
  IconShape Union(const IconShape& other) const;
  // Grown (positive) or shrunk by px pixels.
  IconShape Grown(float px) const;
};

// Paints shapes into an RGBA image with source-over blending of straight alpha.
class IconPainter {
 public:
  explicit IconPainter(engine::Image& image) : image_(image) {}
  void Fill(const IconShape& shape, engine::Color color);
  void Clear(engine::Color color = engine::Color::clear());
  // Pixels whose alpha is above threshold (0..255).
  static int Ink(const engine::Image& image, int threshold = 16);

 private:
  engine::Image& image_;
};

}  // namespace game
