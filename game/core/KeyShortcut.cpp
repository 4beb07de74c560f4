/*
 * Turns a key press into a press of the button on the same object. Start looks up the modal stack,
 * Update watches the keys, and Press applies the checks, so a caller that uses Press directly gets
 * the same refusals.
 */
#include "game/core/KeyShortcut.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ModalStack.h"

namespace game {

namespace {

bool TypingInField(engine::Engine& engine) {
  auto* ui = engine.services().Find<engine::ui::UiSystem>();
  if (!ui || !ui->selected()) return false;
  auto* field = ui->selected()->GetComponent<engine::ui::InputField>();
  return field && field->isFocused();
}

}  // namespace

bool KeyShortcut::IsEscape() const { return key == engine::Key::Escape || padKey == engine::Key::PadBack; }

bool KeyShortcut::Press() {
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button || TypingInField(engine())) return false;
  if (stack_ && !stack_->Accepts(gameObject())) return false;
  // Press() itself refuses a hidden or non-interactable button.
  return button->Press();
}

void KeyShortcut::Start() { stack_ = scene().FindObjectOfType<ModalStack>(true); }

void KeyShortcut::Update() {
  // With a stack in the scene, acting here too could answer one Esc twice.
  if (stack_ && IsEscape()) return;
  auto* input = engine().services().Find<engine::Input>();
  // Unknown marks an unset key and is skipped. The lambda uses input unchecked, so the null test
  // below must come first.
  const auto wentDown = [&](engine::Key k) { return k != engine::Key::Unknown && input->GetKeyDown(k); };
  if (input && (wentDown(key) || wentDown(padKey))) Press();
}

void KeyShortcut::Fields(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("padKey", padKey);
}

}  // namespace game
