#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BooleanManager;

// Lights the sign door's plate green while the store is open and red while it
// is closed, following the shared flag; on the sign door.
class SignLamp : public engine::Behaviour {
 public:
  engine::Ref<BooleanManager> BOOL;  // found at start when not set

  void Start() override;
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override;
};
