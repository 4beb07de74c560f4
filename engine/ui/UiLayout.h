#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// The layout pass: measures every canvas bottom-up, places it top-down
// (layout groups, size fitters, scroll lists) and lists the visible objects
// in draw order, which is also the order hits are tested in, from the top.
class UiLayout {
 public:
  void Run(const std::vector<Canvas*>& canvases);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The topmost raycast target under a window point, or null.
  const UiNode* Raycast(Vector2 screenPoint) const;

 private:
  void Measure(GameObject& o);
  void Arrange(GameObject& o, const RectTransform::Placement* parent, Rect clip, Canvas* canvas, int pass);

  std::vector<UiNode> nodes_;
};

}  // namespace engine::ui
