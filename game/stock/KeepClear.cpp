/*
 * Tells whether a spot reaches into a volume where nothing may be set down, and moves out boxes
 * lying in one. Covers asks the physics world for colliders on the keep-clear layer and lets
 * IsKeepClear pick the ones named as such volumes. OnTriggerStay uses neither: it acts on the box
 * that touches its own volume.
 */
#include "game/stock/KeepClear.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLayers.h"
#include "game/stock/VornBox.h"

bool KeepClear::IsKeepClear(const engine::GameObject& o) {
  return std::string_view(o.name).substr(0, 9) == "KeepClear";
}

bool KeepClear::Covers(const engine::PhysicsWorld& physics, engine::Vector3 point, engine::Vector3 halfExtents) {
  // Lifted a little: a spot on a surface lies on the volume's floor.
  constexpr float kLeast = 0.04f;
  // A point alone becomes a cube of half size 0.04 centred 0.05 above it, so its underside is 0.01
  // over the point.
  const engine::Vector3 half = engine::Vector3::Max(halfExtents, {kLeast, kLeast, kLeast});
  const std::vector<engine::Collider*> near = physics.OverlapBox(
      point + engine::Vector3(0, half.y + 0.01f, 0), half, 1 << GameLayers::kKeepClear, engine::QueryTriggers::Collide);
  return std::any_of(near.begin(), near.end(), [](const engine::Collider* c) { return IsKeepClear(c->gameObject()); });
}

void KeepClear::OnTriggerStay(engine::Collider& other) {
  VornBox* box = other.gameObject().GetComponent<VornBox>();
  if (!box || box->BoxInUse) return;
  auto* body = box->gameObject().GetComponent<engine::Rigidbody>();
  // A box in the hands, or a big box being unpacked, is not lying here.
  if (!body || body->isKinematic) return;
  const float half = other.worldShape().bounds().extents.y;
  box->transform().SetPosition(Outlet + engine::Vector3(0, half + 0.02f, 0));
  // Otherwise the box would go on from Outlet with the speed and spin it had.
  body->velocity = engine::Vector3::zero();
  body->angularVelocity = engine::Vector3::zero();
  body->WakeUp();
}

void KeepClear::Fields(engine::FieldVisitor& f) { f.Field("Outlet", Outlet); }
