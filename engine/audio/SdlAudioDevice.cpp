/*
 * Opens SDL's default output and lets its audio thread pull mixed frames from the AudioMixer
 * through a callback. Open starts the audio subsystem, opens the device and unpauses it; the
 * destructor closes the device before leaving the subsystem. The callback holds the mixer by raw
 * pointer, so the mixer must outlive the device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {
void PullFromMixer(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(user);
  // SDL counts bytes, the mixer counts frames: a stereo float frame takes 8 bytes, so 8192 bytes
  // are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  // SDL hands out a byte buffer that it allocated for float frames.
  mixer->Render(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, int bufferFrames, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = PullFromMixer;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No format changes allowed: SDL converts for the hardware, the mixer keeps one format.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = std::string("no audio output device: ") + SDL_GetError();
    // Balances the init above, as no device object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioDevice> device(
      new SdlAudioDevice(id, driver ? driver : "unknown", have.freq, static_cast<int>(have.samples)));
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::description() const {
  return "SDL driver '" + driver_ + "', " + std::to_string(rate_) + " Hz, " + std::to_string(bufferFrames_) +
         "-frame buffer";
}

}  // namespace engine
