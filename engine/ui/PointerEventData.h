#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace engine::ui {

// What a pointer handler learns about one pointer (the mouse is pointer 0,
// fingers 1 and up). Positions are window pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;                                // since the previous event of this pointer
  Vector2 pressPosition;                        // where it went down
  Vector2 scrollDelta;                          // wheel steps, positive up
  GameObject* pointerCurrentRaycast = nullptr;  // topmost target under the pointer
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  // Widgets that follow the finger at once (sliders, sticks) clear this in
  // OnInitializePotentialDrag; others start dragging after a few pixels.
  bool useDragThreshold = true;
  float canvasScale = 1;  // window pixels per canvas unit of the pressed canvas
};

// Events that are not about a pointer (keyboard for the selected widget).
struct BaseEventData {
  const Input* input = nullptr;
};

}  // namespace engine::ui
