#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::nav_detail {

// A NavMeshSource frozen in world space for one build.
struct SourceBox {
  std::array<Vector3, 8> corners;  // corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2
  Vector3 boundsMin;
  Vector3 boundsMax;
  bool walkable = false;
  // For exact floor heights: the box in its own space.
  Matrix4x4 worldToLocal;
  Vector3 localCenter;
  Vector3 localHalf;

  static SourceBox From(const Matrix4x4& localToWorld, Vector3 center, Vector3 size, bool walkable);
  // Height of the box's upper surface on the vertical line through (x, z); false when the line misses it.
  bool TopAt(float x, float z, float& top) const;
};

}  // namespace engine::nav_detail
