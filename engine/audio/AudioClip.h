#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono or stereo PCM held as interleaved floats in [-1, 1].
// Clips are immutable once built and shared between sources
// (std::shared_ptr<const AudioClip>), so the mixer thread can read them freely.
class AudioClip {
 public:
  AudioClip() = default;
  // Throws std::invalid_argument for a channel count other than 1 or 2, a
  // non-positive rate or a sample count that is not a whole number of frames.
  AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate);
  static AudioClip FromInt16(std::string name, const std::int16_t* interleaved, std::size_t count, int channels,
                             int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  // Frames (a frame is one sample per channel).
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  // Duration in seconds.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(samples()) / static_cast<float>(sampleRate_) : 0; }
  bool empty() const { return data_.empty(); }
  const std::vector<float>& data() const { return data_; }
  float Sample(int frame, int channel) const { return data_[static_cast<std::size_t>(frame * channels_ + channel)]; }

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int sampleRate_ = 44100;
};

}  // namespace engine
