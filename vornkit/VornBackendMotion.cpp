#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "vornkit/CameraTrigger.h"
#include "vornkit/VornBackend.h"

using Vornkit::Enum::CameraMods;
using Vornkit::Enum::ModeSelection;
using Vornkit::Enum::MoveDirectoin;

engine::Vector3 VornBackend::InputAxis(const engine::Input& input, ModeSelection ModeInput) {
  const float depth = input.GetAxis(engine::Input::kDepth);
  switch (ModeInput) {
    case ModeSelection::rotation:
      return {input.GetAxis(engine::Input::kRotationX), input.GetAxis(engine::Input::kRotationY), depth};
    case ModeSelection::movement:
      return {input.GetAxis(engine::Input::kHorizontal), input.GetAxis(engine::Input::kVertical), depth};
  }
  return engine::Vector3::zero();
}

engine::Vector3 VornBackend::DirectionMovingCharacterController(engine::CharacterController& controller,
                                                                engine::Transform& DirectionCamera,
                                                                float speedMovement) {
  engine::Engine& eng = controller.engine();
  const float dt = eng.time().deltaTime;
  const engine::Vector3 axis = InputAxis(eng.services().Get<engine::Input>(), ModeSelection::movement);
  if (!(axis == engine::Vector3::zero())) {
    engine::Vector3 flatForward = DirectionCamera.forward();
    flatForward.y = 0;
    flatForward = flatForward.normalized();
    // Normalised: a slight push walks at full speed, and diagonals are no faster.
    const engine::Vector3 direction = (flatForward * axis.y + DirectionCamera.right() * axis.x).normalized();
    controller.Move(direction * speedMovement * dt);
  }
  // No fall velocity is kept: in the air the body sinks at the gravity's magnitude per second.
  if (!controller.isGrounded()) controller.Move(eng.services().Get<engine::PhysicsWorld>().gravity() * dt);
  return engine::Vector3::zero();
}

void VornBackend::CameraLooking(engine::Transform& Target, engine::Transform& Camera, float SmoothValue,
                                float SensitiveX, float SensitiveY, engine::Vector3 Offset, CameraMods Mode) {
  engine::Engine& eng = Camera.engine();
  if (!Camera.gameObject().GetComponent<CameraTrigger>()) Camera.gameObject().AddComponent<CameraTrigger>();
  const engine::Vector3 look = InputAxis(eng.services().Get<engine::Input>(), ModeSelection::rotation);

  engine::Quaternion wanted;
  switch (Mode) {
    case CameraMods::top:
    case CameraMods::down: {
      const engine::Vector3 t = Target.position(), c = Camera.position();
      wanted = engine::Quaternion::LookRotation({t.x - c.x, 0, t.z - c.z}, engine::Vector3::up());
      break;
    }
    case CameraMods::fps:
      // Yaw about the world's up, pitch about the camera's own left: no pitch
      // limit, so looking on past straight up rolls the view over.
      // A turn that is not a number (a damaged setting, a wild input) is
      // dropped: the view must never take a non-finite angle.
      if (const float yaw = look.x * SensitiveX; std::isfinite(yaw))
        Camera.Rotate(engine::Vector3::up(), yaw, engine::Space::World);
      if (const float pitch = look.y * SensitiveY; std::isfinite(pitch))
        Camera.Rotate(engine::Vector3::left(), pitch, engine::Space::Self);
      wanted = Camera.rotation();
      break;
    case CameraMods::tps:
      wanted = engine::Quaternion::Euler(34, 0, 0);
      break;
    default:
      eng.log().Error("Unsupported camera mode!");
      return;
  }

  const float t = engine::Mathf::Clamp01(eng.time().deltaTime * SmoothValue);
  // A direct look (no smoothing) keeps the camera exactly where the turns left it.
  if (t <= 0) return;
  const engine::Vector3 wantedPosition = Target.position() + Offset;
  Camera.SetPosition(engine::Vector3::Lerp(Camera.position(), wantedPosition, t));
  Camera.SetRotation(engine::Quaternion::Slerp(Camera.rotation(), wanted, t));
}

engine::RaycastHit VornBackend::IsArrivedTarget(engine::Transform& TargetObject, MoveDirectoin Mode, float Distance,
                                                engine::Vector3 Offest, int layersToSkip) {
  engine::Vector3 direction;
  switch (Mode) {
    case MoveDirectoin::Left:
      direction = TargetObject.right() * -1.0f;
      break;
    case MoveDirectoin::Right:
      direction = TargetObject.right();
      break;
    case MoveDirectoin::Forward:
      direction = TargetObject.forward();
      break;
    case MoveDirectoin::Forback:
      direction = TargetObject.forward() * -1.0f;
      break;
  }
  const engine::Vector3 origin = TargetObject.position() + Offest;
  engine::RaycastHit hit;
  const auto& physics = TargetObject.engine().services().Get<engine::PhysicsWorld>();
  if (!physics.Raycast(origin, direction, Distance, ~layersToSkip, hit)) return {};
  return hit;
}
