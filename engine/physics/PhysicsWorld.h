#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class Engine;

// Layer masks: bit n selects layer n (GameObject::layer()).
constexpr int kAllLayers = -1;

// Whether one query reports trigger colliders.
enum class QueryTriggers { UseWorldSetting, Ignore, Collide };

// The physics service on Bullet. It tracks every collider and rigid body of
// the live scene on its own (OnComponentAdded/Removed) and, before each fixed
// step, reads where their transforms are now: moved, re-parented, switched off
// or destroyed objects need no call from the game. After the step dynamic
// bodies write their pose back to their transforms, then trigger and contact
// reports go to every behaviour of both objects.
//
// Queries see the colliders as they were at the last step (or the last
// SyncTransforms), except that a collider is queryable as soon as it is added
// (a query first syncs the colliders added since, where they are by then).
// Rays do not report a collider whose inside they start from.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);  // (0, -9.81, 0) by default
  // Whether rays and overlaps report triggers when a query does not say; on by default.
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  // Closest hit along direction (need not be unit length) within maxDistance.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::UseWorldSetting) const;
  // Every collider the ray passes into, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseWorldSetting) const;
  // Every collider touching the unrotated box, in creation order.
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::UseWorldSetting) const;
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseWorldSetting) const;
  // The point of collider nearest to point, from its transform as it is now.
  static Vector3 ClosestPoint(const Collider& collider, Vector3 point);

  // Reads every transform now instead of at the next step.
  void SyncTransforms();
  // Whether the collider takes part in the world right now (live, active, enabled).
  bool IsInWorld(const Collider& collider) const;
  std::size_t colliderCount() const;  // colliders taking part
  std::size_t bodyCount() const;      // rigid bodies being simulated

  // The character controller's move; CharacterController::Move calls it.
  int Move(CharacterController& controller, Vector3 motion);

  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void FixedStep(Engine& engine, float dt) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
