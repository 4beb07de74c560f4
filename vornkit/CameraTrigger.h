#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Gives the camera a small trigger body, and remembers where it last touched something.
class CameraTrigger : public engine::Behaviour {
 public:
  engine::Vector3 AvoidePoint;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  void Fields(engine::FieldVisitor& f) override { f.Field("AvoidePoint", AvoidePoint); }
};
