#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ForceMode {
  Force,           // newtons, applied over the next physics step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // an instant change of momentum
  VelocityChange,  // an instant change of velocity, ignoring mass
};

// Makes its object (and the colliders on it and below it) a body the physics
// world moves: dynamic under gravity and contacts, or kinematic, following
// its transform and pushing dynamic bodies aside. The world reads these fields
// before every step and writes velocity back after it.
class Rigidbody : public Component {
 public:
  // Bits of constraints.
  static constexpr int kFreezePositionX = 2;
  static constexpr int kFreezePositionY = 4;
  static constexpr int kFreezePositionZ = 8;
  static constexpr int kFreezeRotationX = 16;
  static constexpr int kFreezeRotationY = 32;
  static constexpr int kFreezeRotationZ = 64;
  static constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
  static constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;

  float mass = 1.0f;
  float drag = 0.0f;  // linear: velocity shrinks by 1 / (1 + drag * dt) per step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = 0;
  Vector3 velocity;         // world units per second
  Vector3 angularVelocity;  // radians per second, world axes

  Rigidbody() = default;
  // Copies carry the settings and velocities, not forces waiting for a step.
  Rigidbody(const Rigidbody& o);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A dynamic body at rest is put to sleep by the world; these override it.
  bool IsSleeping() const { return sleeping_; }
  void WakeUp() { wakeRequested_ = true; }
  void Sleep() { sleepRequested_ = true; }

  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  Vector3 pendingForce_;          // newtons, cleared by each step
  Vector3 pendingTorque_;         // newton metres, cleared by each step
  Vector3 pendingTorqueImpulse_;  // cleared by each step
  Vector3 pendingAngularAccel_;   // radians per second squared, cleared by each step
  bool sleeping_ = false;
  bool wakeRequested_ = false;
  bool sleepRequested_ = false;
};

}  // namespace engine
