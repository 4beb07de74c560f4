#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One pointer (mouse button or finger) going down, moving or coming up, in
// window pixels with the origin at the bottom left.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointerId = 0;  // 0 for the mouse, 1 and up for fingers
  Vector2 position;
};

}  // namespace engine
