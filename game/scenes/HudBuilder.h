#pragma once

#include <array>
#include <cstdint>

#include "game/core/HudButtons.h"
#include "game/core/HudPanels.h"
#include "game/scenes/hud/BusinessPanels.h"
#include "game/scenes/hud/CheckoutPanels.h"
#include "game/scenes/hud/ComputerScreen.h"
#include "game/scenes/hud/SettingsPanel.h"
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

// Everything of the game scene's HUD that the scene wiring needs: the action
// buttons and the panels (the controller's own tables), the settings dialog's
// controls (the menu's too) and the rest. Member
// names are the scene-object names. BuildHud binds only pure UI wiring (close, next
// and cancel buttons hide or show panels as scene-bound handlers, key hints);
// the game's behaviours (VornController, SliderMods, VornVolumeData, ...) are
// added by the caller.
struct HudRefs : HudButtons, HudPanels, SettingsControls {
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

  // The pause menu (Esc with nothing open) and its buttons, and the question
  // its quit button asks.
  engine::GameObject* PanelPause = nullptr;
  engine::ui::Button* PauseResume = nullptr;
  engine::ui::Button* PauseSettings = nullptr;
  engine::ui::Button* PauseTutorial = nullptr;
  engine::ui::Button* PauseToMenu = nullptr;
  engine::ui::Button* PauseQuit = nullptr;
  engine::GameObject* PanelQuitConfirm = nullptr;
  engine::ui::Button* QuitConfirm = nullptr;
  engine::ui::Button* QuitCancel = nullptr;

  // The notice that progress cannot be saved: its panel (hidden), its text
  // and its dismiss button.
  engine::GameObject* PanelSaveProblem = nullptr;
  engine::ui::Text* SaveProblemText = nullptr;
  engine::ui::Button* SaveProblemClose = nullptr;

  // Notification pop-up template (inactive, its Text below it) and its holder.
  engine::GameObject* NotificationPref = nullptr;
  engine::GameObject* Notifications = nullptr;

  // Colour editor: sliders ColorR, ColorG, ColorB (modes 4, 5, 6) and its close
  // button (for VornCustomColor::BackOriginal; it also hides the panel).
  std::array<ModeSlider, 3> ColorSliders{};
  engine::ui::Button* ColorizeClose = nullptr;

  // Naming panel: the input field and the confirm button (the first button of
  // the panel, as LoginPanel expects). Confirm also hides the panel.
  engine::ui::InputField* LoginField = nullptr;
  engine::ui::Button* LoginConfirm = nullptr;
  engine::ui::Button* LoginCancel = nullptr;  // hides the panel, the old name stays

  // Price dialog: child 1 of its child 0 holds "Item Image", "Current Price"
  // and "Market Price"; the field and confirm are the first of their kind in
  // the panel; cancel hides it.
  engine::ui::Image* PriceItemImage = nullptr;
  engine::ui::Text* PriceCurrent = nullptr;
  engine::ui::Text* PriceMarket = nullptr;
  engine::ui::InputField* PriceField = nullptr;
  engine::ui::Button* PriceConfirm = nullptr;
  engine::ui::Text* PriceRange = nullptr;  // the allowed range, red after a refusal
  engine::ui::Button* PriceCancel = nullptr;

  // Tutorial pages' buttons (already wired: page 0 close; page 1 close, and
  // next -> page 2; page 2 close).
  engine::ui::Button* Tutorial0Close = nullptr;
  engine::ui::Button* Tutorial1Next = nullptr;  // "更多说明": page 1 -> page 2
  engine::ui::Button* Tutorial1Close = nullptr;
  engine::ui::Button* Tutorial2Close = nullptr;

  // The computer screen's pages, basket, texts and templates (PanelComputer
  // and its close button TurnOff are in the tables above).
  ComputerScreenRefs Computer;

  // The checkout's receipt and payment terminal.
  CheckoutPanelRefs Checkout;

  // The day's clock and summary, the computer's ledger and stock pages.
  BusinessHudRefs Business;

  engine::ui::Joystick* Joystick = nullptr;  // under PanelJoystick
  engine::ui::LookPad* LookPad = nullptr;    // right half, behind the buttons
};

// Builds the HUD canvas "Canvas" in the engine's current scene (inside a
// scene batch if the caller has none open). Registers the HUD's sprites in the
// SpriteLibrary when one is provided; without one the HUD uses plain colours.
HudRefs BuildHud(engine::Engine& engine);

}  // namespace game
