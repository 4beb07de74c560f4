#pragma once

#include "engine/core/Behaviour.h"

// Behind the menu's start button.
class VornMain : public engine::Behaviour {
 public:
  // Loads the scene that follows the active one in the build order.
  void StartGame();
};
