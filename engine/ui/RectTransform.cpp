/*
 * Computes where a UI rectangle lands in the window from its anchors, pivot, sizeDelta and
 * anchoredPosition. Resolve is the core: it recurses up to the canvas root, or to a rectangle
 * without a parent, and composes pivot positions and scales on the way back down; the public
 * queries convert its result to pixels, canvas units or local units. It caches nothing, so each
 * call walks up the chain again. Apart from that, SyncLocalPosition keeps localPosition and
 * anchoredPosition in step, and parts() caches the object's UI components.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

RectTransform* RectTransform::parentRect() const {
  if (!isAttached()) return nullptr;
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsCanvasRoot() const {
  if (!isAttached()) return false;
  // A canvas nested under another rectangle is no root; Resolve places it like any other child.
  return gameObject().GetComponent<Canvas>() != nullptr && parentRect() == nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on after a hit, so the outermost canvas wins over nested ones.
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (auto* c = r->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Vector2 RectTransform::PivotInParent(const Rect& parent) const {
  // The pivot picks a point between the anchors: in a parent 400 wide, anchors 0 and 1 with pivot
  // 0.25 give 100 from its left edge. Adding parent.min() makes that relative to the parent's
  // pivot.
  const Vector2 reference = Vector2::Scale(parent.size(), Lerp2(anchorMin, anchorMax, pivot));
  return parent.min() + reference + anchoredPosition;
}

RectTransform::Placement RectTransform::Resolve() const {
  Placement p;
  if (IsCanvasRoot()) {
    const auto* canvas = gameObject().GetComponent<Canvas>();
    const Vector2 size = canvas->canvasSize();
    const float s = canvas->scaleFactor();
    p.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    // The root's rectangle is centred on its origin, so it ignores its own anchors, pivot and
    // sizeDelta.
    p.origin = canvas->screenSize() * 0.5f;
    p.scale = {s, s};
    return p;
  }
  const RectTransform* parent = parentRect();
  if (!parent) {
    // Outside any canvas: a free rectangle at the window's origin.
    p.rect = Rect(-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y);
    return p;
  }
  const Placement pp = parent->Resolve();
  // Equal anchors leave just sizeDelta; anchors 0 and 1 in a parent 400 wide with sizeDelta -20
  // give 380.
  const Vector2 size = Vector2::Scale(pp.rect.size(), anchorMax - anchorMin) + sizeDelta;
  p.rect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
  const Vector2 local = PivotInParent(pp.rect);
  // The offset is in parent units and takes only the parent's scale. The object's own localScale
  // joins in below, so it scales about the pivot without moving it.
  p.origin = pp.origin + Vector2::Scale(pp.scale, local);
  const Vector3 ls = transform().localScale();
  p.scale = Vector2::Scale(pp.scale, {ls.x, ls.y});
  return p;
}

Rect RectTransform::rect() const { return Resolve().rect; }

Rect RectTransform::screenRect() const {
  const Placement p = Resolve();
  const Vector2 a = p.origin + Vector2::Scale(p.scale, p.rect.min());
  const Vector2 b = p.origin + Vector2::Scale(p.scale, p.rect.max());
  // A negative scale swaps the corners, so the smaller coordinates and absolute extents are used.
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect RectTransform::canvasRect() const {
  const Rect r = screenRect();
  const Canvas* c = rootCanvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  return Rect(r.x / s, r.y / s, r.width / s, r.height / s);
}

Vector2 RectTransform::pixelScale() const { return Resolve().scale; }

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const Placement p = Resolve();
  const Vector2 d = screenPoint - p.origin;
  // An axis scaled to 0 cannot be inverted and yields 0.
  return {p.scale.x != 0 ? d.x / p.scale.x : 0, p.scale.y != 0 ? d.y / p.scale.y : 0};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  // Moving the pivot by its share of the change holds the top-right corner still: with pivot 0.5,
  // an offset of 10 takes 10 off the size and moves the pivot by 5.
  anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  // Here the bottom-left corner stays, as offset * pivot cancels out in offsetMin().
  anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->size() : Vector2::zero();
  // Solves Resolve's size formula for sizeDelta: 300 wanted in a parent 400 wide with anchors 0
  // and 1 gives -100.
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::SetAnchorPoint(Vector2 anchor, Vector2 newPivot) {
  anchorMin = anchorMax = anchor;
  pivot = newPivot;
}

void RectTransform::SyncLocalPosition(const Rect& parent) {
  Transform& t = transform();
  const Vector3 lp = t.localPosition();
  const Vector2 reference = PivotInParent(parent) - anchoredPosition;
  // A localPosition that differs from the last synced one was changed from outside, and it wins
  // over anchoredPosition. Otherwise anchoredPosition decides.
  if (Vector2(lp.x, lp.y) != syncedLocal_) anchoredPosition = Vector2(lp.x, lp.y) - reference;
  const Vector2 local = reference + anchoredPosition;
  if (Vector2(lp.x, lp.y) != local) t.SetLocalPosition({local.x, local.y, lp.z});
  // Remembered so that the next sync does not take this write for an outside move.
  syncedLocal_ = local;
}

const UiParts& RectTransform::parts() {
  const auto& components = gameObject().components();
  bool same = components.size() == parts_.ids.size();
  // Ids are compared as well as the count, since one component removed and another added leave the
  // count equal.
  for (std::size_t i = 0; same && i < components.size(); ++i) same = components[i]->instanceId() == parts_.ids[i];
  if (same) return parts_;
  parts_ = UiParts{};
  for (const auto& c : components) {
    Component* p = c.get();
    parts_.ids.push_back(p->instanceId());
    if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.push_back(g);
    if (auto* s = dynamic_cast<Selectable*>(p)) parts_.selectables.push_back(s);
    // One component can land in several lists: a LayoutGroup is an ILayoutElement too.
    if (auto* e = dynamic_cast<ILayoutElement*>(p)) parts_.elements.push_back({e, dynamic_cast<Behaviour*>(p)});
    if (auto* l = dynamic_cast<LayoutGroup*>(p)) parts_.groups.push_back(l);
    // The single slots from here on keep the first match in component order.
    if (auto* f = dynamic_cast<ContentSizeFitter*>(p); f && !parts_.fitter) parts_.fitter = f;
    if (auto* m = dynamic_cast<RectMask2D*>(p); m && !parts_.mask) parts_.mask = m;
    if (auto* sr = dynamic_cast<ScrollRect*>(p); sr && !parts_.scroll) parts_.scroll = sr;
    if (auto* in = dynamic_cast<InputField*>(p); in && !parts_.input) parts_.input = in;
  }
  return parts_;
}

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
}

}  // namespace engine::ui
