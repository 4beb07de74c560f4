#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Lets scene-bound button handlers show or hide a panel. As a component it is
// a handler target that Instantiate remaps and that is skipped once destroyed.
class HudPanel : public engine::Behaviour {
 public:
  void Show();
  void Hide();
};

}  // namespace game
