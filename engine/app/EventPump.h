#pragma once

#include <map>
#include <vector>

#include "engine/app/PumpSettings.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class Input;

// Translates SDL events into the engine's Input, between two frames:
// keyboard keys; the left mouse button as pointer 0 (positions in drawable
// pixels, origin bottom left); mouse look (motion while the right button is
// held or the mouse is captured adds RotationX/RotationY deltas); the wheel;
// while the mouse is captured the buttons press no pointer (the cursor is
// hidden: a click belongs to the game's view, not to a widget under a stale
// position); touch fingers as pointers 1 and up; gamepads (left stick to
// Horizontal/Vertical, right stick to look deltas, buttons to Key::Pad*, the
// d-pad to the arrow keys); typed text.
class EventPump {
 public:
  explicit EventPump(Input& input, PumpSettings settings = {});

  // The window size in screen coordinates and the drawable size in pixels.
  void SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void Handle(const SDL_Event& event);
  // Handles every pending SDL event; returns how many there were.
  int Poll();
  // Once per frame after the events: the right stick's look for this frame.
  void Update(float realDelta);

  bool quitRequested() const { return quit_; }
  bool lookCaptured() const { return captured_; }
  // Captures the mouse (or lets it go) and tells the Input so.
  void SetLookCaptured(bool on);
  // Applies what the game asked of the Input since the last events.
  void ApplyLookCapture();
  const PumpSettings& settings() const { return settings_; }

  static Key KeyFromScancode(int scancode);

 private:
  Vector2 ToPixels(float x, float y) const;
  void ReleaseEverything();
  void SetPadAxis(int axis, float value);

  Input& input_;
  PumpSettings settings_;
  int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
  bool quit_ = false;
  bool captured_ = false;
  bool rightHeld_ = false;
  bool leftHeld_ = false;
  Vector2 mouse_;
  Vector2 padLook_;
  float padMove_[2] = {0, 0};
  std::map<long long, int> fingers_;  // SDL finger id -> pointer id
  std::vector<void*> pads_;
};

}  // namespace engine
