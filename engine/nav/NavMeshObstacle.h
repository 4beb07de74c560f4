#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace nav_detail {
class ObstacleCarver;
}

// A box (in the object's local space) that cuts its footprint, widened by the
// agents' radius, out of the navigation mesh while the object is active, so
// agents path around it. It follows its transform: once it has moved more
// than carvingMoveThreshold the hole is cut again. With carveOnlyStationary
// a moving obstacle lifts its hole at once and cuts it again after standing
// still for carvingTimeToStationary seconds (a carried box leaves no trail of
// rebuilt tiles). Switching it off, deactivating or destroying the object
// removes the hole.
class NavMeshObstacle : public Component {
 public:
  bool enabled = true;
  Vector3 center;
  Vector3 size = Vector3::one();
  bool carving = true;  // without carving the obstacle has no effect on the mesh
  float carvingMoveThreshold = 0.1f;
  float carvingTimeToStationary = 0.5f;
  bool carveOnlyStationary = true;

  // True while the hole is cut into the mesh.
  bool isCarved() const { return state_.carved; }

  void Fields(FieldVisitor& v) override {
    v.Field("enabled", enabled);
    v.Field("center", center);
    v.Field("size", size);
    v.Field("carving", carving);
    v.Field("carvingMoveThreshold", carvingMoveThreshold);
    v.Field("carvingTimeToStationary", carvingTimeToStationary);
    v.Field("carveOnlyStationary", carveOnlyStationary);
  }

 private:
  friend class nav_detail::ObstacleCarver;
  struct State {
    bool carved = false;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state_;
};

}  // namespace engine
