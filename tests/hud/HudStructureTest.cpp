/*
 * Checks the structure and behaviour that game code relies on in a freshly built HUD. The
 * structural tests compare two routes to the same widget: a lookup by name, position or kind, and
 * the pointer BuildHud stored in HudRefs. The others press buttons, copy the pop-up template or
 * change sprites and window state, then look at the outcome, stepping a frame where the visuals
 * have to catch up. GoogleTest gives each test its own fixture, so panels opened in one do not
 * carry over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/hud/HudFixture.h"

using namespace engine;
using namespace engine::ui;
using game::HudRefs;
using game::test::HudFixture;

namespace {

// Pairs a scene name with the component expected under it. The pointer is borrowed from the HUD,
// and its base type lets it be compared with any component.
struct Named {
  const char* name;
  const Component* ref;
};

// The strings are the lookup names themselves, so renaming an object in the HUD means changing its
// entry here as well.
std::vector<Named> TwentyButtons(const HudRefs& h) {
  return {{"BtnInteract", h.BtnInteract},
          {"TurnOff", h.TurnOff},
          {"Shop", h.Shop},
          {"Customization", h.Customization},
          {"LeaveCash", h.LeaveCash},
          {"SettingBtn", h.SettingBtn},
          {"TutorialBtn", h.TutorialBtn},
          {"ActiveEraser", h.ActiveEraser},
          {"EmptyHand", h.EmptyHand},
          {"SoundBtn", h.SoundBtn},
          {"PickUp", h.PickUp},
          {"DataPrompt", h.DataPrompt},
          {"DropBtn", h.DropBtn},
          {"UnpackItem", h.UnpackItem},
          {"RotateLeft", h.RotateLeft},
          {"RotateRight", h.RotateRight},
          {"PlaceBtn", h.PlaceBtn},
          {"MoveBtn", h.MoveBtn},
          {"FillShelfBtn", h.FillShelfBtn},
          {"ChangePriceBtn", h.ChangePriceBtn}};
}

// Shared by the test for existence and the one for starting visibility, so a panel added here is
// checked by both. The visibility test expects it hidden unless it is named there as an exception.
std::vector<std::pair<const char*, GameObject*>> ElevenPanels(const HudRefs& h) {
  return {{"PanelLoginName", h.PanelLoginName}, {"PanelComputer", h.PanelComputer},
          {"PanelSettings", h.PanelSettings},   {"PanelTutorial0", h.PanelTutorial0},
          {"PanelTutorial1", h.PanelTutorial1}, {"PanelTutorial2", h.PanelTutorial2},
          {"PanelGhost", h.PanelGhost},         {"PanelColorize", h.PanelColorize},
          {"PanelPrices", h.PanelPrices},       {"PanelController", h.PanelController},
          {"PanelJoystick", h.PanelJoystick}};
}

}  // namespace

// The wiring finds every widget by its scene name; each must be there, once,
// with the component the game expects on it.
TEST_F(HudFixture, EveryNamedObjectExistsWithItsComponent) {
  const Scene& s = engine.scene();
  // An assertion that stops the test, because the lines after it dereference the canvas.
  ASSERT_NE(hud.canvas, nullptr);
  EXPECT_EQ(hud.canvas->gameObject().name, "Canvas");
  EXPECT_EQ(s.Find("Canvas"), &hud.canvas->gameObject());

  for (const Named& n : TwentyButtons(hud)) {
    // Hidden objects have to be included: twelve of these buttons start inactive themselves, and
    // TurnOff sits in the computer panel, which starts closed.
    GameObject* o = s.FindIncludingInactive(n.name);
    ASSERT_NE(o, nullptr) << n.name;
    // Comparing addresses proves that the object with this name is the very one the HUD reference
    // points to, and not another that happens to have a button.
    EXPECT_EQ(o->GetComponent<Button>(), n.ref) << n.name;
    EXPECT_TRUE(o->transform().IsChildOf(hud.canvas->transform())) << n.name;
  }
  for (auto [name, panel] : ElevenPanels(hud)) {
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_EQ(s.FindIncludingInactive(name), panel) << name;
  }
  const std::pair<const char*, const Text*> texts[] = {
      {"NameStore", hud.NameStore}, {"CashValue", hud.CashValue}, {"StoreLevel", hud.StoreLevel}};
  for (auto [name, text] : texts) {
    // Uses the plain lookup, unlike the buttons and panels above, since these texts belong to the
    // part of the HUD that is visible from the start.
    GameObject* o = s.Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->GetComponent<Text>(), text) << name;
  }
  GameObject* fill = s.Find("LevelValueFill");
  ASSERT_NE(fill, nullptr);
  auto* bar = fill->GetComponent<ui::Image>();
  ASSERT_EQ(bar, hud.LevelValueFill);
  // The level bar shows progress through fillAmount, which has an effect only with the filled
  // type; 0 is an empty bar.
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);

  // The pop-up template: inactive, a text below it, under its holder.
  GameObject* pop = s.FindIncludingInactive("NotificationPref");
  ASSERT_EQ(pop, hud.NotificationPref);
  EXPECT_FALSE(pop->activeSelf());
  // The template is inactive, so its text is found only when hidden objects are included.
  EXPECT_NE(pop->GetComponentInChildren<Text>(true), nullptr);
  ASSERT_NE(pop->transform().parent(), nullptr);
  EXPECT_EQ(&pop->transform().parent()->gameObject(), hud.Notifications);
  EXPECT_EQ(hud.Notifications->name, "Notifications");

  EXPECT_EQ(hud.Joystick, hud.PanelJoystick->GetComponentInChildren<Joystick>(true));
  EXPECT_NE(hud.LookPad, nullptr);
  EXPECT_FALSE(hud.LookPad->transform().IsChildOf(hud.PanelJoystick->transform()))
      << "looking must keep working while the joystick is hidden at the counter";
  // Being below the computer panel, the button disappears together with it.
  EXPECT_TRUE(hud.TurnOff->transform().IsChildOf(hud.PanelComputer->transform()));
  EXPECT_TRUE(hud.PanelController->transform().IsChildOf(hud.PlayerContainer->transform()));
}

TEST_F(HudFixture, ContextButtonsAndDialogsStartHidden) {
  const Button* context[] = {hud.BtnInteract, hud.PickUp,       hud.DataPrompt,     hud.DropBtn,
                             hud.UnpackItem,  hud.RotateLeft,   hud.RotateRight,    hud.PlaceBtn,
                             hud.MoveBtn,     hud.FillShelfBtn, hud.ChangePriceBtn, hud.LeaveCash};
  for (const Button* b : context) {
    // Tests the button's own flag. PanelController itself starts active, so a button left switched
    // on here would be visible at once.
    EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name;
    EXPECT_TRUE(b->transform().IsChildOf(hud.PanelController->transform())) << b->gameObject().name;
  }
  const Button* fixed[] = {hud.Shop,         hud.Customization, hud.SettingBtn, hud.TutorialBtn,
                           hud.ActiveEraser, hud.EmptyHand,     hud.SoundBtn};
  // Tests the whole chain of parents, since a button with its own flag set is still invisible
  // under a hidden one.
  for (const Button* b : fixed) EXPECT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name;
  for (auto [name, panel] : ElevenPanels(hud)) {
    // These two panels are the only ones expected to be open at the start; the other nine must be
    // closed.
    const bool shown = panel == hud.PanelController || panel == hud.PanelJoystick;
    EXPECT_EQ(panel->activeSelf(), shown) << name;
  }
}

// The game's own code finds parts of two dialogs by position and kind.
TEST_F(HudFixture, DialogsHoldWhatTheGameLooksFor) {
  // Price dialog: child 1 of child 0 holds the image and both texts; the field
  // and confirm button are the first of their kind, hidden ones included.
  Transform* content = hud.PanelPrices->transform().GetChild(0)->GetChild(1);
  ASSERT_NE(content, nullptr);
  // The three parts are looked up by exact name, spaces included, so the names are as much a part
  // of the contract as the child positions.
  Transform* image = content->Find("Item Image");
  Transform* current = content->Find("Current Price");
  Transform* market = content->Find("Market Price");
  // Stops the test if a part is missing, before the lines below dereference all three.
  ASSERT_TRUE(image && current && market);
  EXPECT_EQ(image->gameObject().GetComponent<ui::Image>(), hud.PriceItemImage);
  EXPECT_EQ(current->gameObject().GetComponent<Text>(), hud.PriceCurrent);
  EXPECT_EQ(market->gameObject().GetComponent<Text>(), hud.PriceMarket);
  EXPECT_EQ(hud.PanelPrices->GetComponentInChildren<InputField>(true), hud.PriceField);
  // The first button found counts as confirm, so another button placed ahead of it in the search
  // order, cancel included, would be taken for it.
  EXPECT_EQ(hud.PanelPrices->GetComponentInChildren<Button>(true), hud.PriceConfirm);
  EXPECT_EQ(hud.PriceField->contentType, ContentType::DecimalNumber);

  // Naming panel: its first button confirms, its input field takes the name.
  EXPECT_EQ(hud.PanelLoginName->GetComponentInChildren<Button>(true), hud.LoginConfirm);
  EXPECT_EQ(hud.PanelLoginName->GetComponentInChildren<InputField>(true), hud.LoginField);
  // The placeholder is held through a more general type; the cast gives null if it is anything but
  // a Text, and the next line stops the test then.
  auto* placeholder = dynamic_cast<Text*>(hud.LoginField->placeholder.get());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->text, "请输入您的商店名称");
}

TEST_F(HudFixture, SettingsAndColourSlidersCarryTheirModes) {
  for (std::size_t i = 0; i < hud.SettingSliders.size(); ++i) {
    const auto& s = hud.SettingSliders[i];
    ASSERT_NE(s.slider, nullptr);
    // The mode equals the position in the array, so reordering the sliders changes which setting
    // each one stands for.
    EXPECT_EQ(s.mode, static_cast<std::int32_t>(i));
    EXPECT_TRUE(s.slider->transform().IsChildOf(hud.PanelSettings->transform()));
    EXPECT_FLOAT_EQ(s.slider->minValue, 0);
    EXPECT_FLOAT_EQ(s.slider->maxValue, 1);
  }
  for (std::size_t i = 0; i < hud.ColorSliders.size(); ++i) {
    const auto& s = hud.ColorSliders[i];
    ASSERT_NE(s.slider, nullptr);
    // Colour modes continue from 4: the slider at index 0 carries mode 4 and the one at index 1
    // carries mode 5. Both groups use one numbering, so the offset keeps the colour modes apart
    // from modes 0 to 3.
    EXPECT_EQ(s.mode, static_cast<std::int32_t>(4 + i));
    EXPECT_TRUE(s.slider->transform().IsChildOf(hud.PanelColorize->transform()));
    EXPECT_FLOAT_EQ(s.slider->maxValue, 1);
  }
  // Volume toggles: music, sound, effect, each with its icon on its first child.
  const Vornkit::Enum::VolumeMode modes[] = {Vornkit::Enum::VolumeMode::music, Vornkit::Enum::VolumeMode::sound,
                                             Vornkit::Enum::VolumeMode::effect};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& t = hud.VolumeToggles[i];
    ASSERT_NE(t.button, nullptr);
    EXPECT_EQ(t.mode, modes[i]);
    EXPECT_TRUE(t.button->transform().IsChildOf(hud.PanelSettings->transform()));
    // Checked before GetChild(0) is used, as the icon is expected on the first child.
    ASSERT_GT(t.button->transform().childCount(), 0);
    EXPECT_EQ(t.button->transform().GetChild(0)->gameObject().GetComponent<ui::Image>(), t.icon);
    ASSERT_TRUE(t.iconOn && t.iconOff);
    // With the same picture for both states a player could not tell on from off.
    EXPECT_NE(t.iconOn->image, t.iconOff->image);
  }
}

// Close, cancel and next buttons are scene wiring: they survive the game
// clearing its own handlers.
TEST_F(HudFixture, DialogButtonsHideAndShowTheirPanels) {
  // One row per button: what a press hides and, where opens is not null, what it shows in turn.
  // Only the Next button of the second tutorial panel does both.
  struct Case {
    Button* button;
    GameObject* closes;
    GameObject* opens;
  } cases[] = {
      {hud.SettingsClose, hud.PanelSettings, nullptr},   {hud.PriceCancel, hud.PanelPrices, nullptr},
      {hud.LoginConfirm, hud.PanelLoginName, nullptr},   {hud.ColorizeClose, hud.PanelColorize, nullptr},
      {hud.Tutorial0Close, hud.PanelTutorial0, nullptr}, {hud.Tutorial1Next, hud.PanelTutorial1, hud.PanelTutorial2},
      {hud.Tutorial2Close, hud.PanelTutorial2, nullptr},
  };
  for (const Case& c : cases) {
    // Both panels are first put into the opposite of the expected state, so a button that does
    // nothing cannot pass.
    c.closes->SetActive(true);
    if (c.opens) c.opens->SetActive(false);
    // Removes handlers added at run time. Had the closing been attached that way, it would be gone
    // now and the panel would stay open after the press.
    c.button->onClick.RemoveAllListeners();
    ASSERT_TRUE(c.button->Press()) << c.button->gameObject().name;
    EXPECT_FALSE(c.closes->activeSelf()) << c.button->gameObject().name;
    if (c.opens) {
      EXPECT_TRUE(c.opens->activeSelf()) << c.button->gameObject().name;
    }
  }
  // The price dialog's confirm belongs to the game: it must not close on its own.
  hud.PanelPrices->SetActive(true);
  // Tested twice over: no event is stored with the button, and a real press leaves the panel open.
  EXPECT_EQ(hud.PriceConfirm->onClick.GetPersistentEventCount(), 0);
  hud.PriceConfirm->Press();
  EXPECT_TRUE(hud.PanelPrices->activeSelf());
}

// The pop-up template is copied by the game; a copy must carry its text and
// stack inside the holder.
TEST_F(HudFixture, NotificationCopiesStackBelowEachOther) {
  Transform* holder = &hud.Notifications->transform();
  // The order of creation matters, because the check below expects the earlier copy to be the
  // upper one.
  GameObject& a = engine.scene().Instantiate(*hud.NotificationPref, holder);
  GameObject& b = engine.scene().Instantiate(*hud.NotificationPref, holder);
  a.GetComponentInChildren<Text>(true)->text = "价格设置完成";
  b.GetComponentInChildren<Text>(true)->text = "先定价";
  // The copies come from an inactive template, so they are switched on once their texts are set
  // and before the frame that lays them out.
  a.SetActive(true);
  b.SetActive(true);
  Step();
  const Rect ra = a.GetComponent<RectTransform>()->screenRect();
  const Rect rb = b.GetComponent<RectTransform>()->screenRect();
  // Screen y grows upward, so the larger y belongs to the higher pop-up.
  EXPECT_GT(ra.y, rb.y) << "the first pop-up sits above the second";
  EXPECT_FALSE(ra.Overlaps(rb));
  // Only the centre of the lower pop-up has to lie in the holder; its edges are not tested.
  EXPECT_TRUE(hud.Notifications->GetComponent<RectTransform>()->screenRect().Contains(rb.center()));
}

// An item without a catalogue icon leaves an empty spot in the price dialog.
TEST_F(HudFixture, PriceDialogImageShowsOnlyARealIcon) {
  hud.PanelPrices->SetActive(true);
  // The image's alpha is read only after a frame with the dialog open, here and after each sprite
  // change below.
  Step();
  EXPECT_FLOAT_EQ(hud.PriceItemImage->color.a, 0);
  // Any registered sprite would do; what matters is that one is set.
  hud.PriceItemImage->SetSprite(sprites->Find("hud/circle"));
  Step();
  EXPECT_FLOAT_EQ(hud.PriceItemImage->color.a, 1);
  // Going back to no sprite shows that the alpha follows the current state and does not stay at 1
  // once an icon has been shown.
  hud.PriceItemImage->SetSprite(nullptr);
  Step();
  EXPECT_FLOAT_EQ(hud.PriceItemImage->color.a, 0);
}

// The settings' full-screen switch asks the window for the other state, and
// its icon follows the window however it changed (F11 too).
TEST_F(HudFixture, TheFullScreenSwitchFlipsTheWindowAndShowsItsState) {
  // The fixture's SetUp only builds the HUD, so the settings are wired here before the switch is
  // pressed.
  game::WireSettings(hud);
  hud.PanelSettings->SetActive(true);
  Step();
  const game::VolumeToggle& full = hud.FullScreen;
  ASSERT_NE(full.button, nullptr);
  EXPECT_FALSE(engine.screen().fullScreen);
  // Compares the underlying pictures, since the icon holds its own sprite value and not a pointer
  // to one of the two.
  EXPECT_EQ(full.icon->sprite.image, full.iconOff->image);
  ASSERT_TRUE(full.button->Press());
  // The window state and the icon are both read after a full frame, not straight after the press.
  Step();
  EXPECT_TRUE(engine.screen().fullScreen);
  EXPECT_EQ(full.icon->sprite.image, full.iconOn->image);
  // Written to the screen directly, without the button, so the icon passes only if it follows the
  // window state and not the clicks.
  engine.screen().fullScreen = false;  // F11 in the window
  Step();
  EXPECT_EQ(full.icon->sprite.image, full.iconOff->image);
}
