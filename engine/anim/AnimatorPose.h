#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator;
class Transform;

// One layer as the pose function sees it. While a newly played state blends
// in, previous is the state it replaces and blend runs from 0 to 1.
struct AnimatorLayerPose {
  std::string_view layer;
  const AnimatorState* state = nullptr;
  float time = 0;            // seconds into the state's clip: wrapped for a loop, held at the end otherwise
  float normalizedTime = 0;  // unwrapped: 2.5 is half-way through the third loop
  float weight = 1;
  const AnimatorState* previous = nullptr;
  float previousTime = 0;
  float blend = 1;
};

// Everything a PoseDriver needs to write one frame's pose.
class AnimatorPose {
 public:
  AnimatorPose(const Animator& animator, float deltaTime) : animator_(animator), deltaTime_(deltaTime) {}

  std::vector<AnimatorLayerPose> layers;

  float deltaTime() const { return deltaTime_; }
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // The first transform with this name at or below the animator's object
  // (depth first), remembered between frames; null when there is none.
  Transform* Bone(std::string_view name) const;
  // The same, for a driver that numbers its bones: slot n always stands for
  // the name given with it, which must stay where it is (a constant), so that
  // after the first tick the bone comes back without comparing names.
  Transform* Bone(std::size_t slot, std::string_view name) const;
  // True when the layer's current state has this name.
  bool IsIn(int layer, std::string_view stateName) const;

 private:
  const Animator& animator_;
  float deltaTime_;
};

}  // namespace engine
