#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void CalculateLayout() override;
  void SetLayout() override;
  void Fields(FieldVisitor& v) override;

 private:
  int Columns(float width, int count) const;
};

}  // namespace engine::ui
