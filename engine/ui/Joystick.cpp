/*
 * Turns the position of one pointer into a deflection inside the unit circle and hands it to Input
 * as two virtual axes. A press claims the pointer id, drags with that id go through Follow, and
 * its release or a disable clears the state again.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine::ui {

void Joystick::OnPointerDown(PointerEventData& e) {
  if (pointer_ >= 0 && pointer_ != e.pointerId) return;  // another finger already holds it
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointer_) Release();
}

void Joystick::Follow(Vector2 screen) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  const Vector2 radius = r.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  const Vector2 d = screen - r.center();
  // Each axis is divided by its own half size: on a 200 x 100 background, 50 right of centre gives
  // x = 0.5, while 50 above it gives y = 1.
  Vector2 v(d.x / radius.x, d.y / radius.y);
  if (v.magnitude() > 1) v = v.normalized();
  // The rest of the range is not rescaled: with deadZone 0.2, 0.1 reads as 0 and 0.3 stays 0.3.
  if (v.magnitude() < deadZone) v = Vector2::zero();
  value_ = v;
  if (RectTransform* h = handle.get()) {
    const Vector2 local = rt->size() * 0.5f;
    h->anchoredPosition = Vector2(v.x * local.x, v.y * local.y) * handleRange;
  }
  Publish();
}

void Joystick::Release() {
  pointer_ = -1;
  value_ = Vector2::zero();
  if (RectTransform* h = handle.get()) h->anchoredPosition = Vector2::zero();
  // Publish needs engine(), so a detached stick only clears its own state.
  if (isAttached()) Publish();
}

void Joystick::Publish() {
  if (auto* in = engine().services().Find<Input>()) {
    in->SetVirtualAxis(horizontalAxis, value_.x);
    in->SetVirtualAxis(verticalAxis, value_.y);
  }
}

void Joystick::Fields(FieldVisitor& v) {
  v.Field("handle", handle);
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("horizontalAxis", horizontalAxis);
  v.Field("verticalAxis", verticalAxis);
}

}  // namespace engine::ui
