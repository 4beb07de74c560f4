/*
 * Maps a value between two bounds to the anchors of a fill and a handle, and maps the pointer back
 * to a value. Pointer input becomes a fraction of the track in UpdateDrag and reaches Set, the one
 * place that stores the value, moves the visuals and raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

int Slider::AxisIndex() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}
bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
  // The bounds may be given in descending order; std::clamp requires lo <= hi.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below. Descending bounds work: from 10 to 0, the value 7.5
  // gives -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  // value() clamps to the present bounds, so a stored value they have since excluded is compared
  // as callers see it.
  const float before = value();
  value_ = next;
  UpdateVisuals();
  if (notify && next != before)
    if (Log* l = log()) onValueChanged.Invoke(*l, next);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = AxisIndex();
  auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  // The fill spans from the starting end to the value: n = 0.25 gives 0..0.25, or 0.75..1 when
  // reversed.
  if (RectTransform* fill = fillRect.get()) {
    setAxis(fill->anchorMin, Reversed() ? 1 - n : 0);
    setAxis(fill->anchorMax, Reversed() ? 1 : n);
  }
  if (RectTransform* handle = handleRect.get()) {
    // Both anchors share one point, so the handle moves along the track without stretching.
    setAxis(handle->anchorMin, Reversed() ? 1 - n : n);
    setAxis(handle->anchorMax, Reversed() ? 1 - n : n);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The track is the area the handle (or the fill) slides in.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect.get()) track = f->parentRect();
  if (!track) track = gameObject().GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->screenRect();
  const int axis = AxisIndex();
  const float len = axis == 0 ? r.width : r.height;
  if (len <= 0) return;
  // The pointer's distance along the track as a fraction; clamping lets a drag run past either end
  // and hold there.
  float t = axis == 0 ? (e.position.x - r.x) / len : (e.position.y - r.y) / len;
  t = std::clamp(t, 0.0f, 1.0f);
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // A press anywhere sets the value at once, before any drag.
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("direction", direction);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  // The visitor gets the raw value_, bypassing Set and its event; value() still clamps it on
  // reading.
  v.Field("value", value_);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
