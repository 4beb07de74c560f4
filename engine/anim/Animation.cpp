/*
 * Plays one clip at a time on the object's transform. Play looks a clip up by name, rewinds and
 * poses the first frame; Tick then advances the time and has the clip sample itself onto the
 * transform. The playing clip is held by shared ownership, so replacing it through AddClip does
 * not disturb a playback under way.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
  if (!c) return;
  for (auto& existing : clips)
    if (existing && existing->name == c->name) {
      existing = std::move(c);  // same name: the newer clip replaces the older
      return;
    }
  clips.push_back(std::move(c));
}

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view name) const {
  for (const auto& c : clips)
    if (c && c->name == name) return c;
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const { return Find(name).get(); }

float Animation::GetClipLength(std::string_view name) const {
  auto c = Find(name);
  return c ? c->length() : 0.0f;
}

// An empty default name falls back to the first clip in the list.
bool Animation::Play() { return Play(clip.empty() && !clips.empty() && clips.front() ? clips.front()->name : clip); }

bool Animation::Play(std::string_view name) {
  auto c = Find(name);
  if (!c) {
    if (isAttached())
      engine().log().Warning("Animation on " + gameObject().name + ": clip '" + std::string(name) + "' not found");
    return false;
  }
  current_ = std::move(c);
  time_ = 0;
  playing_ = true;
  // Poses at once, so the object does not show its old pose until the next Tick.
  if (isAttached()) current_->Sample(transform(), 0);
  return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::Tick(float deltaTime) {
  if (!playing_ || !current_ || !isAttached()) return;
  // A time or speed that is not finite counts as no advance. Negative steps are cut to 0 below, so
  // a negative speed holds the pose and does not play backwards.
  const float dt = std::isfinite(deltaTime) && std::isfinite(speed) ? deltaTime * speed : 0.0f;
  time_ += std::max(0.0f, dt);
  const float len = current_->length();
  // The time is set to exactly the length before the last Sample, so an overshooting frame still
  // ends on the final keys. Looping clips let time_ grow, and Sample wraps it.
  if (!current_->loop && time_ >= len) {
    time_ = len;
    playing_ = false;
  }
  current_->Sample(transform(), time_);
}

void Animation::OnEnable() {
  if (playAutomatically && !playing_) Play();
}

void Animation::Fields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("playAutomatically", playAutomatically);
  v.Field("speed", speed);
  std::vector<std::string> names;
  // A null clip is listed as an empty name, which keeps the positions in step with clips.
  for (const auto& c : clips) names.push_back(c ? c->name : "");
  v.Field("clips", names);
}

}  // namespace engine
