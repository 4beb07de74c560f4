#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"

namespace engine {

// One textured, tinted quad of the 2D pass, in window pixels with the origin
// at the bottom left. A null image draws plain colour.
struct Quad2D {
  Rect rect;
  Rect uv{0, 0, 1, 1};  // normalised texture coordinates, v = 0 at the image's top row
  Color color = Color::white();
  std::shared_ptr<const Image> image;
  Rect clip{0, 0, 1e9f, 1e9f};  // scissor rectangle, window pixels
  float rotationDeg = 0;        // about the rect's centre (joystick knob, spinners)
};

// What the UI wants drawn on top of the 3D view this frame, in painter's order.
// The UI fills it in its Render hook; the renderer draws and keeps it.
struct DrawList2D {
  std::vector<Quad2D> quads;
  void Clear() { quads.clear(); }
  void Add(const Quad2D& q) { quads.push_back(q); }
};

}  // namespace engine
