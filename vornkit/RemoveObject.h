#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace Vornkit::Helper {

// A scene marker that lists trigger boxes with their modes and the object they belong to.
class RemoveObject : public engine::Behaviour {
 public:
  std::vector<engine::BoxCollider*> colliders;
  std::vector<std::int32_t> ModeTrigger;
  engine::GameObject* HolderObject = nullptr;

  void Fields(engine::FieldVisitor& f) override {
    f.Field("colliders", colliders);
    f.Field("ModeTrigger", ModeTrigger);
    f.Field("HolderObject", HolderObject);
  }
};

}  // namespace Vornkit::Helper
