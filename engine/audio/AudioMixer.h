#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

using VoiceId = std::uint32_t;

// Mixes any number of playing clips into interleaved stereo float frames.
// The game thread only posts commands; Render runs on the audio callback
// thread, applies them and mixes, without locks or allocations. Every start,
// stop and volume change is a short linear ramp so nothing clicks, and the sum
// passes a soft limiter that leaves quiet mixes untouched.
class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  // Below this level the mix passes unchanged; above it bends smoothly toward 1.
  static constexpr float kLimitThreshold = 0.8f;
  static constexpr float kFadeSeconds = 0.005f;

  explicit AudioMixer(int sampleRate = 44100, int maxVoices = 64, std::size_t queueCapacity = 1024);
  AudioMixer(const AudioMixer&) = delete;

  // Game thread. Each returns false when the command queue is full and the
  // command was dropped. Playing an id that already sounds restarts it, from
  // start seconds into the clip. A deferred clip's samples are made here, on
  // the game thread, if they were not yet: the audio thread never makes them.
  bool Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch = 1, bool loop = false,
            float start = 0);
  bool Stop(VoiceId id);
  bool SetParams(VoiceId id, float volume, float pitch);
  bool StopAll();
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterTarget_.load(std::memory_order_relaxed); }
  // Drops, on the game thread, the clips the mixer has finished with, so the
  // audio thread never frees memory.
  void ReleaseFinished();
  // Voices still sounding (fading ones included) after the last Render.
  int activeVoices() const { return active_.load(std::memory_order_relaxed); }
  int sampleRate() const { return sampleRate_; }

  // Audio thread: fills frames * kChannels floats.
  void Render(float* out, int frames);

  // The limiter curve: identity up to kLimitThreshold, then a tanh knee with a
  // continuous slope that never passes full scale.
  static float SoftLimit(float x);

 private:
  struct Command {
    enum class Type { None, Play, Stop, SetParams, StopAll };
    Type type = Type::None;
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    float pitch = 1;
    bool loop = false;
    float start = 0;
  };
  struct Voice {
    bool active = false;
    VoiceId id = 0;  // 0 once the voice is fading out for good
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float gain = 0;
    float target = 0;
    bool loop = false;
  };

  bool Post(Command c);
  void Apply(Command& c);
  Voice* Find(VoiceId id);
  Voice* FreeVoice();
  void Retire(Voice& v);
  void MixVoice(Voice& v, float* out, int frames);
  double StepFor(const AudioClip& clip, float pitch) const;

  int sampleRate_;
  float fadeStep_;  // gain change per output frame
  std::vector<Voice> voices_;
  SpscQueue<Command> commands_;
  SpscQueue<std::shared_ptr<const AudioClip>> finished_;
  std::atomic<float> masterTarget_{1.0f};
  float masterGain_ = 1.0f;  // audio thread only
  std::atomic<int> active_{0};
};

}  // namespace engine
