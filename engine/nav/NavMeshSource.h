#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A box of static level geometry that the navigation mesh is built from, in
// the object's local space. Walkable boxes (floors) offer their upward faces;
// obstacle boxes (walls, counters) only block. The mesh is rebuilt when a
// source joins, leaves, is switched off or its object is deactivated; moving
// a source's transform needs NavMeshSystem::RequestRebuild.
class NavMeshSource : public Component {
 public:
  enum class Kind { Walkable, Obstacle };

  Kind kind = Kind::Walkable;
  Vector3 center;
  Vector3 size = Vector3::one();
  bool enabled = true;

  void Fields(FieldVisitor& v) override {
    v.Field("kind", kind);
    v.Field("center", center);
    v.Field("size", size);
    v.Field("enabled", enabled);
  }
};

}  // namespace engine
