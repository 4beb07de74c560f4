#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace game {

// Moves its UI object to the middle of its parent while the window is taller
// than wide (a phone held upright), and back to where it was built for a wide
// window otherwise: a panel set aside to leave a view free on a wide screen
// would sit off centre on a narrow one.
class CentreWhenTall : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  bool placed_ = false, tall_ = false;
  engine::Vector2 anchorMin_, anchorMax_, pivot_, position_;  // as built
};

}  // namespace game
