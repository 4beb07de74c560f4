/*
 * Derives the canvas size from the window: screenSize() feeds the scaler, and canvasSize() divides
 * by the resulting factor. A 960x540 window with a 1920x1080 reference scales by 0.5, so the
 * canvas is again 1920x1080 units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

Vector2 Canvas::screenSize() const {
  if (!isAttached()) return {1280, 720};
  const Screen& s = engine().screen();
  // At least 1 on each side, so a window of size zero cannot give an empty canvas.
  return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

float Canvas::scaleFactor() const {
  if (!isAttached()) return 1;
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ComputeScale(screenSize());
}

Vector2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

void Canvas::Fields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine::ui
