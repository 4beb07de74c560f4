#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSource;

// The navigation service: owns the mesh (built from every active
// NavMeshSource), the cut-outs of the NavMeshObstacles and the crowd of
// NavMeshAgents, which it moves after Update each frame.
//
// The mesh is built when the scene has loaded, or at the first frame or query
// that needs it, and again whenever the set of active sources changes.
// Provide it with engine.Provide<NavMeshSystem>(std::make_shared<NavMeshSystem>()).
class NavMeshSystem : public EngineSystem {
 public:
  explicit NavMeshSystem(NavMeshSettings settings = {});
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;
  NavMeshSystem& operator=(const NavMeshSystem&) = delete;

  const NavMeshSettings& settings() const;

  // Builds the mesh now from the active sources. False when there is nothing
  // walkable (every query then fails and agents stay where they are).
  bool Rebuild();
  // Marks the mesh for a rebuild at the next frame or query (after moving sources).
  void RequestRebuild();
  bool isBuilt() const;
  int buildCount() const;
  float lastBuildMilliseconds() const;

  // The mesh point nearest to point within maxDistance.
  bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
  // A path between the mesh points nearest to from and to; false when either
  // has no mesh near it. An unreachable end gives a PathPartial path.
  bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);

  // Off by default; when on, debugLines() is refreshed after every frame's
  // agent step with the mesh polygons, the agents' paths and the obstacles.
  bool debugDraw = false;
  const std::vector<NavDebugLine>& debugLines() const;

  int agentCount() const;  // agents moving in the crowd now
  int carvedObstacles() const;

  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void AfterUpdate(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

 private:
  friend class NavMeshAgent;
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  float RemainingDistance(const NavMeshAgent& agent);
  void AdoptExisting(Engine& engine);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
