#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays one clip on its object. Play() always starts the clip from the
// beginning, cutting short (with a fade) what the source was playing. Sounds
// are not positional. The play state is kept here, in real engine time, so
// isPlaying reads the same with or without a sound device.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate, 0.05..4
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // play when the source becomes active and enabled

  AudioSource() = default;
  // A copy takes the settings, not the playback.
  AudioSource(const AudioSource& o)
      : Behaviour(o),
        clip(o.clip),
        volume(o.volume),
        pitch(o.pitch),
        loop(o.loop),
        mute(o.mute),
        playOnAwake(o.playOnAwake) {}

  // Restarts the clip. Ignored without a clip; refused with a warning on an
  // inactive or disabled source.
  void Play();
  void Stop();
  // True from Play until Stop, or until the clip has run out (never for a loop).
  bool isPlaying() const;
  // Seconds into the clip, wrapped for a loop; 0 when not playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  float Now() const;
  float Elapsed() const;  // clip seconds since Play
  bool playing_ = false;
  float startedAt_ = 0;
};

}  // namespace engine
