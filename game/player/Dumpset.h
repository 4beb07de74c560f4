#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/ITrashLid.h"

// The dumpster lid: opens while the player stands in the trash zone.
class Dumpset : public ITrashLid {
 public:
  std::vector<engine::Ref<engine::Transform>> BodyCap;  // lid parts, each with an Animation
  engine::Quaternion ClosedRotation;                    // nothing reads it
  bool IsBussy = false;                                 // an opening waits for the end of this frame

  bool IsBusy() const override { return IsBussy; }
  void Start() override;
  void OpenBox(bool Status);
  engine::Coroutine LoadingAction(bool Status);

  void Fields(engine::FieldVisitor& f) override {
    f.Field("BodyCap", BodyCap);
    f.Field("ClosedRotation", ClosedRotation);
    f.Field("IsBussy", IsBussy);
  }
};
