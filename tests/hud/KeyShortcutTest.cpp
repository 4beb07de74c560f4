#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/KeyShortcut.h"
#include "tests/hud/HudFixture.h"

using namespace engine;
using namespace engine::ui;
using game::KeyShortcut;
using game::test::HudFixture;

TEST_F(HudFixture, ContextButtonsCarryTheirDesktopKeys) {
  const std::pair<Button*, Key> keys[] = {
      {hud.BtnInteract, Key::E},    {hud.FillShelfBtn, Key::F},   {hud.DropBtn, Key::G},      {hud.PickUp, Key::Q},
      {hud.RotateLeft, Key::R},     {hud.RotateRight, Key::T},    {hud.PlaceBtn, Key::Space}, {hud.MoveBtn, Key::M},
      {hud.ChangePriceBtn, Key::P}, {hud.LeaveCash, Key::Escape}, {hud.TurnOff, Key::Escape}};
  for (auto [button, key] : keys) {
    auto* shortcut = button->gameObject().GetComponent<KeyShortcut>();
    ASSERT_NE(shortcut, nullptr) << button->gameObject().name;
    EXPECT_EQ(shortcut->key, key) << button->gameObject().name;
  }
}

// The key presses a shown, interactable button once, and nothing else: not a
// hidden one, not a disabled one, not while the player types into a field.
TEST_F(HudFixture, KeyShortcutPressesOnlyAVisibleInteractableButton) {
  int interact = 0, pickUp = 0;
  hud.BtnInteract->onClick.AddListener([&] { ++interact; });
  hud.PickUp->onClick.AddListener([&] { ++pickUp; });

  hud.BtnInteract->gameObject().SetActive(true);
  Tap(Key::E);
  EXPECT_EQ(interact, 1);
  Step(3);  // holding or releasing does not press again
  EXPECT_EQ(interact, 1);

  Tap(Key::Q);  // PickUp is hidden
  EXPECT_EQ(pickUp, 0);

  hud.BtnInteract->interactable = false;
  Tap(Key::E);
  EXPECT_EQ(interact, 1);
  hud.BtnInteract->interactable = true;

  // Typing an "e" into the store name must not trigger the action.
  hud.PanelLoginName->SetActive(true);
  Step();
  hud.LoginField->Select();
  hud.LoginField->ActivateInputField();
  ASSERT_TRUE(hud.LoginField->isFocused());
  Tap(Key::E);
  EXPECT_EQ(interact, 1);
  hud.LoginField->DeactivateInputField();
  Tap(Key::E);
  EXPECT_EQ(interact, 2);

  // The gamepad's A button does the same.
  Tap(Key::PadA);
  EXPECT_EQ(interact, 3);
}
