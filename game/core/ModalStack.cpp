/*
 * Keeps the open dialogs in the order they were shown and routes Esc, Back and Start to them in
 * Update. Panels push and remove themselves as they are enabled and disabled. Top() is worked out
 * afresh on each call, and both the key routing and Accepts() depend on it.
 */
#include "game/core/ModalStack.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/KeyShortcut.h"
#include "game/core/ModalPanel.h"

void ModalStack::Push(ModalPanel& panel) {
  // Removing first keeps a panel in the list at most once, so pushing an open panel again moves it
  // to the top.
  Remove(panel);
  open_.emplace_back(&panel);
  panel.transform().SetAsLastSibling();
  // Raised after the panel, in list order, so the last entry ends up frontmost.
  for (engine::Transform* t : AlwaysOnTop)
    if (t) t->SetAsLastSibling();
}

void ModalStack::Remove(ModalPanel& panel) {
  // Entries whose panel has been destroyed are dropped in the same pass.
  std::erase_if(open_, [&](const engine::Ref<ModalPanel>& p) { return !p || p.get() == &panel; });
}

ModalPanel* ModalStack::Top() const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (ModalPanel* p = it->get(); p && p->gameObject().activeInHierarchy()) return p;
  return nullptr;
}

bool ModalStack::Accepts(const engine::GameObject& o) const {
  const ModalPanel* top = Top();
  return !top || o.transform().IsChildOf(top->transform());
}

void ModalStack::Update() {
  auto* input = engine().services().Find<engine::Input>();
  if (!input) return;
  if (input->GetKeyDown(engine::Key::Escape) || input->GetKeyDown(engine::Key::PadBack)) {
    if (ModalPanel* top = Top())
      top->Close();
    else if (!PressHudEscape())
      OpenPause();
  } else if (input->GetKeyDown(engine::Key::PadStart)) {
    // Under a dialog other than the pause menu, Start does nothing.
    ModalPanel* top = Top();
    if (!top)
      OpenPause();
    else if (&top->gameObject() == PauseMenu)
      top->Close();
  }
}

bool ModalStack::PressHudEscape() {
  for (game::KeyShortcut* shortcut : scene().FindObjectsOfType<game::KeyShortcut>())
    if (shortcut->IsEscape() && shortcut->Press()) return true;
  return false;
}

void ModalStack::OpenPause() {
  if (PauseMenu) PauseMenu->SetActive(true);
}

void ModalStack::Fields(engine::FieldVisitor& f) {
  f.Field("PauseMenu", PauseMenu);
  f.Field("AlwaysOnTop", AlwaysOnTop);
}
