#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class GameObject;
}

// The counter object of a timed removal: it outlives its target by one frame,
// then removes itself.
class ReferenceCourotine : public engine::Behaviour {
 public:
  float TimeTake = 0;  // seconds before the target goes

  // Waits TimeTake seconds, destroys OBJ (if it still exists), waits for the
  // end of that frame and destroys this counter's object.
  engine::Coroutine ActionTake(engine::GameObject* OBJ);

  void Fields(engine::FieldVisitor& f) override { f.Field("TimeTake", TimeTake); }
};
