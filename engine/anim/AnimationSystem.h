#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class Animation;

// Advances every active, enabled Animator and Animation of the live scene once
// per frame, after Update and the routines, by the frame's deltaTime.
class AnimationSystem : public EngineSystem {
 public:
  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void AfterUpdate(Engine& engine) override;

  int trackedAnimators() const { return static_cast<int>(animators_.size()); }
  int trackedAnimations() const { return static_cast<int>(animations_.size()); }

 private:
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

}  // namespace engine
