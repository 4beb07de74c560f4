// Bodies, rays and poses of VornBackend: physics walking, ground and facing
// checks, ray look-ups and pose copies.

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornCharacter.h"

using engine::Quaternion;
using engine::Vector3;
using Vornkit::Enum::FindingMode;
using Vornkit::Enum::ModeSelection;
using Vornkit::Enum::ModeTransform;

namespace {

constexpr float kGroundRay = 0.1f;
constexpr float kFallSpeed = 5;

// Casts one ray against all layers. The result of Raycast itself is not used: callers test the
// returned hit, which stays as constructed when nothing is met.
engine::RaycastHit Ray(const engine::Transform& from, Vector3 origin, Vector3 direction, float length) {
  engine::RaycastHit hit;
  from.engine().services().Get<engine::PhysicsWorld>().Raycast(origin, direction, length, engine::kAllLayers, hit);
  return hit;
}

bool IsPlayer(const engine::GameObject& o) {
  return o.CompareTag("Player") || o.GetComponent<Vornkit::Helper::VornCharacter>() != nullptr;
}

// 0 -> 1 -> 0 as t runs from 0 to 2, and so on.
float PingPong01(float t) { return 1 - std::fabs(t - 2 * std::floor(t / 2) - 1); }

}  // namespace

// Sets the body's velocity anew on each call from one of three states: stick moved, at rest on the
// ground, or at rest in the air. It needs the input and physics services, and has to be called
// every frame for the turn to progress.
Vector3 VornBackend::DirectionMovingRigidbody(engine::Rigidbody& rb, engine::Transform& directionPlayer,
                                              float speedMovement) {
  engine::Engine& eng = rb.engine();
  const Vector3 axis = InputAxis(eng.services().Get<engine::Input>(), ModeSelection::movement);
  const bool grounded = IsGrounded(rb.transform());
  if (axis.x != 0 || axis.y != 0) {
    // The stick's y becomes world z, so pushing it to (0, 1) faces +z. The zero height keeps the
    // turn level, and the test above guarantees a direction that is not zero.
    const Quaternion wanted = Quaternion::LookRotation({axis.x, 0, axis.y});
    // The share of the remaining turn covered this frame: a speed of 5 and a frame of 0.02 s give
    // 0.1.
    const float t = eng.time().deltaTime * speedMovement;
    directionPlayer.SetRotation(Quaternion::Slerp(directionPlayer.rotation(), wanted, t));
    // The velocity follows the body's own facing, not directionPlayer's. When both are the same
    // transform, the turn just made already counts.
    rb.velocity = rb.transform().forward() * speedMovement;
    // Because the line above replaces the whole velocity, this pull does not build up from frame
    // to frame.
    if (!grounded) rb.velocity.y -= kFallSpeed;
    // Undoes the kinematic state set while standing, since physics does not move a kinematic body
    // by its velocity.
    rb.isKinematic = false;
  } else if (grounded) {
    rb.velocity = Vector3::zero();
    rb.isKinematic = true;
  } else {
    rb.velocity = {0, -kFallSpeed, 0};
  }
  return Vector3::zero();
}

Quaternion VornBackend::RotationTarget(Vector3 /*Direction*/) { return Quaternion::identity(); }

Vector3 VornBackend::CalculateTargetPosition(const engine::Transform& obstacle) {
  constexpr float kDistance = 10;
  const Vector3 f = obstacle.forward();
  const float ax = std::fabs(f.x), ay = std::fabs(f.y), az = std::fabs(f.z);
  Vector3 axis;
  // Ties go to x first, then y. A facing of (0.6, 0, -0.8) picks the z axis with a negative sign,
  // so the result lies 10 units towards -z.
  if (ax >= ay && ax >= az)
    axis = {f.x < 0 ? -1.0f : 1.0f, 0, 0};
  else if (ay >= az)
    axis = {0, f.y < 0 ? -1.0f : 1.0f, 0};
  else
    axis = {0, 0, f.z < 0 ? -1.0f : 1.0f};
  return obstacle.position() + axis * kDistance;
}

bool VornBackend::IsGrounded(engine::Transform& PointTarget) {
  return static_cast<bool>(Ray(PointTarget, PointTarget.position(), Vector3::down(), kGroundRay));
}

bool VornBackend::IsObstacleFacing(engine::Transform& directionPlayer) {
  return static_cast<bool>(Ray(directionPlayer, directionPlayer.position(), directionPlayer.forward(), 1));
}

bool VornBackend::CheckingManagementDistination(engine::Transform& Parent) {
  const Vector3 origin = Parent.localPosition() + Parent.forward() * 2 + Vector3::up();
  // Two degrees between rays leave a gap of about 0.35 units at their far end. The first ray that
  // meets the player ends the sweep.
  for (int angle = -20; angle <= 20; angle += 2) {
    const Vector3 direction = Quaternion::AngleAxis(static_cast<float>(angle), Vector3::up()) * Parent.forward();
    const engine::RaycastHit hit = Ray(Parent, origin, direction, 10);
    if (hit && IsPlayer(*hit.gameObject())) return true;
  }
  return false;
}

engine::Collider* VornBackend::FindRayCheckingColliders(float DistanceRay, const std::string& FindingType,
                                                        engine::Transform& PointStart, FindingMode Mode) {
  const engine::RaycastHit hit = Ray(PointStart, PointStart.position(), PointStart.forward(), DistanceRay);
  if (!hit) return nullptr;
  const engine::GameObject& o = *hit.gameObject();
  // Modes other than withName compare the tag.
  const bool match = Mode == FindingMode::withName ? o.name == FindingType : o.CompareTag(FindingType);
  return match ? hit.collider : nullptr;
}

float VornBackend::MovementSpeedAnim(const engine::Input& input) {
  const Vector3 axis = InputAxis(input, ModeSelection::movement);
  // Signs are dropped before halving: (-1, 1) gives 1, while a single axis at full deflection
  // gives 0.5.
  return (std::fabs(axis.x) + std::fabs(axis.y)) * 0.5f;
}

void VornBackend::MoveObjectLoop(engine::Transform& Target, float moveSpeed, Vector3 StartPos, Vector3 EndPos) {
  // The place depends only on the game clock, with no progress stored, so changing moveSpeed
  // midway makes the object jump. At moveSpeed 1 it is at StartPos at 0 s, halfway at 0.5 s, at
  // EndPos at 1 s and back at 2 s.
  const float fraction = PingPong01(Target.engine().time().time * moveSpeed);
  Target.SetPosition(Vector3::Lerp(StartPos, EndPos, fraction));
}

// Copies one part of the pose and leaves the rest of Target alone. The local modes copy the
// numbers as they are, so objects under different parents can end up in different world places.
void VornBackend::APTransform(ModeTransform Mode, const engine::Transform& Parent, engine::Transform& Target) {
  switch (Mode) {
    case ModeTransform::localposition:
      Target.SetLocalPosition(Parent.localPosition());
      break;
    case ModeTransform::localrotation:
      Target.SetLocalRotation(Parent.localRotation());
      break;
    case ModeTransform::position:
      Target.SetPosition(Parent.position());
      break;
    case ModeTransform::rotation:
      Target.SetRotation(Parent.rotation());
      break;
  }
}

void VornBackend::StartAnimation(engine::Animator& anim, const std::string& Animation, float Speed,
                                 Vornkit::Enum::AnimationMode Mode) {
  using Vornkit::Enum::AnimationMode;
  if (!anim.gameObject().activeInHierarchy() || !anim.enabled()) {
    anim.engine().log().Info("Animator Is Disabled For: " + anim.gameObject().name);
    return;
  }
  switch (Mode) {
    case AnimationMode::setfloat:
      anim.SetFloat(Animation, Speed);
      break;
    case AnimationMode::setint:
      anim.SetInteger(Animation, static_cast<int>(Speed));
      break;
    case AnimationMode::setbool:
      anim.SetBool(Animation, Speed == 1.0f);
      break;
    case AnimationMode::normal:
      // The speed stays on the animator after this state, until something sets it again.
      anim.speed = Speed;
      anim.Play(Animation);
      break;
  }
}

float VornBackend::GetAnimationLength(const engine::Animator* animator, const std::string& animationClipName) {
  // Layer 0 is queried below, so an animator without layers has to leave here.
  if (!animator || animator->layerCount() == 0) return 0;
  for (const engine::AnimatorClipInfo& clip : animator->GetCurrentAnimatorClipInfo(0))
    if (clip.clipName == animationClipName) return clip.clipLength;
  return 0;
}
