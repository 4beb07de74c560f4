/*
 * Ties the panel's enabled state to its place on the scene's modal stack, and answers Esc through
 * the panel's own shortcuts before falling back to hiding its object.
 */
#include "game/core/ModalPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/KeyShortcut.h"
#include "game/core/ModalStack.h"

void ModalPanel::OnEnable() {
  if (ModalStack* stack = scene().FindObjectOfType<ModalStack>(true)) stack->Push(*this);
}

void ModalPanel::OnDisable() {
  if (ModalStack* stack = scene().FindObjectOfType<ModalStack>(true)) stack->Remove(*this);
}

void ModalPanel::Close() {
  if (!ClosesOnEscape) return;
  // A shortcut ends the search only when Press() reports success; one that refuses passes the turn
  // to the next.
  for (game::KeyShortcut* shortcut : gameObject().GetComponentsInChildren<game::KeyShortcut>())
    if (shortcut->IsEscape() && shortcut->Press()) return;
  gameObject().SetActive(false);
}
