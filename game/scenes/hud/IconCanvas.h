#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"

namespace game {

// A small square canvas for drawing HUD icons and frames in code. Shapes are
// signed distance functions in pixel units (origin top-left, y down), so edges
// come out antialiased at any size without supersampling. Shapes are added
// (union) or cut (subtracted) into one coverage mask, which is then written
// as a single colour; icons are drawn white so an Image's colour tints them.
class IconCanvas {
 public:
  using Shape = std::function<float(engine::Vector2)>;

  explicit IconCanvas(int size) : size_(size), coverage_(static_cast<std::size_t>(size) * size, 0.0f) {}

  int size() const { return size_; }
  float coverageAt(int x, int y) const { return coverage_[static_cast<std::size_t>(y) * size_ + x]; }

  void Add(const Shape& s);
  void Cut(const Shape& s);
  // The mask as an RGBA picture of one colour; alpha carries the coverage.
  std::shared_ptr<engine::Image> ToImage(engine::Color color = engine::Color::white()) const;
  // Paints the mask over an existing picture of the same size.
  void PaintOnto(engine::Image& image, engine::Color color) const;
  void Clear();

  // Shapes.
  static Shape Circle(engine::Vector2 c, float r);
  static Shape Ring(engine::Vector2 c, float r, float width);
  // An arc of a ring from angle a0 to a1 (degrees, 0 = right, counter-clockwise
  // on screen), with round caps.
  static Shape Arc(engine::Vector2 c, float r, float width, float a0, float a1);
  static Shape Line(engine::Vector2 a, engine::Vector2 b, float width);
  static Shape RoundRect(engine::Vector2 min, engine::Vector2 max, float radius);
  static Shape Polygon(std::vector<engine::Vector2> points);
  // The same shape turned by deg about pivot.
  static Shape Rotated(Shape s, engine::Vector2 pivot, float deg);

 private:
  int size_;
  std::vector<float> coverage_;
};

}  // namespace game
