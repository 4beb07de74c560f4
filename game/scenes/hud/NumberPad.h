#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ModalStack;

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

// An on-screen keypad for one text field. Its keys add at the end of the
// field's text (the field keeps only what its content type allows) and
// delete the last character; Enter presses the confirm button and Esc (or
// the gamepad's Back) the back button, with or without the field's focus.
// The keys' own shortcuts type while the field has no keyboard focus; with
// the focus, the field takes the typing itself.
class NumberPad : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::InputField> Field;
  engine::Ref<engine::ui::Button> Confirm;
  engine::Ref<engine::ui::Button> Back;

  void Type(char c);
  void Erase();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<ModalStack> stack_;
};

}  // namespace game
