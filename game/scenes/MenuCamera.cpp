/*
 * Swings the camera about LookAt on a sine of the time, measured from its start position, so no
 * drift builds up.
 */
#include "game/scenes/MenuCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"

void MenuCamera::Start() { origin_ = transform().position(); }

void MenuCamera::LateUpdate() {
  const float t = engine().time().time;
  // With the defaults, 6 seconds gives sine 1, the full 5 degrees.
  const float angle = SwayDegrees * std::sin(t * 6.2831853f / PeriodSeconds);
  // Swing sideways about the looked-at point, keeping the distance.
  const engine::Vector3 arm = engine::Quaternion::Euler(0, angle, 0) * (origin_ - LookAt);
  transform().SetPosition(LookAt + arm);
  transform().SetRotation(engine::Quaternion::LookRotation(LookAt - transform().position()));
}
