/*
 * Tracks whether the pointer is over a widget and pressed on it, and derives the visual state from
 * those two flags on demand. Pointer handlers only set the flags; ApplyTransition reads the state
 * and tints the target graphic, so there is no stored state to keep in sync.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && isAttached() && isActiveAndEnabled(); }

SelectionState Selectable::currentState() const {
  // The order decides: disabled hides the pointer flags, and pressed needs the pointer inside.
  // Dragging off a held widget shows normal, and coming back shows pressed again.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

UiSystem* Selectable::ui() const { return isAttached() ? engine().services().Find<UiSystem>() : nullptr; }
Log* Selectable::log() const { return isAttached() ? &engine().log() : nullptr; }

void Selectable::Select() {
  if (UiSystem* u = ui()) u->SetSelected(&gameObject());
}

bool Selectable::isSelected() const {
  const UiSystem* u = ui();
  return u && u->selected() == &gameObject();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Select();
}

// Clears both flags, or a widget disabled while held would look pressed when enabled again.
void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    // Resets a tint that may remain from when the transition was ColorTint.
    g->SetTint(Color::white());
    return;
  }
  Color c = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Fields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("targetGraphic", targetGraphic);
}

}  // namespace engine::ui
