/*
 * Gives the character its capsule shape and passes its movement to the physics world, which does
 * the collision work and writes the contact state through friendship.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Leaves out grounded_, flags_ and velocity_, which keep their defaults. A new setting must be
// added here as well as in Fields, or copies lose it.
CharacterController::CharacterController(const CharacterController& o)
    : Collider(o),
      radius(o.radius),
      height(o.height),
      stepOffset(o.stepOffset),
      slopeLimit(o.slopeLimit),
      skinWidth(o.skinWidth),
      minMoveDistance(o.minMoveDistance) {}

int CharacterController::Move(Vector3 motion) {
  // A controller out of play keeps its position and its last contact state.
  if (!isAttached() || !enabled || isDestroyed() || !gameObject().activeInHierarchy()) return kNone;
  if (PhysicsWorld* world = engine().services().Find<PhysicsWorld>()) return world->Move(*this, motion);
  // Without a physics world nothing blocks the way.
  transform().SetPosition(transform().position() + motion);
  grounded_ = false;
  flags_ = kNone;
  return kNone;
}

ColliderShape CharacterController::worldShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = 1;
  Vector3 sc = Vector3::one();
  if (isAttached()) {
    const Vector3 l = transform().lossyScale();
    sc = {std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)};
    s.center = transform().TransformPoint(center);
  } else {
    s.center = center;
  }
  // Always upright, whatever the object's rotation.
  s.radius = std::fabs(radius) * std::max(sc.x, sc.z);
  // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
  // height below twice the radius gives 0, a plain sphere.
  s.halfSegment = std::max(0.0f, std::fabs(height) * sc.y * 0.5f - s.radius);
  return s;
}

void CharacterController::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("stepOffset", stepOffset);
  v.Field("slopeLimit", slopeLimit);
  v.Field("skinWidth", skinWidth);
  v.Field("minMoveDistance", minMoveDistance);
}

}  // namespace engine
