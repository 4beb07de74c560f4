#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

// The system's default output through SDL2. SDL's callback thread pulls
// stereo float frames from the mixer. Honours SDL_AUDIODRIVER, so
// SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE=path records the mix to a file
// (raw 32-bit float stereo at the mixer's rate).
class SdlAudioDevice : public AudioDevice {
 public:
  // Null, with the reason in error, when there is no usable output.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, int bufferFrames, std::string& error);
  // Stops the callback thread: after this the mixer may go.
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;

  bool isReal() const override { return true; }
  std::string description() const override;

 private:
  SdlAudioDevice(std::uint32_t device, std::string driver, int rate, int bufferFrames)
      : device_(device), driver_(std::move(driver)), rate_(rate), bufferFrames_(bufferFrames) {}
  std::uint32_t device_;
  std::string driver_;
  int rate_;
  int bufferFrames_;
};

}  // namespace engine
