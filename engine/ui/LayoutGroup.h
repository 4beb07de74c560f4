#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

// Places the active children of its object (those without ignoreLayout).
// The layout pass first asks every object bottom-up for its sizes
// (CalculateLayout), then places top-down (SetLayout). A driven child gets
// top-left anchors; its anchoredPosition and, where the group controls it,
// its size are the group's.
class LayoutGroup : public Behaviour, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minSize(Axis a) const override { return totalMin_[Index(a)]; }
  float preferredSize(Axis a) const override { return totalPreferred_[Index(a)]; }
  float flexibleSize(Axis a) const override { return totalFlexible_[Index(a)]; }

  virtual void CalculateLayout() = 0;
  virtual void SetLayout() = 0;

  void Fields(FieldVisitor& v) override;

  // The children this group places, in order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Sizes of a child as the layout pass measured them.
  static float MinOf(const RectTransform& r, Axis a);
  static float PreferredOf(const RectTransform& r, Axis a);
  static float FlexibleOf(const RectTransform& r, Axis a);
  // Measures an object from its layout elements (the pass calls this bottom-up).
  static void Measure(RectTransform& r);

 protected:
  static int Index(Axis a) { return static_cast<int>(a); }
  RectTransform* OwnRect() const;
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  void SetTotals(int axis, float min, float preferred, float flexible);

  float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
};

}  // namespace engine::ui
