/*
 * Checks which device an Input reports as last used after a series of key and pointer events. One
 * Input runs through the whole table, so an expected value can depend on the events before it and
 * the order of the cases matters.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::InputDevice;
using engine::Key;
using engine::PointerEvent;

TEST(InputDeviceTest, TheLastKeyButtonOrPointerDownNamesTheDevice) {
  Input input;
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
  struct Case {
    const char* what;
    void (*feed)(Input&);
    InputDevice want;
  } cases[] = {
      {"a finger",
       [](Input& i) {
         i.AddPointerEvent({PointerEvent::Type::Down, 1, {10, 10}});
       },
       InputDevice::Touch},
      {"a finger moving keeps it",
       [](Input& i) {
         // Id 0 is what the last case counts as the mouse, but as a Move it leaves Touch in place.
         i.AddPointerEvent({PointerEvent::Type::Move, 0, {}});
       },
       InputDevice::Touch},
      {"a pad button", [](Input& i) { i.SetKey(Key::PadA, true); }, InputDevice::Gamepad},
      {"a key", [](Input& i) { i.SetKey(Key::W, true); }, InputDevice::KeyboardMouse},
      {"the pad's Start", [](Input& i) { i.SetKey(Key::PadStart, true); }, InputDevice::Gamepad},
      {"a key let go keeps it", [](Input& i) { i.SetKey(Key::W, false); }, InputDevice::Gamepad},
      {"the mouse",
       [](Input& i) {
         i.AddPointerEvent({PointerEvent::Type::Down, 0, {}});
       },
       InputDevice::KeyboardMouse},
  };
  for (const Case& c : cases) {
    c.feed(input);
    EXPECT_EQ(input.lastDevice(), c.want) << c.what;
  }
}

}  // namespace
