/*
 * Rebuilds a flat list of placed UI nodes from the canvas roots and answers point queries from it.
 * For an active canvas, a bottom-up pass measures the tree, then a top-down pass resolves
 * rectangles, clips and scales, and appends parents before their children. Raycast walks that list
 * backwards, so it reflects the last Run. Nodes hold plain pointers, so objects must stay in
 * memory until the next Run, even once marked destroyed.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give a zero size, not a negative one.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

template <class T>
T* Enabled(T* c) {
  return c && c->enabled() ? c : nullptr;
}

// A negative scale swaps the corners, so they are sorted to keep width and height positive.
Rect ToScreen(const RectTransform::Placement& p) {
  const Vector2 a = p.origin + Vector2::Scale(p.scale, p.rect.min());
  const Vector2 b = p.origin + Vector2::Scale(p.scale, p.rect.max());
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

void UiLayout::Run(const std::vector<Canvas*>& canvases) {
  nodes_.clear();
  for (Canvas* c : canvases) {
    GameObject& o = c->gameObject();
    if (!c->isActiveAndEnabled() || o.isDestroyed()) continue;
    Measure(o);
    Arrange(o, nullptr, Rect(0, 0, 1e9f, 1e9f), c, 0);
  }
}

void UiLayout::Measure(GameObject& o) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  // Children come first, because a parent's measured size can depend on theirs.
  for (Transform* child : o.transform().children()) Measure(child->gameObject());
  if (auto* rt = o.GetComponent<RectTransform>()) LayoutGroup::Measure(*rt);
}

// A null parent marks a canvas root. The pass number counts how often scroll lists above this
// object have had their content placed again.
void UiLayout::Arrange(GameObject& o, const RectTransform::Placement* parent, Rect clip, Canvas* canvas, int pass) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  auto* rt = o.GetComponent<RectTransform>();
  RectTransform::Placement p;
  if (!parent) {
    if (!rt) return;
    p = rt->Resolve();
  } else if (!rt) {
    p = *parent;  // an object without a rectangle takes its parent's
  } else {
    const Vector2 parentSize = parent->rect.size();
    if (auto* fit = Enabled(rt->parts().fitter)) {
      // Solves the size formula used below for sizeDelta. With a wanted width of 300, a parent of
      // 400 and an anchor span of 0.5, it stores 100, and 200 + 100 gives 300 again. This
      // overwrites the component's own value.
      auto fitted = [&](FitMode mode, Axis a) {
        const float want = mode == FitMode::MinSize ? LayoutGroup::MinOf(*rt, a) : LayoutGroup::PreferredOf(*rt, a);
        if (a == Axis::Horizontal)
          rt->sizeDelta.x = want - parentSize.x * (rt->anchorMax.x - rt->anchorMin.x);
        else
          rt->sizeDelta.y = want - parentSize.y * (rt->anchorMax.y - rt->anchorMin.y);
      };
      if (fit->horizontalFit != FitMode::Unconstrained) fitted(fit->horizontalFit, Axis::Horizontal);
      if (fit->verticalFit != FitMode::Unconstrained) fitted(fit->verticalFit, Axis::Vertical);
    }
    rt->SyncLocalPosition(parent->rect);
    const Vector2 size = Vector2::Scale(parentSize, rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
    p.rect = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
    // The origin is the pivot's position in the window. It uses the parent's scale, as the
    // object's own scale affects just what lies around its pivot.
    p.origin = parent->origin + Vector2::Scale(parent->scale, rt->PivotInParent(parent->rect));
    const Vector3 ls = o.transform().localScale();
    p.scale = Vector2::Scale(parent->scale, {ls.x, ls.y});
  }
  UiNode node;
  node.object = &o;
  node.rect = rt;
  node.canvas = canvas;
  node.screenRect = ToScreen(p);
  node.clip = clip;
  node.pixelScale = p.scale;
  const std::size_t index = nodes_.size();
  nodes_.push_back(node);
  if (!rt) {
    for (Transform* child : o.transform().children()) Arrange(child->gameObject(), &p, clip, canvas, pass);
    return;
  }
  rt->placed_ = p;
  rt->laidOut_ = true;
  const UiParts& parts = rt->parts();
  for (Selectable* s : parts.selectables)
    if (s->enabled()) s->ApplyTransition();
  // Narrowed after the node was stored, so a mask limits its descendants and not its own node.
  if (Enabled(parts.mask)) clip = Intersect(clip, node.screenRect);
  // The first enabled group wins, and it runs before the children are arranged so that they pick
  // up the positions it sets.
  for (LayoutGroup* group : parts.groups)
    if (group->enabled()) {
      group->SetLayout();
      break;
    }
  for (Transform* child : o.transform().children()) Arrange(child->gameObject(), &p, clip, canvas, pass);
  // The pass number is handed down with the repeat, so nested scroll lists cause at most two
  // repeats along one branch instead of doubling the work at each level.
  if (auto* scroll = Enabled(parts.scroll); scroll && pass < 2 && scroll->AfterLayout()) {
    // The list moved its content: place the subtree again.
    nodes_.resize(index + 1);
    for (Transform* child : o.transform().children()) Arrange(child->gameObject(), &p, clip, canvas, pass + 1);
  }
}

const UiNode* UiLayout::Raycast(Vector2 point) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    // Objects may have been switched off or destroyed since the list was built.
    if (!n.object || n.object->isDestroyed() || !n.object->activeInHierarchy()) continue;
    if (!n.screenRect.Contains(point) || !n.clip.Contains(point) || !n.rect) continue;
    for (Graphic* g : n.rect->parts().graphics)
      if (g->raycastTarget && g->isActiveAndEnabled()) return &n;
  }
  return nullptr;
}

}  // namespace engine::ui
