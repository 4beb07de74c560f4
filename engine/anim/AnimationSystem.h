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
  // Whether an animator writes its pose in a frame in which nothing may
  // read it; on by default. A run that draws no frame (headless) turns it
  // off: every animator still advances its states and follows its
  // transitions each frame, but writes its pose only while its bones are read
  // (Animator::BonesAreRead). A pose is a function of its frame's states,
  // times and parameters, so the first one written is the one every frame
  // would have left.
  void SetUnreadPoses(bool written) { unreadPoses_ = written; }
  bool unreadPoses() const { return unreadPoses_; }
  // Brings every pose up to date now, for a reader outside the frame (a
  // scene dump).
  void WriteAllPoses(Engine& engine);

  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void AfterUpdate(Engine& engine) override;

  int trackedAnimators() const { return static_cast<int>(animators_.size()); }
  int trackedAnimations() const { return static_cast<int>(animations_.size()); }

 private:
  template <class Each>
  void ForEachLiveAnimator(Engine& engine, Each&& each);

  bool unreadPoses_ = true;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

}  // namespace engine
