#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class CharacterController;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class IPlayer;
class ModalStack;
class VornAudioManager;
class VornController;
class VornCustomColor;
class VornLinker;
class VornMods;
class VornTransform;
class VornUI;
class VornCharacter;

namespace game {

struct HudRefs;
struct StoreRefs;

// The game scene's subsystems, each built and wired by its own entry. The
// game scene calls them in the order below; a test builds its world with the
// same calls, giving its own store parts where it wants a smaller world.

// "GameController": the hub and its companions (panels, buttons, drop points,
// glow, records, audio), wired to the HUD and the store; its first child is
// the music. click is the button click the audio companion plays.
struct ControllerRefs {
  engine::GameObject* object = nullptr;
  VornController* controller = nullptr;
  VornUI* ui = nullptr;
  VornLinker* linker = nullptr;
  VornTransform* points = nullptr;
  VornMods* mods = nullptr;
  ModalStack* dialogs = nullptr;
};
ControllerRefs SetupController(engine::Engine& engine, const HudRefs& hud, const StoreRefs& store,
                               engine::AudioSource* click);

// "AudioManager" and its sets of sound sources.
VornAudioManager& SetupAudio(engine::Engine& engine);

// The settings dialog's behaviours and the colour editor on the store's
// coloured renderers. Before the controller starts: its first launch
// initialises every settings slider it finds.
VornCustomColor* SetupCustomize(const HudRefs& hud, const StoreRefs& store);

// Deliveries, the box panel and the restore of saved boxes on the controller's
// object, and the templates ("Templates": "Interactive Box" with its drop
// marker and landing dust, "BigBox" with its icon label), which the glow
// helper keeps. The computer is SetupComputer's (ComputerSetup.h).
engine::GameObject& SetupStock(engine::Engine& engine, VornMods& mods);

// The advert bridge, when the loading scene has not left one.
void SetupAdverts(engine::Engine& engine);

// The pause menu's behaviour and buttons; Esc opens it through the
// controller's modal stack.
void SetupPauseMenu(const HudRefs& hud, ModalStack& dialogs);

// "Player": the body, the camera at eye height, the carry point and the eraser.
struct PlayerStart {
  engine::Vector3 position;  // the feet
  float yaw = 0;             // degrees, 0 looks along +Z
};
struct PlayerRefs {
  engine::GameObject* player = nullptr;
  engine::CharacterController* body = nullptr;
  engine::GameObject* camera = nullptr;  // "Player/Main Camera"
  engine::GameObject* eraser = nullptr;  // "Main Camera/Eraser", hidden
  VornCharacter* character = nullptr;
};
PlayerRefs SetupPlayer(engine::Engine& engine, VornController& controller, const PlayerStart& start);

// The checkout counter, which holds the given player at its standing point,
// with its receipt and payment terminal from the HUD when there is one.
void SetupCheckout(const StoreRefs& store, IPlayer& player, const HudRefs* hud = nullptr);

// The dumpster's lid and the sign door's lamp.
void SetupYardAndEntrance(const StoreRefs& store);

}  // namespace game
