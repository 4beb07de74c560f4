#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays simple named clips on an object and its children (a lid, a box's
// flaps). One clip at a time; Play always starts from the beginning. When a
// clip that does not loop ends, the pose holds its last keys.
class Animation : public Behaviour {
 public:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::string clip;  // the default clip, for Play() and playAutomatically
  bool playAutomatically = false;
  float speed = 1;

  void AddClip(std::shared_ptr<const AnimationClip> c);
  const AnimationClip* GetClip(std::string_view name) const;
  // Seconds; 0 for an unknown clip.
  float GetClipLength(std::string_view name) const;

  // False (and a warning) for an unknown clip.
  bool Play();
  bool Play(std::string_view name);
  // Stops where it is; the pose stays.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ && current_->name == name; }
  // The clip playing or last played, if any.
  const AnimationClip* currentClip() const { return current_.get(); }
  float time() const { return time_; }

  // One frame: advance and pose. Called by AnimationSystem after Update.
  void Tick(float deltaTime);

  void OnEnable() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
  std::shared_ptr<const AnimationClip> current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
