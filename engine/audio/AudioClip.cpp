/*
 * Builds sound clips in two ways: from samples given up front, or from a render function that runs
 * on the first read. Copies of a clip share one Pcm block, so whichever copy is read first makes
 * the samples for all of them. data() takes a lock-free path once ready is set and otherwise goes
 * through call_once, and non-finite samples are zeroed on both routes.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace engine {

// The release store to ready comes after data is filled, so a thread that sees it true with an
// acquire load can read data without a lock.
struct AudioClip::Pcm {
  std::once_flag once;
  Render render;
  std::vector<float> data;
  std::atomic<bool> ready{false};
};

namespace {
// A NaN would poison the whole mix for as long as the clip plays.
void ZeroNonFinite(std::vector<float>& data) {
  for (float& s : data)
    if (!std::isfinite(s)) s = 0;
}
}  // namespace

// Marked ready because there is no render to call; data() then returns the empty vector.
AudioClip::AudioClip() : pcm_(std::make_shared<Pcm>()) { pcm_->ready = true; }

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), pcm_(std::make_shared<Pcm>()) {
  // Must come before the modulo below, which would divide by zero for a clip with 0 channels.
  CheckShape();
  if (interleaved.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(interleaved.size()) +
                                " samples are not a whole number of stereo frames");
  frames_ = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels_));
  ZeroNonFinite(interleaved);
  pcm_->data = std::move(interleaved);
  pcm_->ready = true;
}

AudioClip::AudioClip(std::string name, int frames, int channels, int sampleRate, Render render)
    : name_(std::move(name)),
      frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate),
      pcm_(std::make_shared<Pcm>()) {
  CheckShape();
  if (frames_ < 0) throw std::invalid_argument("audio clip '" + name_ + "': a negative length");
  pcm_->render = std::move(render);
  // Without a render the clip is ready at once and holds frames_ of silence.
  pcm_->ready = !pcm_->render;
  if (!pcm_->render) pcm_->data.assign(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
}

void AudioClip::CheckShape() const {
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels, only mono and stereo are supported");
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(sampleRate_) +
                                " is not positive");
}

bool AudioClip::ready() const { return pcm_->ready.load(std::memory_order_acquire); }

const std::vector<float>& AudioClip::data() const {
  Pcm& pcm = *pcm_;
  if (pcm.ready.load(std::memory_order_acquire)) return pcm.data;
  // If render throws, call_once leaves the flag unset and passes the exception on, so the next
  // read tries again.
  std::call_once(pcm.once, [&] {
    std::vector<float> made = pcm.render();
    // Readers index up to frames_ * channels_, whatever size render returned.
    made.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
    ZeroNonFinite(made);
    pcm.data = std::move(made);
    // Frees whatever the render function captured, since it is not called again.
    pcm.render = nullptr;
    pcm.ready.store(true, std::memory_order_release);
  });
  return pcm.data;
}

AudioClip AudioClip::FromInt16(std::string name, const std::int16_t* interleaved, std::size_t count, int channels,
                               int sampleRate) {
  std::vector<float> data(count);
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<float>(interleaved[i]) / 32768.0f;
  return AudioClip(std::move(name), std::move(data), channels, sampleRate);
}

}  // namespace engine
