/*
 * Feeds hand-made SDL events to an EventPump and reads back what arrives in the Input it was built
 * on: axes, keys, pointer events, text and wheel. Most tests call Handle directly and need no
 * window; the last one goes through SDL's real queue with Poll. Look deltas and pointer events
 * pile up in Input until EndFrame clears them, so the expected values depend on the order of the
 * calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/EventPump.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// SDL_Event is a union, so the memset clears it whole: fields a test does not set, such as the
// modifiers or the window id, read as 0 and not as leftovers of the stack. The builders below do
// the same.
SDL_Event KeyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// x and y are window points from the top left, as SDL reports them. Passing SDL_TOUCH_MOUSEID as
// which marks a press that SDL derived from a touch.
SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// The deltas are given apart from the position and need not agree with it: looking around reads dx
// and dy.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y growing downward, not as
// points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// input is declared before pump because pump is built on it and must not outlive it. The engine is
// there because Input::EndFrame takes one.
struct EventPumpTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  Input input;
  EventPump pump{input};
  void SetUp() override { pump.SetViewport(640, 360, 1280, 720); }  // a high-DPI window: 2 pixels per point
};

}  // namespace

TEST_F(EventPumpTest, KeysDriveMovementAxesAndIgnoreRepeats) {
  pump.Handle(KeyEvent(SDL_SCANCODE_W, true));
  pump.Handle(KeyEvent(SDL_SCANCODE_LEFT, true));
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kVertical), 1);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kHorizontal), -1);
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  pump.Handle(KeyEvent(SDL_SCANCODE_W, false));
  pump.Handle(KeyEvent(SDL_SCANCODE_W, true, true));  // a repeat of a released key is stale
  // Had the repeat counted as a press, the axis would be back at 1.
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kVertical), 0);
  EXPECT_EQ(EventPump::KeyFromScancode(SDL_SCANCODE_F12), Key::F12);
  EXPECT_EQ(EventPump::KeyFromScancode(SDL_SCANCODE_0), Key::Num0);
  EXPECT_EQ(EventPump::KeyFromScancode(SDL_SCANCODE_KP_ENTER), Key::Enter);
}

TEST_F(EventPumpTest, LeftButtonIsPointerZeroInDrawablePixelsFromBottomLeft) {
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, true, 10, 20));
  pump.Handle(MouseMotion(110, 20, 100, 0));
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, false, 110, 20));
  const auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(ev[0].pointerId, 0);
  // The half point aims at the middle of the clicked point, which here spans pixels 20 to 22.
  EXPECT_FLOAT_EQ(ev[0].position.x, 21);        // (10 + 0.5) * 2
  EXPECT_FLOAT_EQ(ev[0].position.y, 720 - 41);  // flipped, (20 + 0.5) * 2
  EXPECT_EQ(ev[1].type, PointerEvent::Type::Move);
  EXPECT_EQ(ev[2].type, PointerEvent::Type::Up);
  EXPECT_FLOAT_EQ(ev[2].position.x, 221);
  EXPECT_TRUE(input.GetKeyUp(Key::MouseLeft));
  // Motion without the right button is pointing, not looking.
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), 0);
}

TEST_F(EventPumpTest, RightDragAndCaptureTurnMotionIntoLookDeltas) {
  const float k = pump.settings().mouseLookScale;
  pump.Handle(MouseButton(SDL_BUTTON_RIGHT, true, 50, 50));
  pump.Handle(MouseMotion(60, 45, 10, -5));
  pump.Handle(MouseMotion(70, 45, 10, 0));
  // Deltas within one frame add up: 10 + 10. The scale comes from the settings, so tuning it does
  // not break the test.
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), 20 * k);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationY), 5 * k);  // moving up looks up
  EXPECT_EQ(input.pointerEvents().size(), 2u);               // two moves, no press of pointer 0
  pump.Handle(MouseButton(SDL_BUTTON_RIGHT, false, 70, 45));
  // Without this the 20 * k from the drag would still be there, and the 0 below could not show
  // that motion after the release is ignored.
  input.EndFrame(engine);
  pump.Handle(MouseMotion(80, 45, 10, 0));
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), 0);

  pump.Handle(KeyEvent(SDL_SCANCODE_TAB, true));
  EXPECT_TRUE(pump.lookCaptured());
  // No button is held here, so the delta counts through the capture alone.
  pump.Handle(MouseMotion(80, 45, -4, 0));
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), -4 * k);
  pump.Handle(KeyEvent(SDL_SCANCODE_ESCAPE, true));
  EXPECT_FALSE(pump.lookCaptured());
}

TEST_F(EventPumpTest, TheGameAsksForTheCaptureAndWhileCapturedAClickPressesNoWidget) {
  input.SetLookCaptured(true);  // a click in the game's view
  // The game asks on Input, and this call carries the wish over to the pump. Both sides answer
  // lookCaptured, so after Esc both are checked.
  pump.ApplyLookCapture();
  EXPECT_TRUE(pump.lookCaptured());
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, true, 30, 40));
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, false, 30, 40));
  // The captured click is still a key press for the game, but it makes no pointer event that a
  // widget could react to.
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_TRUE(input.GetKeyDown(Key::MouseLeft));
  // Esc lets go, and the game hears so.
  pump.Handle(KeyEvent(SDL_SCANCODE_ESCAPE, true));
  EXPECT_FALSE(pump.lookCaptured());
  EXPECT_FALSE(input.lookCaptured());
  input.EndFrame(engine);
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, true, 30, 40));
  EXPECT_EQ(input.pointerEvents().size(), 1u);
}

TEST_F(EventPumpTest, FingersGetSmallIdsAndMouseCopiesOfTouchesAreIgnored) {
  pump.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f));
  pump.Handle(Finger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f));
  pump.Handle(MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID));
  pump.Handle(Finger(SDL_FINGERMOTION, 2002, 0.6f, 0.5f));
  pump.Handle(Finger(SDL_FINGERUP, 1001, 0.25f, 0.75f));
  pump.Handle(Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f));
  const auto& ev = input.pointerEvents();
  // Six events went in and five came out: the mouse copy of the touch is dropped, or one tap would
  // press twice.
  ASSERT_EQ(ev.size(), 5u);
  // Id 0 belongs to the mouse, so fingers count from 1, whatever large ids SDL gives them.
  EXPECT_EQ(ev[0].pointerId, 1);
  // 0.25 * 1280 = 320, and with y flipped (1 - 0.75) * 720 = 180.
  EXPECT_FLOAT_EQ(ev[0].position.x, 320);
  EXPECT_FLOAT_EQ(ev[0].position.y, 180);
  EXPECT_EQ(ev[1].pointerId, 2);
  EXPECT_EQ(ev[2].type, PointerEvent::Type::Move);
  EXPECT_EQ(ev[2].pointerId, 2);
  EXPECT_EQ(ev[3].type, PointerEvent::Type::Up);
  EXPECT_EQ(ev[3].pointerId, 1);
  EXPECT_EQ(ev[4].pointerId, 1);  // the freed id is reused
  EXPECT_FALSE(input.GetKey(Key::MouseLeft));
}

TEST_F(EventPumpTest, GamepadSticksButtonsAndDeadZone) {
  pump.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // SDL's stick axes grow downward, so a stick pushed up reports a negative value.
  pump.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kHorizontal), 1);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kVertical), 1);    // stick up walks forward
  pump.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
  // 3000 of 32767 is about 0.09. The axis must fall to 0 and not keep the earlier 1, or a released
  // stick would go on walking.
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kHorizontal), 0);

  pump.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  // SDL sends an axis event when the stick moves, not while it is held still, so the turning has
  // to come from elapsed time: the rate times 0.1 seconds.
  pump.Update(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), pump.settings().padLookRate * 0.1f);

  SDL_Event b;
  std::memset(&b, 0, sizeof b);
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  pump.Handle(b);
  EXPECT_TRUE(input.GetKeyDown(Key::PadA));
}

TEST_F(EventPumpTest, TextWheelFocusLossAndQuit) {
  SDL_Event t;
  std::memset(&t, 0, sizeof t);
  t.type = SDL_TEXTINPUT;
  // The two characters take six bytes in UTF-8, which with the terminator fit SDL's fixed text
  // buffer.
  std::strcpy(t.text.text, "超市");
  pump.Handle(t);
  EXPECT_EQ(input.textInput(), "超市");

  SDL_Event w;
  std::memset(&w, 0, sizeof w);
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 2;
  pump.Handle(w);
  EXPECT_FLOAT_EQ(input.wheelDelta(), 2);

  pump.Handle(KeyEvent(SDL_SCANCODE_D, true));
  SDL_Event f;
  std::memset(&f, 0, sizeof f);
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump.Handle(f);
  EXPECT_FALSE(input.GetKey(Key::D));  // the key-up went to another window
  EXPECT_FALSE(pump.quitRequested());

  SDL_Event q;
  std::memset(&q, 0, sizeof q);
  q.type = SDL_QUIT;
  pump.Handle(q);
  EXPECT_TRUE(pump.quitRequested());
}

TEST(EventPumpQueueTest, PollReadsEventsPushedIntoSdlsQueue) {
  // The hint must be set before SDL_Init, which picks the driver. The dummy one needs no display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  Input input;
  EventPump pump(input);
  pump.SetViewport(100, 100, 100, 100);
  // Starting SDL can raise events of its own. They are pumped into the queue first, since the
  // flush removes just what is already there.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key = KeyEvent(SDL_SCANCODE_S, true);
  SDL_Event click = MouseButton(SDL_BUTTON_LEFT, true, 0, 99);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  // At least two, because SDL may add events of its own to the two pushed ones.
  EXPECT_GE(pump.Poll(), 2);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kVertical), -1);
  ASSERT_FALSE(input.pointerEvents().empty());
  // Here a point is one pixel, so the last row gives 100 - (99 + 0.5) = 0.5.
  EXPECT_FLOAT_EQ(input.pointerEvents().back().position.y, 0.5f);  // the bottom row
  SDL_Quit();
}
