/*
 * Answers a pose function's questions about one frame: parameter and bone lookups go on to the
 * Animator the pose refers to, while the state query reads the layers held in the pose itself.
 */
#include "engine/anim/AnimatorPose.h"

#include "engine/anim/Animator.h"

namespace engine {

float AnimatorPose::GetFloat(std::string_view name) const { return animator_.GetFloat(name); }
int AnimatorPose::GetInteger(std::string_view name) const { return animator_.GetInteger(name); }
bool AnimatorPose::GetBool(std::string_view name) const { return animator_.GetBool(name); }
Transform* AnimatorPose::Bone(std::string_view name) const { return animator_.FindBone(name); }
Transform* AnimatorPose::Bone(std::size_t slot, std::string_view name) const { return animator_.FindBone(slot, name); }

bool AnimatorPose::IsIn(int layer, std::string_view stateName) const {
  // A layer index out of range, negative included, answers false, as does a layer without a state.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return false;
  const AnimatorState* s = layers[static_cast<std::size_t>(layer)].state;
  return s && s->name == stateName;
}

}  // namespace engine
