#pragma once

#include <functional>
#include <string>

#include "engine/app/PumpSettings.h"

namespace engine {

class Engine;

// How the windowed runner opens its window and when it stops.
struct WindowOptions {
  std::string title = "VornMart";
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;  // F11 toggles it at run time
  bool vsync = true;
  bool hidden = false;         // draw without showing the window (tests, screenshots on a virtual display)
  long frames = 0;             // stop after this many frames; 0: until the window is closed
  float seconds = 0;           // stop once this much game time has passed; 0: no limit
  float fixedDelta = 0;        // > 0: step by this many seconds each frame instead of the real time
  std::string screenshotPath;  // PNG of the last frame, written when the run ends
  std::string dataDir;         // F12 writes screenshots into DIR/screenshots
  PumpSettings input;          // mouse look, gamepad and capture key
  // Called before each frame, after the window's events have been fed to the
  // input; returning false ends the run (the script driver hangs here).
  std::function<bool(Engine&)> beforeFrame;
  // Set: whether the frame about to be stepped is drawn (asked after
  // beforeFrame), for a run that nobody watches frame by frame. The game
  // steps every frame all the same; the first frame, every
  // kSampleEveryFrames-th, F12's and the last one of a frame or time limit
  // are drawn whatever it says. Unset: every frame is drawn.
  std::function<bool(Engine&)> drawFrame;
  static constexpr long kSampleEveryFrames = 30;
};

}  // namespace engine
