/*
 * Turns SDL events into key states, pointer events, axis values and text on an Input. Poll drains
 * SDL's queue into Handle, which picks a translation by event type; Update then adds the right
 * stick's look for the frame, because a stick held still sends no further events. The pump
 * remembers which buttons and fingers are down, so that each Up it sends answers a Down, and a
 * loss of focus can release them all. SetViewport has to run before events whose positions matter,
 * since pointer coordinates are scaled by the sizes it stores.
 */
#include "engine/app/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

EventPump::EventPump(Input& input, PumpSettings settings) : input_(input), settings_(settings) {}

// Sizes are kept at 1 or more, so that ToPixels never divides by zero when a size is reported as
// 0.
void EventPump::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowW_ = std::max(windowWidth, 1);
  windowH_ = std::max(windowHeight, 1);
  drawableW_ = std::max(drawableWidth, 1);
  drawableH_ = std::max(drawableHeight, 1);
}

Vector2 EventPump::ToPixels(float x, float y) const {
  // Pixel centres, flipped so that y grows upwards like the UI's coordinates.
  const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  // With a 1280x720 window on a 2560x1440 drawable both scales are 2, so the top left point (0, 0)
  // becomes (1, 1439).
  return {(x + 0.5f) * sx, static_cast<float>(drawableH_) - (y + 0.5f) * sy};
}

// Scancodes name physical key positions, so the result does not depend on the keyboard layout. The
// range checks add an offset to Key::A, Key::Num1 and Key::F1, which requires those runs of Key to
// stay contiguous and in SDL's order.
Key EventPump::KeyFromScancode(int scancode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL places 0 after 9, outside the 1 to 9 run above, so it needs its own case.
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_KP_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
      return Key::Minus;
    default:
      return Key::Unknown;
  }
}

namespace {

Key KeyFromPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return Key::Unknown;
  }
}

Key KeyFromMouseButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return Key::MouseLeft;
    case SDL_BUTTON_RIGHT:
      return Key::MouseRight;
    case SDL_BUTTON_MIDDLE:
      return Key::MouseMiddle;
    default:
      return Key::Unknown;
  }
}

}  // namespace

void EventPump::SetLookCaptured(bool on) {
  // The Input is told even when the pump's own state is unchanged, because the game may have set
  // the Input's flag by itself; only the SDL call is limited to real changes.
  input_.SetLookCaptured(on);
  if (captured_ == on) return;
  captured_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void EventPump::ApplyLookCapture() {
  // The Input's flag is the request and captured_ is what SDL was last told; a difference means
  // the game changed its mind since.
  if (input_.lookCaptured() != captured_) SetLookCaptured(input_.lookCaptured());
}

void EventPump::ReleaseEverything() {
  // Keys released while another window had the focus never reach us: let go of all.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) input_.SetKey(static_cast<Key>(k), false);
  // The Up events go out before the records are cleared, as those records say which pointers are
  // down. A real release arriving later finds nothing held and sends no second Up.
  if (leftHeld_) input_.AddPointerEvent({PointerEvent::Type::Up, 0, mouse_});
  for (const auto& [sdlId, id] : fingers_) input_.AddPointerEvent({PointerEvent::Type::Up, id, mouse_});
  fingers_.clear();
  leftHeld_ = rightHeld_ = false;
  SetLookCaptured(false);
}

void EventPump::SetPadAxis(int axis, float value) {
  float v = std::clamp(value, -1.0f, 1.0f);
  const float dz = std::clamp(settings_.padDeadZone, 0.0f, 0.95f);
  // Rescales what lies beyond the dead zone so that movement starts from 0 instead of jumping:
  // with a zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1. The 0.95
  // limit above keeps the divisor from reaching zero.
  v = std::fabs(v) < dz ? 0.0f : std::copysign((std::fabs(v) - dz) / (1 - dz), v);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY: {
      // Written only on change, so a resting pad does not overwrite the on-screen joystick.
      const int i = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
      const float published = i == 0 ? v : -v;  // stick up is negative in SDL, forward here
      if (published == padMove_[i]) return;
      padMove_[i] = published;
      input_.SetVirtualAxis(i == 0 ? Input::kHorizontal : Input::kVertical, published);
      break;
    }
    // The right stick is only stored here; Update turns it into look deltas frame by frame.
    case SDL_CONTROLLER_AXIS_RIGHTX:
      padLook_.x = v;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      padLook_.y = -v;
      break;
    default:
      break;
  }
}

void EventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat is not a new press: letting it through would flip the mouse capture again and
      // again while the key is held.
      if (down && e.key.repeat) break;
      const Key k = KeyFromScancode(e.key.keysym.scancode);
      if (k == Key::Unknown) break;
      input_.SetKey(k, down);
      if (down && k == settings_.lookCaptureKey) SetLookCaptured(!captured_);
      // Runs after the toggle, so Escape ends with the mouse released even if it is also chosen as
      // the capture key.
      if (down && k == Key::Escape) SetLookCaptured(false);
      break;
    }
    case SDL_TEXTINPUT:
      input_.AddText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
      if (rightHeld_ || captured_) {
        input_.AddAxisDelta(Input::kRotationX, static_cast<float>(e.motion.xrel) * settings_.mouseLookScale);
        // SDL's y grows downwards, so the sign is turned to make an upward motion positive.
        input_.AddAxisDelta(Input::kRotationY, -static_cast<float>(e.motion.yrel) * settings_.mouseLookScale);
      }
      // While captured, mouse_ keeps the last position from before the capture, and a later Up is
      // sent from there.
      if (!captured_) {
        mouse_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input_.AddPointerEvent({PointerEvent::Type::Move, 0, mouse_});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Key k = KeyFromMouseButton(e.button.button);
      if (k != Key::Unknown) input_.SetKey(k, down);
      if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = down;
      // Sends only real changes of pointer 0. A press under capture is ignored, but the release of
      // a press made before the capture still goes through; otherwise the pointer would stay down.
      if (e.button.button == SDL_BUTTON_LEFT && down != leftHeld_ && (!captured_ || leftHeld_)) {
        leftHeld_ = down;
        if (!captured_) mouse_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input_.AddPointerEvent({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, mouse_});
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float dy = static_cast<float>(e.wheel.y);
      input_.AddWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window with y downwards: (0.25, 0.25) on a 1280x720
      // drawable becomes (320, 540).
      const Vector2 p{e.tfinger.x * static_cast<float>(drawableW_), (1 - e.tfinger.y) * static_cast<float>(drawableH_)};
      const long long sdlId = static_cast<long long>(e.tfinger.fingerId);
      auto it = fingers_.find(sdlId);
      if (e.type == SDL_FINGERDOWN) {
        // A second Down for a finger already known would give it a new id and leave the old
        // pointer pressed.
        if (it != fingers_.end()) break;
        // The lowest free pointer id, so ids stay small while fingers come and go.
        int id = 1;
        // The map is ordered by SDL id, not pointer id, so the scan starts over after each step
        // up. With ids 1 and 3 in use, 1 is found taken, 2 is not, and the new finger gets 2.
        for (bool taken = true; taken;) {
          taken = false;
          for (const auto& kv : fingers_)
            if (kv.second == id) {
              taken = true;
              ++id;
              break;
            }
        }
        fingers_[sdlId] = id;
        input_.AddPointerEvent({PointerEvent::Type::Down, id, p});
      } else if (it != fingers_.end()) {
        const bool up = e.type == SDL_FINGERUP;
        input_.AddPointerEvent({up ? PointerEvent::Type::Up : PointerEvent::Type::Move, it->second, p});
        if (up) fingers_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL reports buttons and sticks only for controllers that have been opened. Here which is a
      // device index; in the removal event it is an instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
        // The handle leaves the list before it is closed, so pads_ does not keep a dangling
        // pointer.
        pads_.erase(std::remove(pads_.begin(), pads_.end(), static_cast<void*>(pad)), pads_.end());
        SDL_GameControllerClose(pad);
      }
      // A stick held while its pad was unplugged would otherwise go on moving and turning.
      for (int axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                       SDL_CONTROLLER_AXIS_RIGHTY})
        SetPadAxis(axis, 0);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range runs from -32768 to 32767, so the far negative end lands just below -1 and is
      // clamped in SetPadAxis.
      SetPadAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Key k = KeyFromPadButton(e.cbutton.button);
      if (k != Key::Unknown) input_.SetKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

int EventPump::Poll() {
  // Comes first, so that the events below are read under the capture state the game last asked
  // for.
  ApplyLookCapture();
  SDL_Event e;
  int n = 0;
  while (SDL_PollEvent(&e)) {
    Handle(e);
    ++n;
  }
  return n;
}

void EventPump::Update(float realDelta) {
  // The look axes are per-frame deltas: a held stick turns by rate x frame time.
  const float dt = std::clamp(realDelta, 0.0f, 0.1f);
  // The frame time is capped at 0.1 s so a hitch does not spin the view: at the default rate of 25
  // and full deflection, a 2 s stall adds 2.5 units, not 50.
  if (padLook_.x != 0) input_.AddAxisDelta(Input::kRotationX, padLook_.x * settings_.padLookRate * dt);
  if (padLook_.y != 0) input_.AddAxisDelta(Input::kRotationY, padLook_.y * settings_.padLookRate * dt);
}

}  // namespace engine
