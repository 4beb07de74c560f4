/*
 * Computes pixels per canvas unit, either fixed or blended from the window's width and height
 * ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScale(Vector2 screen) const {
  // The floor keeps the factor above zero, since Canvas::canvasSize() divides by it.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(1e-3f, scaleFactor);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 3840x1080 window against 1920x1080 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::Fields(FieldVisitor& v) {
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
}

}  // namespace engine::ui
