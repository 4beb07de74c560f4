#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

// The on-screen look area. It follows the one finger (or the mouse) that
// pressed it and adds that finger's movement, in canvas units times
// sensitivity, to the per-frame axes "RotationX" and "RotationY".
class LookPad : public Behaviour,
                public IPointerDownHandler,
                public IInitializePotentialDragHandler,
                public IDragHandler,
                public IPointerUpHandler {
 public:
  float sensitivity = 0.03f;
  std::string horizontalAxis = "RotationX";
  std::string verticalAxis = "RotationY";

  int activePointer() const { return pointer_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override { pointer_ = -1; }

  void Fields(FieldVisitor& v) override;

 private:
  Vector2 last_;
  int pointer_ = -1;
};

}  // namespace engine::ui
