/*
 * Polls the keyboard and gamepad keys every update and forwards a press to the button on the same
 * object, unless a focused text field is taking the typing.
 */
#include "game/scenes/hud/KeyShortcut.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {

// Being selected is not enough: the selected object must have an InputField that is focused as
// well.
bool TypingInField(engine::Engine& engine) {
  auto* ui = engine.services().Find<engine::ui::UiSystem>();
  if (!ui || !ui->selected()) return false;
  auto* field = ui->selected()->GetComponent<engine::ui::InputField>();
  return field && field->isFocused();
}

}  // namespace

void KeyShortcut::Update() {
  auto* input = engine().services().Find<engine::Input>();
  // Unknown marks an unbound key and never matches. The lambda dereferences input, so the null
  // test below must stay first.
  const auto wentDown = [&](engine::Key k) { return k != engine::Key::Unknown && input->GetKeyDown(k); };
  if (!input || !(wentDown(key) || wentDown(padKey))) return;
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  // Press() itself refuses a hidden or non-interactable button.
  if (!button || TypingInField(engine())) return;
  button->Press();
}

void KeyShortcut::Fields(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("padKey", padKey);
}

}  // namespace game
