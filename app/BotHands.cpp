/*
 * Turns the bot's intentions into button presses, text input and direct moves of the player's body
 * and the camera. The object holds only a reference to the engine and looks up the body and camera
 * anew on each call, so it can be made wherever it is needed. Missing targets are passed over
 * quietly, and the presses tell by their result whether they worked.
 */
#include "app/BotHands.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// Null is allowed, so callers can hand over the result of a lookup untested.
bool BotHands::Press(engine::ui::Button* button) const {
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  return button->Press();
}

engine::GameObject* BotHands::Find(std::string_view name) const { return engine_.scene().Find(name); }

bool BotHands::Press(std::string_view buttonName) const {
  engine::GameObject* o = Find(buttonName);
  return o && Press(o->GetComponent<engine::ui::Button>());
}

void BotHands::StandAt(engine::Vector3 feet) const {
  auto* body = engine_.scene().FindObjectOfType<engine::CharacterController>();
  if (!body) return;
  engine::Transform& t = body->transform();
  t.SetPosition({feet.x, t.position().y, feet.z});
}

void BotHands::LookAt(engine::Vector3 point) const {
  if (engine::Camera* camera = engine::Camera::main(engine_.scene())) camera->transform().LookAt(point);
}

void BotHands::WalkUpTo(engine::Vector3 target, engine::Vector3 from, float distance) const {
  engine::Vector3 away = from - target;
  away.y = 0;
  // With from straight above or below the target there is no direction to normalize, so the player
  // stands on the -z side. Otherwise target (0, 1, 9), from (0, 0, 4) and distance 2 put the feet
  // at z = 7.
  away = away.sqrMagnitude() > 1e-6f ? away.normalized() : engine::Vector3{0, 0, -1};
  StandAt(target + away * distance);
  LookAt(target);
}

void BotHands::Type(engine::ui::InputField& field, std::string_view text) const {
  // The bot acts in the middle of a frame, after the keyboard's text has been
  // read: the text goes in whole, checked by the field like typed text.
  field.ActivateInputField();
  field.SetText(std::string(text));
}

engine::Vector3 BotHands::Feet() const {
  auto* body = engine_.scene().FindObjectOfType<engine::CharacterController>();
  // Without a body the answer is the origin, which a caller can't tell from a player standing
  // there.
  return body ? body->transform().position() : engine::Vector3::zero();
}
