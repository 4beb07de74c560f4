#pragma once

#include <map>

#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class Input;
class Log;
}  // namespace engine

namespace engine::ui {

class UiLayout;

// Turns raw pointer events into UI events: enter/exit, down, up, click (down
// and up on the same object), drags and wheel steps, each pointer on its own,
// sent to the topmost raycast target or its nearest parent that handles the
// event. It also owns the selected object, which gets the keyboard.
class EventRouter {
 public:
  EventRouter(const UiLayout& layout, Log& log) : layout_(layout), log_(log) {}

  // Each returns true when some handler ran, so the layout may be stale.
  bool Dispatch(const PointerEvent& e);
  bool Scroll(Vector2 position, float delta);
  void UpdateSelected(const Input& input);

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);
  // A pointer is over the UI while it hovers or holds a raycast target.
  bool IsPointerOverUI(int pointerId) const;
  bool IsAnyPointerOverUI() const;
  bool IsPointerDownOnUI(int pointerId) const;
  void Reset();

  float dragThreshold = 10;  // pixels

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<GameObject> enter;
    bool down = false;
    bool pressedUi = false;  // went down on a raycast target
  };
  void UpdateEnter(PointerState& st, GameObject* hit);
  void Move(PointerState& st, Vector2 position);
  GameObject* Hit(Vector2 p, float* canvasScale) const;

  const UiLayout& layout_;
  Log& log_;
  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
  bool ran_ = false;
};

}  // namespace engine::ui
