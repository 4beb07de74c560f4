#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

namespace engine::ui {
class Text;
}

namespace game {

// Fills a tutorial page's texts when it shows: the welcome with the store's
// name, or the controls of the device the player uses (and again if the
// player changes device while the page is open).
class TutorialText : public engine::Behaviour {
 public:
  enum class Kind { Welcome, Controls };
  Kind kind = Kind::Controls;
  engine::ui::Text* Heading = nullptr;  // Controls only
  engine::ui::Text* Body = nullptr;

  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void Fill(engine::InputDevice device);
  engine::InputDevice shown_ = engine::InputDevice::KeyboardMouse;
};

}  // namespace game
