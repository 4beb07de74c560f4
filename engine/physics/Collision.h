#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact between one of this object's colliders and another collider, as a
// behaviour receives it in OnCollisionEnter / OnCollisionExit.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  Collider* thisCollider = nullptr;
  Vector3 impulse;           // impulse the contact applied to this object during the step
  Vector3 point;             // a contact point, world space
  Vector3 normal;            // from the other collider towards this one
  Vector3 relativeVelocity;  // this object's velocity relative to the other's at the point

  GameObject& gameObject() const;  // the other collider's object
  Rigidbody* rigidbody() const;    // the other collider's body, if any
};

}  // namespace engine
