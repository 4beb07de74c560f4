/*
 * Runs the shared base class in its vertical mode; measuring and placing both handle axis 0 before
 * axis 1, each in its own pass.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children stacked top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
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
