#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// The menu's backdrop camera: a slow sway across the store front.
class MenuCamera : public engine::Behaviour {
 public:
  engine::Vector3 LookAt;  // the point it keeps in view
  float SwayDegrees = 5;   // half the swing
  float PeriodSeconds = 24;

  void Start() override;
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override {
    f.Field("LookAt", LookAt);
    f.Field("SwayDegrees", SwayDegrees);
    f.Field("PeriodSeconds", PeriodSeconds);
  }

 private:
  engine::Vector3 origin_;
};
