#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A clickable widget. A click is a pointer going down and up on the same
// button; onClick runs the scene-bound handlers, then the code-added ones.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  // Clicks the button as a player would: nothing happens unless it is
  // interactable, active and enabled. Returns whether onClick ran.
  bool Press();

  void OnPointerClick(PointerEventData&) override { Press(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine::ui
