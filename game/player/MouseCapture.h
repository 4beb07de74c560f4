#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class VornCharacter;

// Desktop mouse look, as desktop first-person games have it: a click in the
// game's view (on no widget) captures the mouse, and every motion then turns
// the view; Esc lets it go (the window sees to that), and so does anything
// that needs the pointer: a dialog, the terminal, the naming panel and the
// tutorial of a first launch. Touch and gamepads are left alone.
class MouseCapture : public engine::Behaviour {
 public:
  engine::Ref<VornCharacter> Player;

  void Update() override;
  void Fields(engine::FieldVisitor& f) override;
};
