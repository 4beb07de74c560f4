#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Lets scene-bound button handlers show or hide a panel. As a component it is
// a handler target that Instantiate remaps and that is skipped once destroyed.
class HudPanel : public engine::Behaviour {
 public:
  // The panel's own, added on first use.
  static HudPanel& Of(engine::GameObject& panel);

  void Show();
  void Hide();
};

}  // namespace game
