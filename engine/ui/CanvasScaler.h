#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a canvas from a reference resolution. With matchWidthOrHeight 0.5 the
// factor is the geometric mean of the width and height ratios (interpolated in
// log space), so a wider or taller window neither shrinks nor blows up the UI.
class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // ConstantPixelSize only

  float ComputeScale(Vector2 screen) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine::ui
