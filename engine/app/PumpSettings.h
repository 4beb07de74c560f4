#pragma once

#include "engine/input/Key.h"

namespace engine {

// Tuning of the window's input sources.
struct PumpSettings {
  float mouseLookScale = 0.02f;   // look-axis units per pixel of mouse motion
  float padLookRate = 25.0f;      // look-axis units per second at full right-stick deflection
  float padDeadZone = 0.2f;       // stick values below this count as rest
  Key lookCaptureKey = Key::Tab;  // toggles mouse capture; Escape releases it
};

}  // namespace engine
