#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {
class Component;
class NavMeshObstacle;
}  // namespace engine

namespace engine::nav_detail {

class NavTileMesh;

// Where an obstacle stands: world centre, half size and heading (radians about +Y).
struct Footprint {
  Vector3 center;
  Vector3 half;
  float yaw = 0;

  static Footprint Of(const NavMeshObstacle& obstacle);
  // Moved further than distance, turned or resized.
  bool Differs(const Footprint& o, float distance) const;
};

// Keeps the holes of the NavMeshObstacles in the tile cache in step with
// their objects: cut when they appear, lifted when they leave or move, cut
// again where they come to rest.
class ObstacleCarver {
 public:
  using Warn = std::function<void(const std::string&)>;

  ObstacleCarver(const NavMeshSettings& settings, Warn warn);
  ~ObstacleCarver();
  ObstacleCarver(const ObstacleCarver&) = delete;
  ObstacleCarver& operator=(const ObstacleCarver&) = delete;

  void Add(NavMeshObstacle& obstacle);
  void Remove(NavMeshObstacle& obstacle);
  bool Knows(const Component* c) const;

  // A new mesh has no holes: every obstacle is cut afresh at the next Sync.
  void Reset(NavTileMesh* mesh);
  // Follows every obstacle and brings the tile cache up to date at once, so
  // agents see the new holes in this frame's step. True when tiles changed.
  bool Sync(float dt);

  int carvedCount() const { return carved_; }
  void AppendDebugLines(std::vector<NavDebugLine>& out) const;

 private:
  struct Record;
  struct Op;
  void CutBox(const Footprint& f, float* center, float* half) const;
  int TouchedTiles(const Footprint& f) const;
  void Lift(Record& r, std::vector<Op>& ops);
  void Cut(Record& r, const Footprint& f, std::vector<Op>& ops);
  void Flush(std::vector<Op>& ops);

  NavMeshSettings settings_;
  Warn warn_;
  NavTileMesh* mesh_ = nullptr;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<unsigned int> orphans_;  // holes of obstacles that left the scene
  int carved_ = 0;
  bool warnedFull_ = false;  // the tile cache was found full and it was said
};

}  // namespace engine::nav_detail
