#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {

class Scene;

// A perspective camera looking along its object's +Z. The main camera is the
// enabled one on an active object tagged "MainCamera", else the first enabled
// active one.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500;
  Color backgroundColor = Color(0.56f, 0.72f, 0.86f, 1);  // the sky
  bool enabled = true;

  Matrix4x4 projectionMatrix(float aspect) const;
  Matrix4x4 worldToCameraMatrix() const;
  // Viewport coordinates (0..1, origin bottom left) and the depth in world
  // units in z; z is negative for points behind the camera.
  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;

  static Camera* main(const Scene& scene);

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
