/*
 * Builds a camera's view and projection matrices, uses them to map world points to the viewport,
 * and picks a scene's main camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Matrix4x4 Camera::projectionMatrix(float aspect) const {
  // A zero or negative aspect, as from an empty window, falls back to a square view.
  return Matrix4x4::Perspective(fieldOfView, aspect > 0 ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::LookAtView(transform().position(), transform().rotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix(aspect).MultiplyPoint(view);
  // Maps -1..1 to 0..1, so a centred point gives 0.5; depth comes from view space, before
  // projection.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Camera* Camera::main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    // Tested before the tag, so a disabled tagged camera is passed over.
    if (!c->enabled) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::Fields(FieldVisitor& v) {
  v.Field("enabled", enabled);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
