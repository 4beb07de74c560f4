#pragma once

#include "engine/core/Behaviour.h"

// A dialog of the HUD: it joins the modal stack when it shows and leaves it
// when it hides, whoever shows or hides it (its own buttons, the game's
// handlers, code). While it is the top of the stack it alone takes keys,
// pointer and Esc.
class ModalPanel : public engine::Behaviour {
 public:
  // False for what Esc must not cut short (a rewarded video being watched).
  bool ClosesOnEscape = true;

  void OnEnable() override;
  void OnDisable() override;
  // What Esc does: presses the panel's own Esc button (its close, cancel or
  // leave button, so that its handlers run) when it has a visible one, else
  // hides the panel.
  void Close();

  void Fields(engine::FieldVisitor& f) override { f.Field("ClosesOnEscape", ClosesOnEscape); }
};
