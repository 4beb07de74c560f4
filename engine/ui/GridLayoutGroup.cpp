/*
 * Lays children out in equal cells, row after row. CalculateLayout reports the width for the
 * fewest and the preferred columns, then the height that the rows need at the current width.
 * SetLayout derives the columns again and positions each child, so both passes agree only while
 * the width and the children stay the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::Columns(float width, int count) const {
  if (count <= 0) return 1;
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedRowCount) {
    const int rows = std::max(1, constraintCount);
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    return std::max(1, (count + rows - 1) / rows);
  }
  // One spacing is added because n cells have only n - 1 gaps, and the 0.001 keeps an exact fit
  // from rounding down. An inner width of 320 with cells of 100 and gaps of 10 gives 330.001 /
  // 110, so 3 columns.
  const float inner = width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
  return std::clamp(static_cast<int>(std::floor(inner / (cellSize.x + spacing.x))), 1, count);
}

void GridLayoutGroup::CalculateLayout() {
  const int n = static_cast<int>(LayoutChildren().size());
  const float width = OwnRect()->layoutRect().width;
  // A flexible grid can shrink to one column and prefers a near-square shape: 10 children ask for
  // 4 columns.
  int minCols = 1, prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  if (constraint == GridConstraint::FixedColumnCount) minCols = prefCols = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedRowCount)
    minCols = prefCols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  auto widthFor = [&](int cols) {
    return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x;
  };
  SetTotals(0, widthFor(minCols), widthFor(prefCols), 0);
  const int cols = Columns(width, n);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  // Each row brings a gap and the last one is taken off again; without rows there is none to take
  // off.
  const float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) -
                  (rows > 0 ? spacing.y : 0);
  SetTotals(1, h, h, 0);
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  // Capped at the child count so that alignment sees only filled columns: 2 children with 5 fixed
  // columns are aligned as a block 2 cells wide.
  const int cols = std::min(Columns(OwnRect()->layoutRect().width, n), n);
  const int rows = (n + cols - 1) / cols;
  const float usedW = (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x;
  const float usedH = (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  const float x0 = StartOffset(0, usedW), y0 = StartOffset(1, usedH);
  for (int i = 0; i < n; ++i) {
    const int cx = i % cols, cy = i / cols;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, x0 + (cellSize.x + spacing.x) * static_cast<float>(cx),
                      cellSize.x);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, y0 + (cellSize.y + spacing.y) * static_cast<float>(cy),
                      cellSize.y);
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

}  // namespace engine::ui
