#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshSystem;

// A character that walks the navigation mesh. The NavMeshSystem steers it in
// a crowd (so agents avoid each other) and moves its object's transform after
// Update: position on the mesh, rotation turned towards the walking direction.
//
// Switched off (enabled = false) or on an inactive object, the agent leaves
// the crowd and no longer touches the transform, so the game may move or turn
// the object itself. Switched on again it starts from where the object stands
// and keeps its destination. Moving the transform of a live agent by hand
// places the agent there (the nearest point of the mesh), like Warp.
class NavMeshAgent : public Component {
 public:
  bool enabled = true;
  float speed = 3.5f;           // units per second
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // units per second squared, also used to brake before the destination
  float stoppingDistance = 0.0f;
  float radius = 0.3f;  // for avoiding other agents; the mesh keeps NavMeshSettings::agentRadius from walls
  float height = 1.8f;
  float baseOffset = 0.0f;  // height of the transform above the mesh surface
  bool updateRotation = true;
  // Halts on the current path (braking); clearing it walks on.
  bool isStopped = false;

  // Asks for a walk to target. False when there is no navigation mesh near
  // target, or the agent is off or not on the mesh. A destination that
  // cannot be reached is accepted: the agent walks to the reachable point
  // nearest to it and stops there, and pathStatus() reads PathPartial.
  bool SetDestination(Vector3 target);
  // Forgets the destination; the agent brakes to a stand.
  void ResetPath();
  // Puts the agent (and its object) at the mesh point nearest to position;
  // false when the mesh has none near it.
  bool Warp(Vector3 position);

  Vector3 destination() const { return state_.destination; }
  Vector3 velocity() const { return state_.velocity; }
  // Distance left along the path; the straight-line distance while the path
  // is still being searched; 0 without a destination.
  float remainingDistance() const;
  bool hasPath() const { return state_.hasPath; }
  bool pathPending() const { return state_.pathPending; }
  NavMeshPathStatus pathStatus() const { return state_.pathStatus; }
  bool isOnNavMesh() const { return state_.onNavMesh; }

  void Fields(FieldVisitor& v) override {
    v.Field("enabled", enabled);
    v.Field("speed", speed);
    v.Field("angularSpeed", angularSpeed);
    v.Field("acceleration", acceleration);
    v.Field("stoppingDistance", stoppingDistance);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("baseOffset", baseOffset);
    v.Field("updateRotation", updateRotation);
    v.Field("isStopped", isStopped);
  }

 private:
  friend class NavMeshSystem;
  NavMeshSystem* system() const;

  // What the system last reported. A copy of the component starts afresh.
  struct State {
    Vector3 destination;
    Vector3 velocity;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    bool hasPath = false;
    bool pathPending = false;
    bool onNavMesh = false;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state_;
};

}  // namespace engine
