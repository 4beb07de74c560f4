/*
 * Measures and places children in a single row or column, one axis at a time. CalcAlongAxis adds
 * up the children's sizes along the line, or takes the largest across it, and stores the totals.
 * SetChildrenAlongAxis reads those totals to share out the real size, so it must run after
 * CalcAlongAxis for the same axis. Both get each child's sizes from ChildSizes, which keeps
 * measuring and placing consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& pref, float& flex) const {
  const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  // A child whose size the group doesn't control counts with its own sizeDelta as both minimum and
  // preferred size.
  if (!control) {
    min = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    pref = min;
    flex = 0;
  } else {
    min = MinOf(child, a);
    pref = PreferredOf(child, a);
    flex = FlexibleOf(child, a);
  }
  // Forced expansion gives even a rigid child one share of the spare room, while a larger flexible
  // value is kept.
  if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True for the axis across the line: vertical in a row, horizontal in a column.
  const bool alongOther = vertical_ ^ (axis == 1);
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  const auto children = LayoutChildren();
  for (const RectTransform* c : children) {
    float mn = 0, pf = 0, fx = 0;
    ChildSizes(*c, axis, control, expand, mn, pf, fx);
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pf + pad, totalPref);
      totalFlex = std::max(fx, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pf + spacing;
      totalFlex += fx;
    }
  }
  // The loop added a spacing after each child, the last one included, so one is taken back.
  if (!alongOther && !children.empty()) {
    totalMin -= spacing;
    totalPref -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const RectTransform* own = OwnRect();
  const float size = axis == 0 ? own->layoutRect().width : own->layoutRect().height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool alongOther = vertical_ ^ (axis == 1);
  const auto children = LayoutChildren();
  if (alongOther) {
    const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : children) {
      float mn = 0, pf = 0, fx = 0;
      ChildSizes(*c, axis, control, expand, mn, pf, fx);
      // A flexible child fills the inner size, others stop at their preferred size. The upper
      // bound is never below mn, as std::clamp requires, so a child that doesn't fit keeps its
      // minimum and overflows.
      const float required = std::clamp(inner, mn, fx > 0 ? std::max(mn, inner) : std::max(mn, pf));
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        const float childOwn = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
        // The child keeps its own size and is only aligned within the slot.
        SetChildAlongAxis(*c, axis, start + (required - childOwn) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  const float totalMin = totalMin_[axis], totalPref = totalPreferred_[axis], totalFlex = totalFlexible_[axis];
  float flexMultiplier = 0;
  // Room beyond the preferred total goes to the flexible children by weight: 100 spare units and
  // two children of weight 1 give each 50 more. If none is flexible, the whole block is aligned
  // instead, measured without its padding.
  const float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = StartOffset(axis, totalPref - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexMultiplier = surplus / totalFlex;
  }
  float minMaxLerp = 0;
  // Below the preferred total, children shrink evenly towards their minimum. With totals of 100
  // and 300 and a size of 200 the factor is 0.5, so a child with 40 and 120 gets 80. Equal totals
  // would divide by zero and are skipped.
  if (totalMin != totalPref) minMaxLerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
  for (RectTransform* c : children) {
    float mn = 0, pf = 0, fx = 0;
    ChildSizes(*c, axis, control, expand, mn, pf, fx);
    const float childSize = mn + (pf - mn) * minMaxLerp + fx * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      const float childOwn = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
      SetChildAlongAxis(*c, axis, pos + (childSize - childOwn) * alignment);
    }
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("spacing", spacing);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
}

}  // namespace engine::ui
