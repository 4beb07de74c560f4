#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The on-screen movement stick. It follows the one finger (or the mouse)
// that pressed it and publishes its deflection, each axis in -1..1, as the
// held virtual axes "Horizontal" and "Vertical"; letting go sets them to 0.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  Ref<RectTransform> handle;  // the knob, a child of the stick's background
  float handleRange = 1;      // how far the knob travels, in background radii
  float deadZone = 0;         // deflections below this read as 0
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  Vector2 direction() const { return value_; }
  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  int activePointer() const { return pointer_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override { Release(); }

  void Fields(FieldVisitor& v) override;

 private:
  void Follow(Vector2 screen);
  void Publish();
  void Release();

  Vector2 value_;
  int pointer_ = -1;
};

}  // namespace engine::ui
