#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay };

// The root of a UI tree, drawn over the 3D view. Its RectTransform covers the
// window; sizes inside are canvas units, turned into pixels by scaleFactor().
// Root canvases draw in sortingOrder, then creation order.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Window pixels per canvas unit (from a CanvasScaler on the same object, else 1).
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vector2 canvasSize() const;
  Vector2 screenSize() const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine::ui
