#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The settings' full-screen switch: a click asks the window to fill the
// display or to give it back (as F11 does); the icon shows what the window
// does now, whichever way it changed.
class FullScreenToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> Icon;
  const engine::Sprite* IconOn = nullptr;
  const engine::Sprite* IconOff = nullptr;

  void Flip();
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
