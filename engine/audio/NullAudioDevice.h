#pragma once

#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace engine {

// No output: headless runs, tests, and machines without a sound device.
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(std::string reason) : reason_(std::move(reason)) {}
  bool isReal() const override { return false; }
  std::string description() const override { return reason_; }

 private:
  std::string reason_;
};

}  // namespace engine
