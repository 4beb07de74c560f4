/*
 * Start adds the collider and the body that the engine's contact callbacks depend on. From then on
 * the enter callbacks write AvoidePoint and the exit callbacks set it back to zero.
 */
#include "vornkit/CameraTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void CameraTrigger::Start() {
  gameObject().AddComponent<engine::SphereCollider>().isTrigger = true;
  // Kinematic, so that the camera reports its contacts without being pushed by them.
  gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
}

void CameraTrigger::OnTriggerEnter(engine::Collider& other) {
  // Stores a point on the other collider, the one closest to the camera, not the camera's own
  // position.
  AvoidePoint = other.ClosestPoint(transform().position());
}

void CameraTrigger::OnTriggerExit(engine::Collider&) { AvoidePoint = engine::Vector3::zero(); }

void CameraTrigger::OnCollisionEnter(const engine::Collision& collision) { AvoidePoint = collision.impulse; }

void CameraTrigger::OnCollisionExit(const engine::Collision&) { AvoidePoint = engine::Vector3::zero(); }
