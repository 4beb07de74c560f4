/*
 * Builds validated clips from float or 16-bit samples. Both ways end in the same constructor,
 * which either throws or leaves a clip whose frames are complete and whose samples are finite.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(channels), sampleRate_(sampleRate) {
  // Checked first, since the frame test below divides by the channel count. The messages use name_
  // because the parameter has already been moved from.
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels, only mono and stereo are supported");
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(sampleRate_) +
                                " is not positive");
  // Five samples in stereo leave a remainder of 1 and are refused.
  if (data_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(data_.size()) +
                                " samples are not a whole number of stereo frames");
  // A NaN would poison the whole mix for as long as the clip plays.
  for (float& s : data_)
    if (!std::isfinite(s)) s = 0;
}

AudioClip AudioClip::FromInt16(std::string name, const std::int16_t* interleaved, std::size_t count, int channels,
                               int sampleRate) {
  std::vector<float> data(count);
  // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5, while 32767 lands just under 1.
  for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<float>(interleaved[i]) / 32768.0f;
  return AudioClip(std::move(name), std::move(data), channels, sampleRate);
}

}  // namespace engine
