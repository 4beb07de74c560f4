#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the player plays with: the tutorial shows that device's controls.
enum class InputDevice { KeyboardMouse, Touch, Gamepad };

// This frame's input state. Backends (the window's event pump, the script
// driver, tests) feed it; the game and the UI read it. Named axes combine
// every source: on-screen sticks publish virtual values, keys and gamepad
// sticks add theirs. Movement axes are in -1..1, look axes are per-frame deltas.
// A held value is a stick's deflection and is kept within -1..1; NaN and
// infinity are never taken in.
class Input : public EngineSystem {
 public:
  // Axis names the game reads.
  static constexpr const char* kHorizontal = "Horizontal";
  static constexpr const char* kVertical = "Vertical";
  static constexpr const char* kRotationX = "RotationX";
  static constexpr const char* kRotationY = "RotationY";
  static constexpr const char* kDepth = "Depth";

  float GetAxis(std::string_view name) const;
  bool GetKey(Key k) const { return down_[Index(k)]; }
  bool GetKeyDown(Key k) const { return pressed_[Index(k)]; }
  bool GetKeyUp(Key k) const { return released_[Index(k)]; }
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  Vector2 mousePosition() const { return mousePosition_; }
  float wheelDelta() const { return wheel_; }
  // UTF-8 text typed this frame (keyboard or IME).
  const std::string& textInput() const { return text_; }
  // The device of the last key, button or pointer that went down; the
  // keyboard and mouse until then.
  InputDevice lastDevice() const { return lastDevice_; }
  // Mouse look: while captured the window hides the pointer and every mouse
  // motion turns the view. The game asks for it (a click in its view) and
  // lets go (a dialog opens); the window applies it and clears it (Esc, the
  // focus lost). It outlasts the frame.
  bool lookCaptured() const { return lookCaptured_; }
  void SetLookCaptured(bool on) { lookCaptured_ = on; }

  // Feeding, by backends.
  void SetKey(Key k, bool down);
  void AddPointerEvent(const PointerEvent& e);
  void AddText(std::string_view utf8) { text_ += utf8; }
  void AddWheel(float delta) { wheel_ += delta; }
  void SetMousePosition(Vector2 p) { mousePosition_ = p; }
  // A value held until changed (on-screen joystick, gamepad stick, script
  // "axis"), clamped to -1..1; a value that is not finite holds 0.
  void SetVirtualAxis(std::string_view name, float value);
  // A delta that counts for this frame only (look pad, mouse look). One that
  // is not finite, or would make the frame's sum not finite, is dropped.
  void AddAxisDelta(std::string_view name, float delta);

  // Clears the per-frame parts once the frame is over; backends feed the next
  // frame's events between two Engine::Step calls.
  void EndFrame(Engine&) override;

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeys> down_{}, pressed_{}, released_{};
  std::vector<PointerEvent> pointerEvents_;
  std::map<std::string, float, std::less<>> held_, deltas_;
  Vector2 mousePosition_;
  float wheel_ = 0;
  std::string text_;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  bool lookCaptured_ = false;
};

}  // namespace engine
