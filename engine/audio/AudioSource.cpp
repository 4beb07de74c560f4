/*
 * Keeps a source's play state as a flag and a start time, and works out the clip position from
 * real engine time rather than asking the mixer. Play records both before handing the source to
 * the AudioSystem, if one is registered; isPlaying and time then build on Elapsed. Disabling goes
 * through Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

float AudioSource::Now() const { return isAttached() ? engine().time().realtimeSinceStartup : 0.0f; }

float AudioSource::Elapsed() const {
  // A non-finite pitch counts as 1. Two real seconds at pitch 1.5 give 3 clip seconds.
  const float rate = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 4.0f) : 1.0f;
  return (Now() - startedAt_) * rate;
}

void AudioSource::Play() {
  if (!clip || !isAttached()) return;
  if (!isActiveAndEnabled()) {
    engine().log().Warning("Can not play a disabled audio source: " + gameObject().name);
    return;
  }
  playing_ = true;
  startedAt_ = Now();
  if (auto* audio = engine().services().Find<AudioSystem>()) audio->Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (isAttached())
    if (auto* audio = engine().services().Find<AudioSystem>()) audio->Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  return loop || Elapsed() < clip->length();
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  const float t = Elapsed();
  // Ten elapsed seconds of a looping 4 second clip read as 2; an empty clip skips fmod.
  return loop && clip->length() > 0 ? std::fmod(t, clip->length()) : t;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
  std::string clipName = clip ? clip->name() : "";
  v.Field("clip", clipName);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("mute", mute);
  v.Field("playOnAwake", playOnAwake);
}

}  // namespace engine
