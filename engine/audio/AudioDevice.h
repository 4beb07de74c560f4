#pragma once

#include <string>

namespace engine {

// Where the mix goes: a real output that pulls from the mixer on its own
// thread, or nothing at all.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // True when the device outputs sound, i.e. the mixer is being pulled.
  virtual bool isReal() const = 0;
  // One line for the log: the driver, or why there is no sound.
  virtual std::string description() const = 0;
};

}  // namespace engine
