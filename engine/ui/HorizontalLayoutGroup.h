#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  void CalculateLayout() override {
    CalcAlongAxis(0);
    CalcAlongAxis(1);
  }
  void SetLayout() override {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
  }
};

}  // namespace engine::ui
