#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;
class ClipPreparer;
class Log;

struct AudioSettings {
  bool headless = false;    // no device at all, whatever the machine has
  int sampleRate = 44100;   // the mix rate; SDL converts for the hardware
  int bufferFrames = 1024;  // device buffer, about 23 ms at 44.1 kHz
};

// The audio service: owns the mixer and the output device (SDL, or the null
// device when headless or when there is no sound device). Sources post their
// plays and stops here; once per frame the system sends volume and pitch
// changes and the master volume to the mixer. With a device, deferred clips
// are made on a thread of their own. A play that finds its clip not made yet
// makes a short one at once; a long one starts sounding once the worker has
// made it, at the point the source's own clock has reached. Without a device
// no clip is ever made.
class AudioSystem : public EngineSystem {
 public:
  // Opens the output and writes one info line saying what it got.
  static std::shared_ptr<AudioSystem> Create(Log& log, AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;

  // The longest clip a play makes on the spot when it is not made yet.
  static constexpr float kMakeOnPlaySeconds = 2.0f;

  bool hasDevice() const { return device_->isReal(); }
  const AudioDevice& device() const { return *device_; }
  AudioMixer& mixer() { return *mixer_; }

  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Has the clip made ahead of its first play, when there is a device to hear it.
  void Prepare(const std::shared_ptr<const AudioClip>& clip);

  // Called by AudioSource.
  void Play(AudioSource& source);
  void Stop(AudioSource& source);
  // Sources the mixer is currently sounding for.
  int soundingSources() const { return static_cast<int>(voices_.size()); }

  void OnComponentRemoved(Component& c) override;
  void EndFrame(Engine& engine) override;

 private:
  AudioSystem(std::unique_ptr<AudioMixer> mixer, std::unique_ptr<AudioDevice> device);
  struct Sent {
    VoiceId voice = 0;
    float volume = 0;
    float pitch = 1;
    std::shared_ptr<const AudioClip> waitingFor;  // the clip being made before the mixer can play it
    bool loop = false;                            // as the mixer plays it
  };
  void Send(const AudioSource& source, Sent& sent, std::shared_ptr<const AudioClip> clip, float start);
  static float EffectiveVolume(const AudioSource& s);

  // Declared first so it is destroyed last: the device stops pulling from it before.
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<ClipPreparer> preparer_;  // made with a device only
  std::unordered_map<const AudioSource*, Sent> voices_;
  VoiceId nextVoice_ = 1;
  float master_ = 1;
};

}  // namespace engine
