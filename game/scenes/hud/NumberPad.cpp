#include "game/scenes/hud/NumberPad.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/ModalStack.h"

namespace game {

void NumberPad::Type(char c) {
  if (Field) Field->SetText(Field->text() + c);
}

void NumberPad::Erase() {
  if (!Field || Field->text().empty()) return;
  // A number field holds ASCII only: the last byte is the last character.
  std::string text = Field->text();
  text.pop_back();
  Field->SetText(text);
}

void NumberPad::Start() { stack_ = scene().FindObjectOfType<ModalStack>(true); }

void NumberPad::Update() {
  auto* input = engine().services().Find<engine::Input>();
  if (!input || !Confirm || !input->GetKeyDown(engine::Key::Enter)) return;
  // Only while nothing covers the pad; the button refuses while hidden.
  if (!stack_ || stack_->Accepts(gameObject())) Confirm->Press();
}

// After every update: the modal stack has seen this Esc with the pad on top
// and left it alone; pressed earlier, the Esc would go on to leave the counter.
void NumberPad::LateUpdate() {
  auto* input = engine().services().Find<engine::Input>();
  if (!input || !Back || !(input->GetKeyDown(engine::Key::Escape) || input->GetKeyDown(engine::Key::PadBack))) return;
  if (!stack_ || stack_->Accepts(gameObject())) Back->Press();
}

void NumberPad::Fields(engine::FieldVisitor& f) {
  f.Field("Field", Field);
  f.Field("Confirm", Confirm);
  f.Field("Back", Back);
}

}  // namespace game
