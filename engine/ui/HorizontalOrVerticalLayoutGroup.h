#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in one row or one column, with spacing. With childControl* the
// group sets the children's sizes from their layout sizes; with
// childForceExpand* spare room is shared out among them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;

  void Fields(FieldVisitor& v) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& pref,
                  float& flex) const;
  bool vertical_;
};

}  // namespace engine::ui
