#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps an Image invisible while it has no picture: an item without a
// catalogue icon must leave an empty spot, not a white square.
class HideWithoutSprite : public engine::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace game
