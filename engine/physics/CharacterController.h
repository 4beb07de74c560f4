#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule moved only by Move: it slides along walls, climbs ledges
// up to stepOffset, follows the ground down small steps and never tilts. It is
// a collider for everybody else (rays, triggers, falling bodies); switching
// enabled off takes it out of the world and makes Move do nothing.
class CharacterController : public Collider {
 public:
  // Bits of collisionFlags().
  static constexpr int kNone = 0;
  static constexpr int kSides = 1;
  static constexpr int kAbove = 2;
  static constexpr int kBelow = 4;

  float radius = 0.5f;
  float height = 2.0f;             // including the caps
  float stepOffset = 0.3f;         // highest ledge walked onto
  float slopeLimit = 45.0f;        // steepest walkable slope, degrees
  float skinWidth = 0.08f;         // gap kept to surfaces
  float minMoveDistance = 0.001f;  // shorter moves are ignored

  CharacterController() = default;
  // A copy starts with no contact state of its own.
  CharacterController(const CharacterController& o);

  // Moves by motion (world units), stopped and deflected by other colliders;
  // returns the collisionFlags bits of this move.
  int Move(Vector3 motion);
  // Whether the last Move ended on walkable ground.
  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // Distance covered by the last Move over the frame time.
  Vector3 velocity() const { return velocity_; }

  ColliderShape worldShape() const override;
  ShapeFields shapeFields() const override {
    return {.center = center, .size = {}, .radius = radius, .height = height};
  }
  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  bool grounded_ = false;
  int flags_ = kNone;
  Vector3 velocity_;
};

}  // namespace engine
