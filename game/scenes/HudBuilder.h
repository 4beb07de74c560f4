#pragma once

#include <array>
#include <cstdint>

#include "vornkit/VornEnums.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Canvas;
class Image;
class InputField;
class Joystick;
class LookPad;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// Everything of the game scene's HUD that the scene wiring needs. Member names
// are the scene-object names. BuildHud binds only pure UI wiring (close, next
// and cancel buttons hide or show panels as scene-bound handlers, key hints);
// the game's behaviours (VornController, SliderMods, VornVolumeData, ...) are
// added by the caller.
struct HudRefs {
  // A settings slider and the SliderMods `Mode` number it is meant for
  // (0 Resolution, 1 CashierLook, 2 LookSensX, 3 LookSensY, 4-6 ColorR/G/B).
  struct ModeSlider {
    engine::ui::Slider* slider = nullptr;
    std::int32_t mode = 0;
  };
  // A volume toggle: the button for VornVolumeData, its mode, the image of its
  // first child (where the on/off icon goes) and the two icons.
  struct VolumeToggle {
    engine::ui::Button* button = nullptr;
    Vornkit::Enum::VolumeMode mode = Vornkit::Enum::VolumeMode::music;
    engine::ui::Image* icon = nullptr;
    const engine::Sprite* iconOn = nullptr;
    const engine::Sprite* iconOff = nullptr;
  };

  engine::ui::Canvas* canvas = nullptr;  // "Canvas", reference 1920x1080
  // The player's HUD layer (info, fixed buttons, joystick, look pad, context
  // buttons): the colour editor's PlayerContainer / PlayerPanel.
  engine::GameObject* PlayerContainer = nullptr;

  // HUD texts and level bar.
  engine::ui::Text* NameStore = nullptr;
  engine::ui::Text* CashValue = nullptr;
  engine::ui::Text* StoreLevel = nullptr;
  engine::ui::Image* LevelValueFill = nullptr;  // filled, horizontal, fill 0
  // The tappable store-name area: for VornController::SetNameChange.
  engine::ui::Button* NameStoreBtn = nullptr;

  // The twenty buttons, in VornLinker's order.
  engine::ui::Button* BtnInteract = nullptr;
  engine::ui::Button* TurnOff = nullptr;  // on PanelComputer
  engine::ui::Button* Shop = nullptr;
  engine::ui::Button* Customization = nullptr;
  engine::ui::Button* LeaveCash = nullptr;
  engine::ui::Button* SettingBtn = nullptr;
  engine::ui::Button* TutorialBtn = nullptr;
  engine::ui::Button* ActiveEraser = nullptr;
  engine::ui::Button* EmptyHand = nullptr;
  engine::ui::Button* SoundBtn = nullptr;
  engine::ui::Button* PickUp = nullptr;
  engine::ui::Button* DataPrompt = nullptr;
  engine::ui::Button* DropBtn = nullptr;
  engine::ui::Button* UnpackItem = nullptr;
  engine::ui::Button* RotateLeft = nullptr;
  engine::ui::Button* RotateRight = nullptr;
  engine::ui::Button* PlaceBtn = nullptr;
  engine::ui::Button* MoveBtn = nullptr;
  engine::ui::Button* FillShelfBtn = nullptr;
  engine::ui::Button* ChangePriceBtn = nullptr;

  // The eleven panels, in VornUI's order. All start hidden except
  // PanelController and PanelJoystick.
  engine::GameObject* PanelLoginName = nullptr;
  engine::GameObject* PanelComputer = nullptr;
  engine::GameObject* PanelSettings = nullptr;
  engine::GameObject* PanelTutorial0 = nullptr;
  engine::GameObject* PanelTutorial1 = nullptr;
  engine::GameObject* PanelTutorial2 = nullptr;
  engine::GameObject* PanelGhost = nullptr;
  engine::GameObject* PanelColorize = nullptr;
  engine::GameObject* PanelPrices = nullptr;
  engine::GameObject* PanelController = nullptr;
  engine::GameObject* PanelJoystick = nullptr;

  // Notification pop-up template (inactive, its Text below it) and its holder.
  engine::GameObject* NotificationPref = nullptr;
  engine::GameObject* Notifications = nullptr;

  // Settings panel: sliders Resolution, CashierLook, LookSensX, LookSensY and
  // the volume toggles music, sound, effect; its close button.
  std::array<ModeSlider, 4> SettingSliders{};
  std::array<VolumeToggle, 3> VolumeToggles{};
  engine::ui::Button* SettingsClose = nullptr;

  // Colour editor: sliders ColorR, ColorG, ColorB (modes 4, 5, 6) and its close
  // button (for VornCustomColor::BackOriginal; it also hides the panel).
  std::array<ModeSlider, 3> ColorSliders{};
  engine::ui::Button* ColorizeClose = nullptr;

  // Naming panel: the input field and the confirm button (the first button of
  // the panel, as LoginPanel expects). Confirm also hides the panel.
  engine::ui::InputField* LoginField = nullptr;
  engine::ui::Button* LoginConfirm = nullptr;

  // Price dialog: child 1 of its child 0 holds "Item Image", "Current Price"
  // and "Market Price"; the field and confirm are the first of their kind in
  // the panel; cancel hides it.
  engine::ui::Image* PriceItemImage = nullptr;
  engine::ui::Text* PriceCurrent = nullptr;
  engine::ui::Text* PriceMarket = nullptr;
  engine::ui::InputField* PriceField = nullptr;
  engine::ui::Button* PriceConfirm = nullptr;
  engine::ui::Button* PriceCancel = nullptr;

  // Tutorial pages' buttons (already wired: page 0 close; page 1 next -> page 2;
  // page 2 close).
  engine::ui::Button* Tutorial0Close = nullptr;
  engine::ui::Button* Tutorial1Next = nullptr;
  engine::ui::Button* Tutorial2Close = nullptr;

  // Computer screen's content area (below its title), for the catalogue later.
  engine::GameObject* ComputerContent = nullptr;

  engine::ui::Joystick* Joystick = nullptr;  // under PanelJoystick
  engine::ui::LookPad* LookPad = nullptr;    // right half, behind the buttons
};

// Builds the HUD canvas "Canvas" in the engine's current scene (inside a
// scene batch if the caller has none open). Registers the HUD's sprites in the
// SpriteLibrary when one is provided; without one the HUD uses plain colours.
HudRefs BuildHud(engine::Engine& engine);

}  // namespace game
