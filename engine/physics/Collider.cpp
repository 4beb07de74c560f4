/*
 * Turns a collider's local fields and its transform into a scaled solid in world space, and finds
 * the rigid body a collider belongs to. An unattached collider has no transform, so its centre is
 * used as it stands, at unit scale. Scales enter by magnitude, so mirrored objects keep positive
 * sizes.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 AbsScale(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  if (!isAttached()) return nullptr;
  const GameObject& o = gameObject();
  if (o.isTemplate()) return o.GetComponentInParent<Rigidbody>();
  const std::uint64_t version = o.scene().HierarchyVersion<Rigidbody>();
  // The stored version starts at UINT64_MAX, so the first call searches. A null result is kept as
  // well.
  if (found_.version != version) {
    found_.body = o.GetComponentInParent<Rigidbody>();
    found_.version = version;
  }
  return found_.body;
}

ColliderShape BoxCollider::worldShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  if (!isAttached()) {
    s.center = center;
    s.halfExtents = size * 0.5f;
    return s;
  }
  const Transform& t = transform();
  s.center = t.TransformPoint(center);
  s.rotation = t.rotation();
  const Vector3 half = Vector3::Scale(size, AbsScale(t)) * 0.5f;
  s.halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  return s;
}

ColliderShape SphereCollider::worldShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = std::fabs(radius);
  if (!isAttached()) {
    s.center = center;
    return s;
  }
  const Transform& t = transform();
  const Vector3 sc = AbsScale(t);
  s.center = t.TransformPoint(center);
  s.rotation = t.rotation();
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 3) becomes
  // 1.5.
  s.radius *= std::max({sc.x, sc.y, sc.z});
  return s;
}

ColliderShape CapsuleCollider::worldShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = std::clamp(direction, 0, 2);
  Vector3 sc = Vector3::one();
  if (isAttached()) {
    const Transform& t = transform();
    sc = AbsScale(t);
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
  } else {
    s.center = center;
  }
  // The radius follows the larger of the two cross-section scales, the length the axis scale.
  const float axisScale = sc[s.axis];
  const float crossScale = std::max(sc[(s.axis + 1) % 3], sc[(s.axis + 2) % 3]);
  s.radius = std::fabs(radius) * crossScale;
  // Height includes both caps, so each half loses one radius: height 2 and radius 0.5 at unit
  // scale leave 0.5. Too short a height gives 0, a sphere.
  s.halfSegment = std::max(0.0f, std::fabs(height) * axisScale * 0.5f - s.radius);
  return s;
}

}  // namespace engine
