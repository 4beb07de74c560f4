/*
 * Turns the drag steps of one claimed pointer into axis deltas, each measured from last_, which
 * the press sets and every accepted drag moves on.
 */
#include "engine/ui/LookPad.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine::ui {

void LookPad::OnPointerDown(PointerEventData& e) {
  if (pointer_ >= 0 && pointer_ != e.pointerId) return;
  pointer_ = e.pointerId;
  last_ = e.position;
}

void LookPad::OnDrag(PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  // Window pixels become canvas units: 30 pixels at scale 1.5 count as 20. A scale of 0 or less is
  // taken as 1.
  const Vector2 d = (e.position - last_) / (e.canvasScale > 0 ? e.canvasScale : 1.0f);
  last_ = e.position;
  if (auto* in = engine().services().Find<Input>()) {
    in->AddAxisDelta(horizontalAxis, d.x * sensitivity);
    in->AddAxisDelta(verticalAxis, d.y * sensitivity);
  }
}

void LookPad::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointer_) pointer_ = -1;
}

void LookPad::Fields(FieldVisitor& v) {
  v.Field("sensitivity", sensitivity);
  v.Field("horizontalAxis", horizontalAxis);
  v.Field("verticalAxis", verticalAxis);
}

}  // namespace engine::ui
