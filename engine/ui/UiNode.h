#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// One visible UI object as the last layout pass placed it, in draw order.
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;     // the root canvas it belongs to
  Rect screenRect;              // window pixels
  Rect clip{0, 0, 1e9f, 1e9f};  // parents' masks, window pixels
  Vector2 pixelScale{1, 1};     // window pixels per local unit
};

}  // namespace engine::ui
