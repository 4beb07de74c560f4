/*
 * Keeps a value and a handle length in 0..1, and converts between them and the handle's anchors.
 * Pointer input becomes a value in ValueFromPointer and goes through Set, which redraws the
 * handle, moves the linked list and then raises the event. The list writes back through SetSize
 * and Set without moving itself again.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace engine::ui {

int Scrollbar::AxisIndex() const {
  return direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom ? 1 : 0;
}
bool Scrollbar::Reversed() const {
  return direction == ScrollbarDirection::TopToBottom || direction == ScrollbarDirection::RightToLeft;
}

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify, bool moveList) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1)
    v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  const float before = value_;
  value_ = v;
  UpdateVisuals();
  if (moveList && list_) list_->OnScrollbarMoved(*this, v);
  if (notify && v != before)
    if (Log* l = log()) onValueChanged.Invoke(*l, v);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  const int axis = AxisIndex();
  // The handle travels only over what its own length leaves free: value 1 and size 0.2 span
  // 0.8..1, or 0..0.2 when reversed.
  float lo = value_ * (1 - size_);
  if (Reversed()) lo = 1 - lo - size_;
  (axis == 0 ? h->anchorMin.x : h->anchorMin.y) = lo;
  (axis == 0 ? h->anchorMax.x : h->anchorMax.y) = lo + size_;
}

void Scrollbar::ValueFromPointer(Vector2 screen) {
  RectTransform* h = handleRect.get();
  RectTransform* track = h ? h->parentRect() : nullptr;
  if (!track) return;
  const Rect r = track->screenRect();
  const int axis = AxisIndex();
  const float len = axis == 0 ? r.width : r.height;
  const float handleLen = len * size_;
  const float room = len - handleLen;
  // A handle that fills the track has no room to travel, and dividing by it would fail.
  if (room <= 0) return;
  const float centre = (axis == 0 ? screen.x - r.x : screen.y - r.y) - grabOffset_;
  // On a 200 pixel track with size 0.2 the handle is 40 and the room 160, so a centre at 100 gives
  // (100 - 20) / 160 = 0.5.
  float t = std::clamp((centre - handleLen * 0.5f) / room, 0.0f, 1.0f);
  if (Reversed()) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  grabOffset_ = 0;
  if (RectTransform* h = handleRect.get()) {
    const Rect hr = h->screenRect();
    if (hr.Contains(e.position)) {
      // Remembered for the drags that follow, so the handle keeps its place under the pointer
      // instead of jumping to centre on it. A press on the track leaves it at 0.
      grabOffset_ = AxisIndex() == 0 ? e.position.x - hr.center().x : e.position.y - hr.center().y;
      return;  // grabbing the handle does not move it
    }
  }
  ValueFromPointer(e.position);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (IsInteractable()) ValueFromPointer(e.position);
}

void Scrollbar::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("handleRect", handleRect);
  v.Field("direction", direction);
  v.Field("numberOfSteps", numberOfSteps);
  v.Field("value", value_);
  v.Field("size", size_);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
