#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
}  // namespace engine

// A volume of the store where nothing may be set down: a door's swing, the
// way in, the counter's top, the cashier's walkway, the customers' line. Its
// object's name starts with "KeepClear". A placement ghost touching one is
// refused, a carried box cannot be dropped into one, and a box that comes to
// rest in one anyway (it slid off a stack, an older save put it there) is
// moved out to Outlet, on the floor beside it.
class KeepClear : public engine::Behaviour {
 public:
  engine::Vector3 Outlet;  // world point on the floor outside every such volume

  static bool IsKeepClear(const engine::GameObject& o);
  // True when a box of these half extents, standing on point, would reach
  // into a keep-clear volume (a point alone with no extents).
  static bool Covers(const engine::PhysicsWorld& physics, engine::Vector3 point,
                     engine::Vector3 halfExtents = engine::Vector3::zero());

  void OnTriggerStay(engine::Collider& other) override;
  void Fields(engine::FieldVisitor& f) override;
};
