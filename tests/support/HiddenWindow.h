#pragma once

#include "engine/app/WindowOptions.h"

namespace test_support {

// A window for rendered tests: not shown, not waiting for vsync, and stepping
// a fixed 1/60 s a frame so every run draws the same pictures. With frames 0
// the run lasts until beforeFrame returns false.
inline engine::WindowOptions HiddenWindow(int width, int height, long frames = 0) {
  engine::WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  o.frames = frames;
  o.fixedDelta = 1.0f / 60.0f;
  return o;
}

}  // namespace test_support
