#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ModalPanel;

// The one stack of open dialogs (tutorial pages, adverts, naming, settings,
// the computer, prices, the pause menu, ...). A dialog joins it when it shows
// and leaves it when it hides. The top one alone takes keys, pointer and Esc:
// it is drawn over the others (so its backdrop catches the pointer), key
// shortcuts outside it do nothing, and Esc (or the gamepad's Back) closes only
// it. With nothing open, Esc presses a visible Esc button of the HUD (leaving
// the checkout) or opens the pause menu; the gamepad's Start opens it too.
class ModalStack : public engine::Behaviour {
 public:
  engine::GameObject* PauseMenu = nullptr;
  // Drawn over every dialog, e.g. the notifications.
  std::vector<engine::Transform*> AlwaysOnTop;

  void Push(ModalPanel& panel);
  void Remove(ModalPanel& panel);
  ModalPanel* Top() const;
  bool AnyOpen() const { return Top() != nullptr; }
  // Whether o may react to keys: no dialog is open, or o is inside the top one.
  bool Accepts(const engine::GameObject& o) const;

  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  bool PressHudEscape();
  void OpenPause();

  std::vector<engine::Ref<ModalPanel>> open_;  // bottom first
};
