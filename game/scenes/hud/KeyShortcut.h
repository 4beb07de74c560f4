#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Key.h"

namespace game {

// Presses the button on its own object when `key` (or the gamepad's `padKey`)
// goes down, as a click would,
// but only while the button is visible and interactable and no text field has
// the keyboard (typing a name must not trigger the actions).
class KeyShortcut : public engine::Behaviour {
 public:
  engine::Key key = engine::Key::Unknown;
  engine::Key padKey = engine::Key::Unknown;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
