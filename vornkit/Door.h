#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// A door that swings when the interact button toggles it. Its open state is
// its object's name ("dooropen" when open), which the targeting pass also
// reads. The sign door (first child "CloseStatus") opens and closes the store.
class Door : public engine::Behaviour {
 public:
  bool IsInisilized = false;  // the interact button carries this door's handler
  float TargetRotation = 0;   // degrees, fixed at start

  void Start() override;
  void CheckDoor();
  engine::Coroutine LoadingDoor(bool Status);

  void Fields(engine::FieldVisitor& f) override {
    f.Field("IsInisilized", IsInisilized);
    f.Field("TargetRotation", TargetRotation);
  }

 private:
  void Aim();
  bool aimed_ = false;
};
