/*
 * Moves a content rectangle inside a view and keeps scrollbars and listeners in step with it. Drag
 * and wheel write the content's anchored position, while scrollbars and the position setters store
 * a request in pending_; each path then runs Apply, which turns the request into a pixel shift,
 * clamps it, and updates bars and event. Requests survive until AfterLayout consumes them, because
 * the sizes they were first applied to may change in the layout pass.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {

float Lo(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Len(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return isAttached() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

float ScrollRect::Normalized(int axis) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return axis == 1 ? 1.0f : 0.0f;
  const Rect cr = c->screenRect(), vr = v->screenRect();
  const float hidden = Len(cr, axis) - Len(vr, axis);
  if (hidden <= 0.01f) return axis == 1 ? 1.0f : 0.0f;
  return std::clamp((Lo(vr, axis) - Lo(cr, axis)) / hidden, 0.0f, 1.0f);
}

// A request not yet consumed wins over the measured position, so a caller reads back what it has
// just set.
float ScrollRect::verticalNormalizedPosition() const { return pending_[1] ? *pending_[1] : Normalized(1); }
float ScrollRect::horizontalNormalizedPosition() const { return pending_[0] ? *pending_[0] : Normalized(0); }

bool ScrollRect::Apply(bool consumePending) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  // Leaving here keeps pending_ untouched, so a request made before the list is ready is applied
  // later.
  if (!c || !v || !isAttached()) return false;
  const Rect cr = c->screenRect(), vr = v->screenRect();
  const Vector2 scale = c->parentRect() ? c->parentRect()->pixelScale() : Vector2::one();
  bool moved = false;
  for (int axis = 0; axis < 2; ++axis) {
    const bool enabledAxis = axis == 0 ? horizontal : vertical;
    float shift = 0;  // pixels
    const float hidden = Len(cr, axis) - Len(vr, axis);
    if (pending_[axis]) {
      const float n = std::clamp(*pending_[axis], 0.0f, 1.0f);
      // Inverse of Normalized: with the view starting at 0, 200 hidden and n = 0.25, the content's
      // low edge must land at -50.
      if (hidden > 0) shift = (Lo(vr, axis) - n * hidden) - Lo(cr, axis);
      if (consumePending) pending_[axis].reset();
    }
    // A request may also move an axis that is not enabled for scrolling; that shift is clamped
    // too.
    if (movementType == MovementType::Clamped && (enabledAxis || shift != 0)) {
      const float lo = Lo(cr, axis) + shift;
      if (hidden <= 0) {
        // Shorter than the view: a vertical list sits at the top, a row at the left.
        shift += axis == 1 ? (Lo(vr, 1) + Len(vr, 1)) - (lo + Len(cr, 1)) : Lo(vr, 0) - lo;
      } else if (lo > Lo(vr, axis)) {
        shift -= lo - Lo(vr, axis);
      } else if (lo + Len(cr, axis) < Lo(vr, axis) + Len(vr, axis)) {
        shift += (Lo(vr, axis) + Len(vr, axis)) - (lo + Len(cr, axis));
      }
    }
    const float s = axis == 0 ? scale.x : scale.y;
    // Tiny remainders are ignored, or rounding could report a move after every layout pass. The
    // shift is in pixels and the anchored position in canvas units, hence the division.
    if (std::abs(shift) > 0.01f && s != 0) {
      (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += shift / s;
      moved = true;
    }
  }
  const Vector2 n(Normalized(0), Normalized(1));
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
    if (!bar) continue;
    // This links the bar to its list. Until then, setting the bar's value moves no list.
    bar->list_ = this;
    const Rect ncr = c->screenRect();
    const float len = Len(ncr, axis);
    bar->SetSize(len > 0 ? std::min(1.0f, Len(vr, axis) / len) : 1.0f);
    // moveList is false, otherwise the bar would call OnScrollbarMoved and come back into Apply.
    if (bar->value() != (axis == 0 ? n.x : n.y)) bar->Set(axis == 0 ? n.x : n.y, true, false);
  }
  if (n != lastNormalized_) {
    // lastNormalized_ starts at -1, which Normalized can't return, so the first run records the
    // position without raising the event. It is stored before Invoke, so a listener that scrolls
    // again compares against the new position.
    const bool first = lastNormalized_.x < 0;
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(engine().log(), n);
  }
  return moved;
}

bool ScrollRect::AfterLayout() { return Apply(true); }

void ScrollRect::OnScrollbarMoved(const Scrollbar& bar, float value) {
  if (&bar == verticalScrollbar.get()) pending_[1] = value;
  if (&bar == horizontalScrollbar.get()) pending_[0] = value;
  Apply(false);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  // From the press point, so the first pixels before the drag began count too.
  dragStartPointer_ = e.pressPosition;
  dragStartContent_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !dragging_) return;
  const Vector2 scale = c->parentRect() ? c->parentRect()->pixelScale() : Vector2::one();
  const Vector2 d = e.position - dragStartPointer_;
  // Computed from the drag's start, not the previous frame, so clamping adds no drift: a pointer
  // that ran past the end must come back before the content follows.
  Vector2 p = dragStartContent_;
  if (horizontal && scale.x != 0) p.x += d.x / scale.x;
  if (vertical && scale.y != 0) p.y += d.y / scale.y;
  c->anchoredPosition = p;
  Apply(false);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  // Wheel up shows what is above: the content moves down.
  if (vertical)
    c->anchoredPosition.y -= e.scrollDelta.y * scrollSensitivity;
  else if (horizontal)
    c->anchoredPosition.x += e.scrollDelta.y * scrollSensitivity;
  Apply(false);
}

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("scrollSensitivity", scrollSensitivity);
  v.Field("horizontalScrollbar", horizontalScrollbar);
  v.Field("verticalScrollbar", verticalScrollbar);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
