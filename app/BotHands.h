#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class InputField;
}  // namespace ui
}  // namespace engine

// What the bot does with the game, the way a player's hands and eyes would:
// it clicks buttons that are shown and can be clicked, types into a field,
// looks at a point and walks up to a place (in one step: the bot does not
// need the walk). Everything else follows from the game's own handlers.
class BotHands {
 public:
  explicit BotHands(engine::Engine& engine) : engine_(engine) {}

  // Clicks the button when it is shown and can be clicked; false otherwise.
  bool Press(engine::ui::Button* button) const;
  // The first shown object of that name (a path such as "a/b" names a child).
  engine::GameObject* Find(std::string_view name) const;
  bool Press(std::string_view buttonName) const;
  // Puts the player's feet at (x, z), keeps the height it stands at.
  void StandAt(engine::Vector3 feet) const;
  // Turns the camera to look at a point.
  void LookAt(engine::Vector3 point) const;
  // Stands distance away from target on the side of from, and looks at it.
  void WalkUpTo(engine::Vector3 target, engine::Vector3 from, float distance) const;
  // Focuses the field and types text into it in place of what it held.
  void Type(engine::ui::InputField& field, std::string_view text) const;
  engine::Vector3 Feet() const;

 private:
  engine::Engine& engine_;
};
