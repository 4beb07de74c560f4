#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

class ModalStack;

namespace game {

// Presses the button on its own object when `key` (or the gamepad's `padKey`)
// goes down, as a click would, but only while the button is visible and
// interactable, no text field has the keyboard (typing a name must not
// trigger the actions) and no dialog covers it. Esc (and the gamepad's Back)
// belongs to the modal stack when the scene has one: it presses these
// buttons itself, the top dialog's first.
class KeyShortcut : public engine::Behaviour {
 public:
  engine::Key key = engine::Key::Unknown;
  engine::Key padKey = engine::Key::Unknown;

  // An Esc or Back shortcut.
  bool IsEscape() const;
  // Presses the button if it may be pressed now; whether it was.
  bool Press();

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<ModalStack> stack_;
};

}  // namespace game
