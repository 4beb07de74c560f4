/*
 * Routes each push on a body one of two ways: straight into the public velocities, or into pending
 * sums that wait for the next physics step. Calls between steps add up, and each one asks the body
 * to wake, except on a kinematic body, where both methods do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity) {}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  // Zero or negative mass counts as 1e-6, so Impulse never divides by zero. With mass 2, an
  // Impulse of 10 adds 5 to velocity and an Acceleration of 3 queues a force of 6.
  const float m = std::max(mass, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingForce_ += force * m;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
  wakeRequested_ = true;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAccel_ += torque;
      break;
    // Queued, unlike a linear impulse, because turning it into spin takes the body's inertia,
    // which this class does not hold.
    case ForceMode::Impulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
  wakeRequested_ = true;
}

void Rigidbody::Fields(FieldVisitor& v) {
  v.Field("mass", mass);
  v.Field("drag", drag);
  v.Field("angularDrag", angularDrag);
  v.Field("useGravity", useGravity);
  v.Field("isKinematic", isKinematic);
  v.Field("constraints", constraints);
  v.Field("velocity", velocity);
  v.Field("angularVelocity", angularVelocity);
}

}  // namespace engine
