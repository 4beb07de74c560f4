#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono or stereo PCM held as interleaved floats in [-1, 1].
// Clips are immutable once built and shared between sources
// (std::shared_ptr<const AudioClip>), so the mixer thread can read them freely.
//
// A clip may also be deferred: its length is known at once, its samples are
// made the first time they are read. A source keeps time with a deferred clip
// without ever making it, so a run without sound output makes no sound at all.
class AudioClip {
 public:
  using Render = std::function<std::vector<float>()>;

  AudioClip();
  // Throws std::invalid_argument for a channel count other than 1 or 2, a
  // non-positive rate or a sample count that is not a whole number of frames.
  AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate);
  // A deferred clip of frames frames; render gives its samples when they are
  // first read (once, on whichever thread reads first; another waits). A
  // render of the wrong size is cut or padded with silence. Throws
  // std::invalid_argument as above, or for a negative frame count.
  AudioClip(std::string name, int frames, int channels, int sampleRate, Render render);
  static AudioClip FromInt16(std::string name, const std::int16_t* interleaved, std::size_t count, int channels,
                             int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  // Frames (a frame is one sample per channel).
  int samples() const { return frames_; }
  // Duration in seconds.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0; }
  bool empty() const { return frames_ == 0; }
  // Whether the samples are made: always for a clip built from samples.
  bool ready() const;
  // The samples, made first if they were not yet.
  const std::vector<float>& data() const;
  float Sample(int frame, int channel) const { return data()[static_cast<std::size_t>(frame * channels_ + channel)]; }

 private:
  // Shared by the copies of a clip, so that its samples are made once.
  struct Pcm;
  void CheckShape() const;

  std::string name_;
  int frames_ = 0;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::shared_ptr<Pcm> pcm_;
};

}  // namespace engine
