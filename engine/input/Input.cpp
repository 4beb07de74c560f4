/*
 * Merges keys, held stick values and per-frame deltas into named axes, and records which device
 * was used last. Backends feed it between frames; EndFrame then drops what belongs to one frame,
 * while held keys, stick values and the mouse position carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keyboard contribution to a movement axis: WASD and the arrow keys.
float KeyAxis(const Input& in, std::string_view name) {
  // Two keys for one direction count once, and opposite directions cancel to 0.
  auto pair = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0;
    if (in.GetKey(pos1) || in.GetKey(pos2)) v += 1;
    if (in.GetKey(neg1) || in.GetKey(neg2)) v -= 1;
    return v;
  };
  if (name == Input::kHorizontal) return pair(Key::A, Key::Left, Key::D, Key::Right);
  if (name == Input::kVertical) return pair(Key::S, Key::Down, Key::W, Key::Up);
  return 0;
}

}  // namespace

float Input::GetAxis(std::string_view name) const {
  float v = KeyAxis(*this, name);
  if (auto it = held_.find(name); it != held_.end()) v += it->second;
  const bool isMovement = name == kHorizontal || name == kVertical;
  // Clamped before the deltas are added: a key at 1 plus a stick at 0.5 gives 1, while look deltas
  // stay unlimited.
  if (isMovement) v = std::clamp(v, -1.0f, 1.0f);
  if (auto it = deltas_.find(name); it != deltas_.end()) v += it->second;
  return v;
}

void Input::SetKey(Key k, bool down) {
  const std::size_t i = Index(k);
  // Only a change from up to down counts, so key repeat from the window system does not register
  // as new presses.
  if (down && !down_[i]) {
    pressed_[i] = true;
    // Relies on the enum order: every key from PadA on belongs to the gamepad.
    lastDevice_ = k >= Key::PadA ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
  }
  if (!down && down_[i]) released_[i] = true;
  down_[i] = down;
}

void Input::AddPointerEvent(const PointerEvent& e) {
  pointerEvents_.push_back(e);
  if (e.type == PointerEvent::Type::Down)
    lastDevice_ = e.pointerId == 0 ? InputDevice::KeyboardMouse : InputDevice::Touch;
  // Fingers leave the mouse position alone.
  if (e.pointerId == 0) mousePosition_ = e.position;
}

void Input::SetVirtualAxis(std::string_view name, float value) {
  // Finiteness is tested first because clamp would let NaN through.
  value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  auto it = held_.find(name);
  if (it == held_.end())
    held_.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::AddAxisDelta(std::string_view name, float delta) {
  auto it = deltas_.find(name);
  const float sum = it == deltas_.end() ? delta : it->second + delta;
  // A camera turned by infinity or NaN never comes back.
  if (!std::isfinite(sum)) return;
  if (it == deltas_.end())
    deltas_.emplace(std::string(name), sum);
  else
    it->second = sum;
}

void Input::EndFrame(Engine&) {
  pressed_.fill(false);
  released_.fill(false);
  pointerEvents_.clear();
  deltas_.clear();
  wheel_ = 0;
  text_.clear();
}

}  // namespace engine
