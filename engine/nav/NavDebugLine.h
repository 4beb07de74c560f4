#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// One line of the navigation debug view, for the renderer to draw.
struct NavDebugLine {
  enum class Kind { MeshEdge, MeshBorder, AgentPath, Obstacle };
  Vector3 from;
  Vector3 to;
  Kind kind = Kind::MeshEdge;
};

}  // namespace engine
