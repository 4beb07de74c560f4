/*
 * Freezes an oriented box into world-space corners and bounds, and answers floor-height queries
 * against it. From fills every field; TopAt uses the bounds for a cheap rejection and then
 * intersects a vertical line with the box in its local space.
 */
#include "engine/nav/detail/SourceBox.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine::nav_detail {

SourceBox SourceBox::From(const Matrix4x4& localToWorld, Vector3 center, Vector3 size, bool walkable) {
  SourceBox b;
  b.walkable = walkable;
  b.localCenter = center;
  // A negative size would turn the half extents inside out and make TopAt miss.
  b.localHalf = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  b.worldToLocal = localToWorld.inverse();
  const float inf = std::numeric_limits<float>::infinity();
  b.boundsMin = {inf, inf, inf};
  b.boundsMax = {-inf, -inf, -inf};
  // The bits of i pick the signs: i = 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const Vector3 local =
        center + Vector3((i & 1) ? b.localHalf.x : -b.localHalf.x, (i & 2) ? b.localHalf.y : -b.localHalf.y,
                         (i & 4) ? b.localHalf.z : -b.localHalf.z);
    b.corners[static_cast<std::size_t>(i)] = localToWorld.MultiplyPoint3x4(local);
    b.boundsMin = Vector3::Min(b.boundsMin, b.corners[static_cast<std::size_t>(i)]);
    b.boundsMax = Vector3::Max(b.boundsMax, b.corners[static_cast<std::size_t>(i)]);
  }
  return b;
}

bool SourceBox::TopAt(float x, float z, float& top) const {
  if (x < boundsMin.x || x > boundsMax.x || z < boundsMin.z || z > boundsMax.z) return false;
  // The vertical line in the box's space is origin + t * dir, t being the world height.
  const Vector3 origin = worldToLocal.MultiplyPoint3x4({x, 0.0f, z});
  const Vector3 dir = worldToLocal.MultiplyVector({0.0f, 1.0f, 0.0f});
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  // Each axis narrows the range of heights inside the box; what remains after three is the part of
  // the line within it.
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis] - localCenter[axis];
    const float d = dir[axis];
    const float h = localHalf[axis];
    // The line runs parallel to this pair of faces, so it is between them everywhere or nowhere.
    if (std::fabs(d) < 1e-9f) {
      if (std::fabs(o) > h) return false;
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::fmax(tMin, t1);
    tMax = std::fmin(tMax, t2);
  }
  if (tMin > tMax) return false;
  top = tMax;
  return true;
}

}  // namespace engine::nav_detail
