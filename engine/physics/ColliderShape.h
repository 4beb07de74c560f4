#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A collider's solid in world space, already scaled: a box, a sphere or a
// capsule. The exact queries (rays, overlaps, closest points) run on this, so
// they do not depend on the rounded margins of the simulation's shapes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vector3 center;                            // world position of the solid's centre
  Quaternion rotation;                       // world orientation
  Vector3 halfExtents = {0.5f, 0.5f, 0.5f};  // box only
  float radius = 0.5f;                       // sphere and capsule
  float halfSegment = 0;                     // capsule: half the distance between the two cap centres
  int axis = 1;                              // capsule: local axis 0 X, 1 Y, 2 Z

  // The capsule's inner segment (both ends equal the centre for a sphere).
  Vector3 SegmentA() const;
  Vector3 SegmentB() const;

  Bounds bounds() const;
  bool Contains(Vector3 p) const;
  // The point of the solid nearest to p; p itself when p is inside.
  Vector3 ClosestPoint(Vector3 p) const;
  // Distance from p to the solid, 0 inside.
  float Distance(Vector3 p) const;
  // Ray from origin along the unit direction dir. A ray that starts inside the
  // solid does not hit it.
  bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const;
  // Whether the two solids share at least one point (touching counts).
  bool Overlaps(const ColliderShape& other) const;
  // Whether the solid touches the axis-aligned box.
  bool OverlapsBox(Vector3 boxCenter, Vector3 boxHalfExtents) const;
};

}  // namespace engine
