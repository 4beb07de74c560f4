#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the destination
  PathPartial,   // ends at the reachable point nearest to the destination
  PathInvalid,   // no path at all
};

// A path over the navigation mesh as its turning points, start and end included.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  float length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
  }
};

// The answer of NavMeshSystem::SamplePosition.
struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

}  // namespace engine
