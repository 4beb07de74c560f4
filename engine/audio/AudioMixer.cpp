/*
 * Turns commands from the game thread into a stereo mix on the audio thread. Play, Stop and the
 * other calls clean their arguments and queue a Command; Render drains that queue through Apply,
 * adds each active voice into the output, then applies the master gain and the limiter. A voice
 * that ends passes its clip back through a second queue, which ReleaseFinished empties on the game
 * thread. The voice list belongs to the audio thread once rendering starts, so game-side code must
 * reach it through commands.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 4.0f) : 1.0f; }
}  // namespace

// At 44100 Hz the fade step is 1 / 220.5, so a ramp from 0 to full volume takes about 221 output
// frames.
AudioMixer::AudioMixer(int sampleRate, int maxVoices, std::size_t queueCapacity)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      fadeStep_(1.0f / (kFadeSeconds * static_cast<float>(sampleRate_))),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))),
      commands_(queueCapacity),
      finished_(static_cast<std::size_t>(std::max(1, maxVoices)) * 2) {}

bool AudioMixer::Post(Command c) { return commands_.Push(std::move(c)); }

bool AudioMixer::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                      float start) {
  // True here means nothing was dropped. Keeping empty clips out also protects the loop wrap in
  // MixVoice, which takes a remainder by the clip's length.
  if (!clip || clip->empty()) return true;
  clip->data();
  Command c;
  c.type = Command::Type::Play;
  c.id = id;
  c.clip = std::move(clip);
  c.volume = ClampVolume(volume);
  c.pitch = ClampPitch(pitch);
  c.loop = loop;
  c.start = std::isfinite(start) ? std::max(0.0f, start) : 0.0f;
  return Post(std::move(c));
}

bool AudioMixer::Stop(VoiceId id) {
  Command c;
  c.type = Command::Type::Stop;
  c.id = id;
  return Post(std::move(c));
}

bool AudioMixer::SetParams(VoiceId id, float volume, float pitch) {
  Command c;
  c.type = Command::Type::SetParams;
  c.id = id;
  c.volume = ClampVolume(volume);
  c.pitch = ClampPitch(pitch);
  return Post(std::move(c));
}

bool AudioMixer::StopAll() {
  Command c;
  c.type = Command::Type::StopAll;
  return Post(std::move(c));
}

// Bypasses the command queue, so it can't be dropped when that is full; the last value set before
// a Render wins.
void AudioMixer::SetMasterVolume(float volume) { masterTarget_.store(ClampVolume(volume), std::memory_order_relaxed); }

void AudioMixer::ReleaseFinished() {
  while (finished_.Pop()) {
  }
}

// An input of 1.0 is 0.2 over the threshold with 0.2 of room, giving 0.8 + 0.2 * tanh(1), about
// 0.95.
float AudioMixer::SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimitThreshold) return x;
  const float room = 1.0f - kLimitThreshold;
  const float bent = kLimitThreshold + room * std::tanh((a - kLimitThreshold) / room);
  return x < 0 ? -bent : bent;
}

// A 22050 Hz clip mixed at 44100 Hz with pitch 2 gives 0.5 * 2 = 1 clip frame per output frame.
double AudioMixer::StepFor(const AudioClip& clip, float pitch) const {
  return static_cast<double>(clip.frequency()) / static_cast<double>(sampleRate_) * static_cast<double>(pitch);
}

// Id 0 is shared by idle and fading voices, so it must not match.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.active && v.id == id) return &v;
  return nullptr;
}

AudioMixer::Voice* AudioMixer::FreeVoice() {
  for (Voice& v : voices_)
    if (!v.active) return &v;
  // All busy: take over the quietest voice that is already fading out.
  Voice* best = nullptr;
  // Every voice is active here, so id 0 can only mean fading. If none is, the result is null and
  // Apply drops the play.
  for (Voice& v : voices_)
    if (v.id == 0 && (!best || v.gain < best->gain)) best = &v;
  if (best) Retire(*best);
  return best;
}

void AudioMixer::Retire(Voice& v) {
  v.active = false;
  v.id = 0;
  // Hand the clip back to the game thread; only if that queue is full does it die here.
  if (v.clip) finished_.Push(std::move(v.clip));
}

void AudioMixer::Apply(Command& c) {
  switch (c.type) {
    case Command::Type::Play: {
      // Releasing the old id before FreeVoice lets a restart succeed even when all voices are
      // busy, as the old voice can then be taken over.
      if (Voice* old = Find(c.id)) {
        old->id = 0;  // restart: the old voice fades out under the new one
        old->target = 0;
      }
      Voice* v = FreeVoice();
      if (!v) {
        // No room at all: the new sound is dropped; hand its clip back.
        finished_.Push(std::move(c.clip));
        return;
      }
      v->active = true;
      v->id = c.id;
      v->step = StepFor(*c.clip, c.pitch);
      // A start beyond the end is sorted out by MixVoice: a loop wraps, a one-shot retires.
      v->position = static_cast<double>(c.start) * c.clip->frequency();
      v->clip = std::move(c.clip);
      v->gain = 0;
      v->target = c.volume;
      v->loop = c.loop;
      return;
    }
    case Command::Type::Stop:
      if (Voice* v = Find(c.id)) {
        v->id = 0;
        v->target = 0;
      }
      return;
    case Command::Type::SetParams:
      // The voice may have run out by itself already, in which case the change is ignored.
      if (Voice* v = Find(c.id)) {
        v->target = c.volume;
        // Pitch changes at once, while volume ramps toward its target.
        v->step = StepFor(*v->clip, c.pitch);
      }
      return;
    case Command::Type::StopAll:
      for (Voice& v : voices_)
        if (v.active) {
          v.id = 0;
          v.target = 0;
        }
      return;
    case Command::Type::None:
      return;
  }
}

// Adds to out rather than overwriting it, and may retire the voice partway through the buffer.
void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int n = clip.samples();
  const bool stereo = clip.channels() == 2;
  const int channels = clip.channels();
  const float* pcm = clip.data().data();  // made before the play was posted
  const auto sample = [pcm, channels](int frame, int channel) { return pcm[frame * channels + channel]; };
  for (int i = 0; i < frames; ++i) {
    if (v.position >= n) {
      if (!v.loop) {
        Retire(v);
        return;
      }
      // Keeps the fraction so a loop doesn't drift: in a 1000-frame clip, position 1000.5 becomes
      // 0.5.
      v.position = std::fmod(v.position, static_cast<double>(n));
    }
    // The min and max stop the gain exactly on its target, so a fade-out does reach 0.
    if (v.gain < v.target)
      v.gain = std::min(v.target, v.gain + fadeStep_);
    else if (v.gain > v.target)
      v.gain = std::max(v.target, v.gain - fadeStep_);
    // A voice that still has its id plays on at volume 0, keeping its place so it can be turned up
    // again.
    if (v.id == 0 && v.gain <= 0) {
      Retire(v);
      return;
    }
    const int i0 = static_cast<int>(v.position);
    const float frac = static_cast<float>(v.position - i0);
    // The sample after the last one is the first again for a loop, and the last itself otherwise.
    const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
    // Linear interpolation: position 10.25 gives three quarters of frame 10 and one quarter of
    // frame 11.
    float l = sample(i0, 0) + (sample(i1, 0) - sample(i0, 0)) * frac;
    float r = l;
    if (stereo) r = sample(i0, 1) + (sample(i1, 1) - sample(i0, 1)) * frac;
    out[2 * i] += l * v.gain;
    out[2 * i + 1] += r * v.gain;
    v.position += v.step;
  }
}

void AudioMixer::Render(float* out, int frames) {
  while (auto c = commands_.Pop()) Apply(*c);
  // Voices add to the buffer, so it has to start silent.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  int active = 0;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    MixVoice(v, out, frames);
    // Checked again because MixVoice may just have retired the voice.
    if (v.active) ++active;
  }
  const float master = masterTarget_.load(std::memory_order_relaxed);
  for (int i = 0; i < frames; ++i) {
    if (masterGain_ < master)
      masterGain_ = std::min(master, masterGain_ + fadeStep_);
    else if (masterGain_ > master)
      masterGain_ = std::max(master, masterGain_ - fadeStep_);
    // The limiter comes last, so it bends the level that is really output, after the master gain.
    out[2 * i] = SoftLimit(out[2 * i] * masterGain_);
    out[2 * i + 1] = SoftLimit(out[2 * i + 1] * masterGain_);
  }
  active_.store(active, std::memory_order_relaxed);
}

}  // namespace engine
