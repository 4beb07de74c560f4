#include "game/player/MouseCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/UiSystem.h"
#include "game/player/VornCharacter.h"

void MouseCapture::Update() {
  auto* input = engine().services().Find<engine::Input>();
  if (!input || !Player) return;
  const bool looking = Player->MayLook();
  if (input->lookCaptured()) {
    if (!looking) input->SetLookCaptured(false);
    return;
  }
  if (!looking) return;
  const auto* ui = engine().services().Find<engine::ui::UiSystem>();
  for (const engine::PointerEvent& e : input->pointerEvents()) {
    if (e.pointerId != 0 || e.type != engine::PointerEvent::Type::Down) continue;
    // The touch screens' look pad covers the view's right half: a click on it is a click in the view.
    engine::GameObject* widget = ui ? ui->Raycast(e.position) : nullptr;
    if (!widget || widget->GetComponent<engine::ui::LookPad>()) {
      input->SetLookCaptured(true);
      return;
    }
  }
}

void MouseCapture::Fields(engine::FieldVisitor& f) { f.Field("Player", Player); }
