/*
 * Measures an object's min, preferred and flexible sizes from its layout elements, and holds the
 * helpers with which concrete groups place their children. Measure first lets the object's enabled
 * groups compute their totals, which then compete with its other layout elements, and stores the
 * winners in the RectTransform. MinOf, PreferredOf and FlexibleOf return those stored values, so a
 * child has to be measured before a group reads it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

int AxisIndex(Axis a) { return static_cast<int>(a); }

// The winning value of one property over the object's layout elements.
template <class F>
float Property(const UiParts& parts, F&& get, float fallback) {
  float best = fallback;
  int bestPriority = -1000000;
  for (const UiParts::Element& el : parts.elements) {
    if (el.behaviour && !el.behaviour->enabled()) continue;
    const ILayoutElement* e = el.element;
    const float v = get(*e);
    // An element without an opinion must not claim the priority: -1 at priority 1 and 40 at
    // priority 0 give 40.
    if (v < 0) continue;
    const int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority) {
      // On equal priority the larger value wins, so component order does not matter.
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

void LayoutGroup::Measure(RectTransform& r) {
  const UiParts& parts = r.parts();
  // Groups are layout elements too, so their totals must be fresh before Property reads them
  // below.
  for (LayoutGroup* g : parts.groups)
    if (g->enabled()) g->CalculateLayout();
  for (Axis a : {Axis::Horizontal, Axis::Vertical}) {
    const int i = AxisIndex(a);
    auto minOf = [a](const ILayoutElement& e) { return e.minSize(a); };
    auto preferredOf = [a](const ILayoutElement& e) { return e.preferredSize(a); };
    auto flexibleOf = [a](const ILayoutElement& e) { return e.flexibleSize(a); };
    r.minSize_[i] = Property(parts, minOf, 0);
    // Preferred is kept at or above min: min 50 with preferred 30 stores 50.
    r.preferredSize_[i] = std::max(r.minSize_[i], Property(parts, preferredOf, 0));
    r.flexibleSize_[i] = Property(parts, flexibleOf, 0);
  }
}

float LayoutGroup::MinOf(const RectTransform& r, Axis a) { return r.minSize_[AxisIndex(a)]; }
float LayoutGroup::PreferredOf(const RectTransform& r, Axis a) { return r.preferredSize_[AxisIndex(a)]; }
float LayoutGroup::FlexibleOf(const RectTransform& r, Axis a) { return r.flexibleSize_[AxisIndex(a)]; }

RectTransform* LayoutGroup::OwnRect() const { return gameObject().GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeSelf() || o.isDestroyed()) continue;
    auto* r = o.GetComponent<RectTransform>();
    if (!r) continue;
    auto* le = o.GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say here, so its child is placed even with ignoreLayout set.
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The value is read as row * 3 + column: 5 is column 2, so 1.0 across, and row 1, so 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const RectTransform* r = OwnRect();
  const float required =
      requiredWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = axis == 0 ? r->layoutRect().width : r->layoutRect().height;
  const float surplus = available - required;
  // With 200 available, padding 10 + 10 and 100 required, the surplus is 80, so centred content
  // starts at 10 + 40 = 50.
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (axis == 0) {
    child.sizeDelta.x = size;
  } else {
    child.sizeDelta.y = size;
  }
  // The size goes in first because the position is derived from sizeDelta.
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // Driven children hang from the group's top-left corner.
  child.anchorMin = child.anchorMax = Vector2(0, 1);
  // With both anchors at one point, sizeDelta is the child's full size. pos runs down from the top
  // while y grows upwards: pos 10, height 40 and pivot.y 0.5 give -10 - 20 = -30.
  if (axis == 0)
    child.anchoredPosition.x = pos + child.sizeDelta.x * child.pivot.x;
  else
    child.anchoredPosition.y = -pos - child.sizeDelta.y * (1 - child.pivot.y);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = std::max(min, preferred);
  totalFlexible_[axis] = flexible;
}

void LayoutGroup::Fields(FieldVisitor& v) {
  v.Field("padding", padding);
  v.Field("childAlignment", childAlignment);
}

}  // namespace engine::ui
