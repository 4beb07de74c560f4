/*
 * Sends pointer presses into a running store and checks whether the mouse is captured for looking
 * around. A press travels from the input queue through stepped frames, and the capture flag is
 * then read back from the input. The cases set a plain click in the view against clicks while a
 * panel is open and on a HUD button, where the pointer has to stay free.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StoreLayout.h"
#include "tests/scenes/StoreFixture.h"

namespace scenes_test {
namespace {

using engine::Vector2;
using engine::Vector3;

struct MouseLookTest : StoreTest {
  bool Captured() const { return run->input->lookCaptured(); }
  // Down and up go in with a frame stepped after each, so the game sees the press and the release
  // in different frames.
  void Click(Vector2 at) {
    run->input->AddPointerEvent({engine::PointerEvent::Type::Down, 0, at});
    run->Step();
    run->input->AddPointerEvent({engine::PointerEvent::Type::Up, 0, at});
    run->Step();
  }
  Vector2 Middle() {
    return {static_cast<float>(run->engine.screen().width) / 2, static_cast<float>(run->engine.screen().height) / 2};
  }
};

TEST_F(MouseLookTest, AClickInTheViewCapturesTheMouseAndADialogLetsItGo) {
  // On either half: the right one is the touch screens' look pad.
  Click({300, 400});
  EXPECT_TRUE(Captured());
  // Released by hand, or the next check would pass on the capture left by the first click.
  run->input->SetLookCaptured(false);
  Click(Middle());
  EXPECT_TRUE(Captured());
  // The computer opens with E; its buttons need the pointer.
  Aim(game::StoreLayout::kComputerUser + Vector3(0, 0.05f, 0), game::StoreLayout::kComputer + Vector3(0.2f, 1.0f, 0));
  ASSERT_TRUE(buttons().BtnInteract->Press());
  run->Step(2);
  ASSERT_TRUE(run->refs.hud.PanelComputer->activeSelf());
  EXPECT_FALSE(Captured());
  Click(Middle());
  EXPECT_FALSE(Captured());
}

TEST_F(MouseLookTest, AClickOnAButtonOfTheHudCapturesNothing) {
  engine::ui::Button& settings = *run->refs.hud.SettingBtn;
  Click(settings.gameObject().GetComponent<engine::ui::RectTransform>()->screenRect().center());
  EXPECT_FALSE(Captured());
}

}  // namespace
}  // namespace scenes_test
