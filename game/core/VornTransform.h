#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

// Holds the scene's fixed points: where the player stands after the checkout
// and the delivery drop points.
class VornTransform : public engine::Behaviour {
 public:
  engine::Transform* TargetOutCash = nullptr;
  engine::Transform* LookPointCash = nullptr;  // nothing reads it
  std::vector<engine::Transform*> ListBigBox;
  std::vector<engine::Transform*> ListSmallBox;
  std::vector<engine::Transform*> ListInsideRoom;

  void Fields(engine::FieldVisitor& f) override {
    f.Field("TargetOutCash", TargetOutCash);
    f.Field("LookPointCash", LookPointCash);
    f.Field("ListBigBox", ListBigBox);
    f.Field("ListSmallBox", ListSmallBox);
    f.Field("ListInsideRoom", ListInsideRoom);
  }
};
