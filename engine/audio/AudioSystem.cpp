#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Whether any sound output could answer: a named SDL driver, a sound card or a
// sound server. Probing ALSA without a card fills the terminal with its errors.
bool SoundOutputMayExist() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("SDL_AUDIODRIVER")) return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  if (!set("XDG_RUNTIME_DIR")) return false;
  const std::filesystem::path run = std::getenv("XDG_RUNTIME_DIR");
  return std::filesystem::exists(run / "pulse" / "native", ec) || std::filesystem::exists(run / "pipewire-0", ec);
}

}  // namespace

std::shared_ptr<AudioSystem> AudioSystem::Create(Log& log, AudioSettings settings) {
  auto mixer = std::make_unique<AudioMixer>(settings.sampleRate);
  std::unique_ptr<AudioDevice> device;
  if (settings.headless) {
    device = std::make_unique<NullAudioDevice>("headless run");
  } else if (!SoundOutputMayExist()) {
    device = std::make_unique<NullAudioDevice>("no sound card or sound server was found");
  } else {
    std::string error;
    device = SdlAudioDevice::Open(*mixer, settings.bufferFrames, error);
    if (!device) device = std::make_unique<NullAudioDevice>(error);
  }
  if (device->isReal())
    log.Info("Audio: " + device->description());
  else
    log.Info("Audio: no sound (" + device->description() + "); sources play silently");
  return std::shared_ptr<AudioSystem>(new AudioSystem(std::move(mixer), std::move(device)));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer, std::unique_ptr<AudioDevice> device)
    : mixer_(std::move(mixer)), device_(std::move(device)) {
  if (device_->isReal()) preparer_ = std::make_unique<ClipPreparer>();
}

AudioSystem::~AudioSystem() {
  // The device goes first (it stops the callback thread), then the mixer.
  device_.reset();
}

float AudioSystem::EffectiveVolume(const AudioSource& s) {
  if (s.mute || !std::isfinite(s.volume)) return 0;
  return std::clamp(s.volume, 0.0f, 1.0f);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  mixer_->SetMasterVolume(master_);
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (preparer_) preparer_->Request(clip);
}

void AudioSystem::Send(const AudioSource& source, Sent& sent, std::shared_ptr<const AudioClip> clip, float start) {
  sent.waitingFor.reset();
  sent.volume = EffectiveVolume(source);
  sent.pitch = source.pitch;
  sent.loop = source.loop;
  mixer_->Play(sent.voice, std::move(clip), sent.volume, sent.pitch, source.loop, start);
}

void AudioSystem::Play(AudioSource& source) {
  // Nothing pulls the mixer without a device, so nothing is queued either.
  if (!device_->isReal() || !source.clip) return;
  auto it = voices_.find(&source);
  if (it != voices_.end()) mixer_->Stop(it->second.voice);
  Sent sent{nextVoice_++, 0, 1, nullptr};
  if (nextVoice_ == 0) nextVoice_ = 1;  // 0 means "no voice" to the mixer
  // A short clip not made yet is made now (a few milliseconds), so that it
  // sounds from its start; a long one, the music, is left to the worker.
  if (source.clip->ready() || source.clip->length() <= kMakeOnPlaySeconds) {
    Send(source, sent, source.clip, 0);
  } else {
    sent.waitingFor = source.clip;
    preparer_->Request(source.clip);
  }
  voices_[&source] = std::move(sent);
}

void AudioSystem::Stop(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  mixer_->Stop(it->second.voice);
  voices_.erase(it);
}

void AudioSystem::OnComponentRemoved(Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) Stop(*s);
}

void AudioSystem::EndFrame(Engine&) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const AudioSource& s = *it->first;
    Sent& sent = it->second;
    if (!s.isPlaying()) {
      // The clip ran out by the source's clock. The mixer plays it a buffer
      // or so later and ends the voice itself at the clip's end: stopping it
      // here would fade out the sound's last milliseconds (all of a click,
      // when the device thread falls behind). A loop it would never end.
      if (sent.loop) mixer_->Stop(sent.voice);
      it = voices_.erase(it);
      continue;
    }
    if (sent.waitingFor) {
      if (sent.waitingFor->ready()) Send(s, sent, sent.waitingFor, s.time());
      ++it;
      continue;
    }
    const float volume = EffectiveVolume(s);
    if (volume != sent.volume || s.pitch != sent.pitch) {
      sent.volume = volume;
      sent.pitch = s.pitch;
      mixer_->SetParams(sent.voice, volume, s.pitch);
    }
    ++it;
  }
  mixer_->ReleaseFinished();
}

}  // namespace engine
