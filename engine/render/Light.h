#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The sun: a directional light shining along its object's +Z, with the scene's
// ambient light (sky colour from above, ground colour from below). The
// renderer uses the first enabled one on an active object.
class Light : public Component {
 public:
  Color color = Color(1.0f, 0.96f, 0.9f, 1);
  float intensity = 0.8f;
  Color ambientSkyColor = Color(0.42f, 0.45f, 0.52f, 1);
  Color ambientGroundColor = Color(0.25f, 0.23f, 0.21f, 1);
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0: no darkening, 1: only ambient light in shadow
  bool enabled = true;

  void Fields(FieldVisitor& v) override {
    v.Field("enabled", enabled);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("ambientSkyColor", ambientSkyColor);
    v.Field("ambientGroundColor", ambientGroundColor);
    v.Field("shadows", shadows);
    v.Field("shadowStrength", shadowStrength);
  }
};

}  // namespace engine
