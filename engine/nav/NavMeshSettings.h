#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// How the navigation mesh is built and searched. The defaults fit a person
// walking a shop floor.
struct NavMeshSettings {
  // The walker the mesh is made for: it keeps agentRadius from walls and
  // obstacles, needs agentHeight of headroom and steps up agentMaxClimb.
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.3f;
  float agentMaxSlope = 45.0f;  // degrees

  // Voxel size of the build. Finer is more exact and slower.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  int tileSize = 64;  // cells per tile side; moving an obstacle rebuilds the tiles it touches

  int maxObstacles = 1024;
  int initialAgentCapacity = 64;  // the crowd grows when more agents join

  // Half size of the box searched around a destination, a sampled point or an
  // agent's position for the nearest point of the mesh.
  Vector3 searchExtents = {2.0f, 2.0f, 2.0f};
};

}  // namespace engine
