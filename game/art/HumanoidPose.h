#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class AnimatorPose;
class Transform;
}  // namespace engine

namespace game {

// One frame of a figure as local euler angles (degrees) per joint; index 0 is
// the left side, 1 the right. Limbs hang along -Y at rest, so a negative X
// angle swings an arm or a thigh forward and a positive X angle bends a knee.
// The hip height is not stored: Apply finds it from the legs so that the
// lower foot stands on the floor.
struct BodyPose {
  engine::Vector3 spine;
  engine::Vector3 head;
  engine::Vector3 upperArm[2];
  engine::Vector3 lowerArm[2];
  engine::Vector3 hand[2];
  engine::Vector3 upperLeg[2];
  engine::Vector3 lowerLeg[2];
  engine::Vector3 foot[2];
  float hipSway = 0;  // sideways shift of the hips, units

  static BodyPose Rest();
  static BodyPose Lerp(const BodyPose& a, const BodyPose& b, float t);
};

// The figure's motions as functions of time; see HumanoidFactory for the
// states that play them.
namespace HumanoidPose {

// Standing (speed 0) blended into walking (speed 1 and more).
BodyPose Locomotion(float time, float speed);
// The pose of a named base-layer state time seconds in; unknown names stand idle.
BodyPose State(std::string_view state, float time, float length, float speed);
// The right arm holding the bag, mixed in by weight.
BodyPose WithCarry(const BodyPose& base, float weight);
// Writes the pose into the bones below root (found by the pose's bone cache)
// and sets the hip height so that the lower foot touches y = 0.
void Apply(const BodyPose& pose, const engine::AnimatorPose& bones);
// The same for a plain hierarchy (a figure without an animator).
void Apply(const BodyPose& pose, engine::Transform& root);
// The hip height that puts the lower foot on the floor for these leg angles.
float HipHeight(const BodyPose& pose);

// The controller's pose function: layer 0 "Base" and layer 1 "Carry".
void Drive(const engine::AnimatorPose& pose, engine::Transform& root);

}  // namespace HumanoidPose

}  // namespace game
