/*
 * Checks how the store's dialogs stack, pause the game and take keyboard, touch and gamepad input,
 * and how the store's name travels from the naming dialog to the sign outside. Panels are either
 * activated directly or opened through their buttons, and a frame is stepped before the result is
 * read from the modal stack, the scene or the preferences. The order in which panels are shown
 * matters, because Esc and Enter go to the topmost one. The last tests read the sign's drawn
 * pixels to see where the name lies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/core/ModalStack.h"
#include "game/core/StoreLayout.h"
#include "game/scenes/ShopFrontName.h"
#include "game/scenes/hud/TutorialPages.h"
#include "game/shell/PauseMenu.h"
#include "tests/scenes/SceneFixture.h"
#include "vornkit/Door.h"
#include "vornkit/VornAudio.h"

namespace scenes_test {
namespace {

using engine::Key;
using engine::Vector3;

struct DialogsTest : GameSceneTest {
  void SetUp() override {
    GameSceneTest::SetUp();
    DismissTutorial();
    run->Step(2);
  }
  // Asked for anew on each call, so it follows the current scene's game controller.
  ModalStack& stack() { return *refs().gameController->GetComponent<ModalStack>(); }
  const game::HudRefs& hud() { return refs().hud; }
  static bool Open(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  // Opens a panel without its button and steps a frame. Panels shown one after another stack in
  // that order, the latest on top.
  void Show(engine::GameObject* panel) {
    panel->SetActive(true);
    run->Step();
  }
};

TEST_F(DialogsTest, EscClosesOnlyTheTopmostOfThreeDialogsThenOpensThePause) {
  Show(hud().PanelComputer);
  Show(hud().PanelSettings);
  Show(hud().PanelTutorial1);
  EXPECT_EQ(&stack().Top()->gameObject(), hud().PanelTutorial1);
  // The top one is drawn last among the HUD's dialogs, so it takes the pointer.
  EXPECT_GT(hud().PanelTutorial1->transform().GetSiblingIndex(), hud().PanelSettings->transform().GetSiblingIndex());

  struct Step {
    engine::GameObject* closes;
    engine::GameObject* stays;
  } steps[] = {{hud().PanelTutorial1, hud().PanelSettings}, {hud().PanelSettings, hud().PanelComputer}};
  // After each Esc the panel beneath must still be open, which catches a key press that falls
  // through and closes two at once.
  for (const Step& s : steps) {
    Tap(Key::Escape);
    EXPECT_FALSE(Open(s.closes)) << s.closes->name;
    EXPECT_TRUE(Open(s.stays)) << s.stays->name;
  }
  // The Esc that closes the last dialog must not also open the pause menu; that takes a fourth
  // press with nothing open.
  Tap(Key::Escape);
  EXPECT_FALSE(Open(hud().PanelComputer));
  EXPECT_FALSE(Open(hud().PanelPause));
  Tap(Key::Escape);
  EXPECT_TRUE(Open(hud().PanelPause));
}

TEST_F(DialogsTest, KeysDoNotReachWhatADialogCovers) {
  // Enter closes the tutorial's page, but not while the settings cover it.
  Show(hud().PanelTutorial1);
  Show(hud().PanelSettings);
  // The settings are on top, so the tutorial page must not hear this Enter. After Esc removes
  // them, the same key closes the page.
  Tap(Key::Enter);
  EXPECT_TRUE(Open(hud().PanelTutorial1));
  Tap(Key::Escape);
  EXPECT_TRUE(Open(hud().PanelTutorial1));
  Tap(Key::Enter);
  EXPECT_FALSE(Open(hud().PanelTutorial1));
}

TEST_F(DialogsTest, ThePlayerNeitherWalksNorLooksUnderADialog) {
  Show(hud().PanelSettings);
  const Vector3 at = player().position();
  const engine::Quaternion look = camera().rotation();
  // The axis stays held through the whole test. The same input that moves nothing under the dialog
  // has to move the player by more than a metre once it closes, so the first check cannot pass
  // merely because the input was dead.
  run->input->SetVirtualAxis(engine::Input::kVertical, 1);
  run->input->AddAxisDelta(engine::Input::kRotationX, 5);
  run->Seconds(0.5f);
  EXPECT_LT((player().position() - at).magnitude(), 0.01f);
  EXPECT_EQ(camera().rotation(), look);
  Tap(Key::Escape);
  run->Seconds(0.5f);
  EXPECT_GT((player().position() - at).magnitude(), 1.0f);
  // Lets go of the axis so that the player stops walking.
  run->input->SetVirtualAxis(engine::Input::kVertical, 0);
}

TEST_F(DialogsTest, ThePauseStopsGameTimeQuietensTheMusicAndGivesItAllBack) {
  Door* door = refs().store.doors.front()->GetComponent<Door>();
  door->CheckDoor();  // starts swinging
  // Five frames leave the door part-way through its swing. Had it finished, an unchanged rotation
  // during the pause would prove nothing.
  run->Step(5);
  Tap(Key::Escape);
  ASSERT_TRUE(Open(hud().PanelPause));
  const engine::Quaternion swing = door->transform().localRotation();
  const float time = engine().time().time;
  // Frames go on being stepped here while game time stands still, so both the door and the clock
  // must hold their values.
  run->Seconds(1);
  EXPECT_EQ(door->transform().localRotation(), swing);
  EXPECT_FLOAT_EQ(engine().time().time, time);
  auto* audio = refs().gameController->GetComponent<VornAudio>();
  EXPECT_FLOAT_EQ(audio->MusicLevel, PauseMenu::kMusicLevel);

  ASSERT_TRUE(hud().PauseResume->Press());
  run->Seconds(1);
  // The door goes on from where it stopped, which shows that the swing was held and not cancelled.
  EXPECT_NE(door->transform().localRotation(), swing);
  EXPECT_GT(engine().time().time, time);
  EXPECT_FLOAT_EQ(audio->MusicLevel, 1);
}

TEST_F(DialogsTest, SettingsFromThePauseAndQuittingAsksOnce) {
  Tap(Key::Escape);
  ASSERT_TRUE(hud().PauseSettings->Press());
  run->Step();
  EXPECT_EQ(&stack().Top()->gameObject(), hud().PanelSettings);
  // Closes only the settings; the pause menu beneath has to remain and keep time stopped.
  Tap(Key::Escape);
  EXPECT_TRUE(Open(hud().PanelPause));
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0);  // still paused under the settings

  ASSERT_TRUE(hud().PauseQuit->Press());
  run->Step();
  EXPECT_TRUE(Open(hud().PanelQuitConfirm));
  // The first press only asks. The request to quit is made by the confirm button alone.
  EXPECT_FALSE(engine().quitRequested());
  Tap(Key::Escape);  // no: back to the pause menu
  EXPECT_FALSE(Open(hud().PanelQuitConfirm));
  EXPECT_TRUE(Open(hud().PanelPause));
  ASSERT_TRUE(hud().PauseQuit->Press());
  run->Step();
  ASSERT_TRUE(hud().QuitConfirm->Press());
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(DialogsTest, BackToTheMenuFromThePause) {
  run->input->SetKey(Key::PadStart, true);  // the gamepad's Start opens it too
  run->Step();
  // The button is held for one frame and then released, so it counts as a single press.
  run->input->SetKey(Key::PadStart, false);
  run->Step();
  ASSERT_TRUE(Open(hud().PanelPause));
  ASSERT_TRUE(hud().PauseToMenu->Press());
  run->Step(3);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), PauseMenu::kMenuScene);
  // The time scale has to be put back on leaving, or the menu scene would start with time standing
  // still.
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1);
}

TEST_F(DialogsTest, TheNamingDialogCountsHintsAndCancelsWithoutSaving) {
  const std::string before = run->prefs->GetString("storeName");
  auto* counter = hud().PanelLoginName->transform().Find("Frame/NameCounter");
  auto* hint = hud().PanelLoginName->transform().Find("Frame/NameHint");
  ASSERT_TRUE(counter && hint);
  // Null stands for cancelling with Esc and the other value for the cancel button. The cast gives
  // both list elements the same pointer type, which the loop needs to deduce the list. The second
  // round also shows that the dialog can be opened again after a cancel.
  for (engine::ui::Button* cancel : {static_cast<engine::ui::Button*>(nullptr), hud().LoginCancel}) {
    ASSERT_TRUE(hud().NameStoreBtn->Press());
    run->Step();
    ASSERT_TRUE(Open(hud().PanelLoginName));
    hud().LoginField->SetText("🍎🛒小店");
    run->Step();
    EXPECT_EQ(counter->gameObject().GetComponent<engine::ui::Text>()->text, "4/12");  // an emoji is one
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // Blanks alone count as no name: the hint appears and confirming is switched off.
    hud().LoginField->SetText("  ");
    run->Step();
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_FALSE(hud().LoginConfirm->interactable);
    if (cancel)
      ASSERT_TRUE(cancel->Press());
    else
      Tap(Key::Escape);
    EXPECT_FALSE(Open(hud().PanelLoginName));
    // The typed text must be thrown away, so the saved name is compared with the one read before
    // the dialog was opened.
    EXPECT_EQ(run->prefs->GetString("storeName"), before);
  }
}

TEST_F(DialogsTest, TheNameFieldReplacesTheOldNameAndRefusesWhatCannotShow) {
  ASSERT_TRUE(hud().NameStoreBtn->Press());
  run->Step();
  engine::ui::InputField& field = *hud().LoginField;
  ASSERT_TRUE(field.isFocused());
  // The old name is selected on opening, which is why the first typed character replaces it.
  EXPECT_TRUE(field.hasSelection());
  const auto type = [&](const std::string& text) {
    run->input->AddText(text);
    run->Step();
  };
  type("新");
  EXPECT_EQ(field.text(), "新");  // the old name was replaced, not appended to
  const engine::ui::Text* hint =
      hud().PanelLoginName->transform().Find("Frame/NameHint")->gameObject().GetComponent<engine::ui::Text>();
  type("\uE000");  // no font has it
  // A refused character leaves the text as it was and only brings up the hint.
  EXPECT_EQ(field.text(), "新");
  EXPECT_TRUE(hint->gameObject().activeSelf());
  EXPECT_EQ(hint->text, "无法显示这个字符");
  type("🛒一二三四五六七八九十");  // 12 in all
  type("多");
  // One character typed first, one emoji and ten numerals make 12, so the extra one is dropped.
  // The length counts characters, not bytes, as each of these takes three or four bytes in UTF-8.
  EXPECT_EQ(engine::ui::Utf8::Length(field.text()), 12u);
  EXPECT_EQ(hint->text, "最多 12 个字");
  // Enter confirms at once.
  run->input->SetKey(Key::Enter, true);
  run->Step();
  run->input->SetKey(Key::Enter, false);
  run->Step();
  EXPECT_FALSE(Open(hud().PanelLoginName));
  EXPECT_EQ(run->prefs->GetString("storeName"), "新🛒一二三四五六七八九十");
}

TEST_F(DialogsTest, TheTutorialWelcomesByNameAndShowsTheControlsOfTheDeviceInUse) {
  const auto text = [](engine::GameObject* page, const char* path) {
    return page->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text;
  };
  Show(hud().PanelTutorial0);
  EXPECT_EQ(text(hud().PanelTutorial0, "Frame/Body"), game::TutorialPages::Welcome(run->prefs->GetString("storeName")));
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. The keyboard case
    // does nothing and relies on the device in use at the start, so it has to stay first.
    void (*use)(engine::Input&);
    engine::InputDevice device;
  } cases[] = {
      {"keyboard", [](engine::Input&) {}, engine::InputDevice::KeyboardMouse},
      {"a finger",
       [](engine::Input& i) {
         i.AddPointerEvent({engine::PointerEvent::Type::Down, 1, {5, 5}});
       },
       engine::InputDevice::Touch},
      {"a gamepad", [](engine::Input& i) { i.SetKey(Key::PadY, true); }, engine::InputDevice::Gamepad},
  };
  Show(hud().PanelTutorial1);
  // The page stays open throughout, so its text and heading have to change while it is showing,
  // not just when it opens.
  for (const Case& c : cases) {
    c.use(*run->input);
    run->Step(2);
    EXPECT_EQ(text(hud().PanelTutorial1, "Frame/Body"), game::TutorialPages::Controls(c.device)) << c.what;
    EXPECT_EQ(text(hud().PanelTutorial1, "Frame/ControlsHeading"), game::TutorialPages::ControlsHeading(c.device));
  }
  // Guards the loop above: if the texts for two devices were equal, it would pass without any
  // switch having happened.
  EXPECT_NE(game::TutorialPages::Controls(engine::InputDevice::Touch),
            game::TutorialPages::Controls(engine::InputDevice::Gamepad));
}

// Columns of the image that hold any ink.
std::pair<int, int> InkedColumns(const engine::Image& image) {
  // These starting values make a blank image return {width, -1}, so the first < last check fails
  // on it. A pixel counts as ink when its fourth channel, alpha, is above zero.
  int first = image.width, last = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixel(x, y)[3] > 0) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

TEST_F(DialogsTest, TheShopFrontShowsTheStoresNameAndFollowsARename) {
  auto* sign = engine().scene().Find("StoreSign")->GetComponent<game::ShopFrontName>();
  ASSERT_NE(sign, nullptr);
  // Before any renaming the sign already has to agree with the saved name.
  EXPECT_EQ(sign->shown(), run->prefs->GetString("storeName"));
  ASSERT_TRUE(hud().NameStoreBtn->Press());
  run->Step();
  hud().LoginField->SetText("🍎老街小店");
  run->Step();
  ASSERT_TRUE(hud().LoginConfirm->Press());
  run->Step();
  EXPECT_EQ(sign->shown(), "🍎老街小店");
  const auto& texture = sign->Face->sharedMaterial()->mainTexture;
  // Fatal, because the texture is dereferenced to scan its pixels.
  ASSERT_NE(texture, nullptr);
  const auto [first, last] = InkedColumns(*texture);
  EXPECT_LT(first, last);  // something is written, centred
  // The middle of the inked span may lie up to 5% of the width off centre. In a texture 1000 wide,
  // ink from 200 to 790 has its middle at 495, well inside the 50 allowed.
  EXPECT_NEAR((first + last) / 2.0f, texture->width / 2.0f, texture->width * 0.05f);
}

TEST_F(DialogsTest, ALongNameShrinksToFitTheSign) {
  const engine::ui::Font& font = engine().services().Get<engine::ui::UiSystem>().font();
  // Twelve characters, the most the naming dialog accepts, drawn straight from the font without a
  // sign in the scene.
  const auto image = game::ShopFrontName::Draw(font, "超级无敌好邻居便利店二号");
  const auto [first, last] = InkedColumns(*image);
  // At least one empty column has to remain on each side, for ink touching an edge could mean that
  // the name was cut off.
  EXPECT_GT(first, 0);
  EXPECT_LT(last, image->width - 1);
  EXPECT_GT(last - first, image->width / 2);  // and still fills most of it
}

}  // namespace
}  // namespace scenes_test
