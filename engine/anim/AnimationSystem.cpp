/*
 * Keeps raw pointers to the Animator and Animation components that the add and remove callbacks
 * report, and steps the active ones after each update. Animators run first: each advances, then
 * writes its pose if unread poses are wanted or its bones are read. Animations tick afterwards.
 * WriteAllPoses reuses the animator loop without advancing time.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace engine {

namespace {
template <class T>
void Erase(std::vector<T*>& v, const T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

void AnimationSystem::OnComponentAdded(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) animators_.push_back(a);
  if (auto* a = dynamic_cast<Animation*>(&c)) animations_.push_back(a);
}

void AnimationSystem::OnComponentRemoved(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) Erase(animators_, a);
  if (auto* a = dynamic_cast<Animation*>(&c)) Erase(animations_, a);
}

// By index: a pose function may create objects, which may add components here.
template <class Each>
void AnimationSystem::ForEachLiveAnimator(Engine& engine, Each&& each) {
  // The size is read again on each pass, so an animator appended by a pose function is still
  // visited in this loop.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a->isDestroyed() || !a->isActiveAndEnabled()) continue;
    RunGuarded(engine.log(), "Animator pose", [&] { each(*a); });
  }
}

void AnimationSystem::AfterUpdate(Engine& engine) {
  const float dt = engine.time().deltaTime;
  ForEachLiveAnimator(engine, [&](Animator& a) {
    a.Advance(dt);
    // Advance comes first, so the pose shows the states reached in this frame.
    if (unreadPoses_ || a.BonesAreRead()) a.WritePose(dt);
  });
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    Animation* a = animations_[i];
    if (a->isDestroyed() || !a->isActiveAndEnabled()) continue;
    a->Tick(dt);
  }
}

void AnimationSystem::WriteAllPoses(Engine& engine) {
  ForEachLiveAnimator(engine, [&](Animator& a) { a.WritePose(engine.time().deltaTime); });
}

}  // namespace engine
