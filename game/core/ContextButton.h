#pragma once

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

// The context buttons as the targeting pass and the targets' steps use them.
// Every call takes a missing button (a HUD built without it) as nothing to do.
class ContextButton {
 public:
  static bool Visible(const engine::ui::Button* b) { return b && b->gameObject().activeSelf(); }
  static void Show(engine::ui::Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
  }
  static void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
  }
  static void SetInteractable(engine::ui::Button* b, bool on) {
    if (b) b->interactable = on;
  }
  // Hidden and not interactable: the button offers nothing.
  static void Withdraw(engine::ui::Button* b) {
    Show(b, false);
    SetInteractable(b, false);
  }
  // Offering: a hidden button gets this one handler and shows; a visible one
  // keeps the handler it got when it appeared.
  template <class F>
  static void Offer(engine::ui::Button* b, F handler) {
    if (!b || Visible(b)) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(handler));
    Show(b, true);
  }
};
