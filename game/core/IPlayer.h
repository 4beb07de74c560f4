#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class CharacterController;
}

// The player as the subsystems below it see it: the hub switches the eraser,
// the checkout counter holds the body in place. The player behaviour
// implements it; nothing else does.
class IPlayer : public engine::Behaviour {
 public:
  virtual void SetEraser(bool Status) = 0;
  // The body that walks; null before it is wired.
  virtual engine::CharacterController* Body() const = 0;
};
