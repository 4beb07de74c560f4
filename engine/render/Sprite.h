#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"

namespace engine {

// A named picture, or a part of one (an atlas entry). Icons are looked up by name.
struct Sprite {
  std::string name;
  std::shared_ptr<Image> image;
  Rect pixels;  // the sprite's area in the image, in pixels from the top left
  Vector2 pivot{0.5f, 0.5f};
  float border = 0;  // nine-slice border in pixels (0: stretched whole)
};

}  // namespace engine
