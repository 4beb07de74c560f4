#pragma once

#include "game/scenes/HudBuilder.h"
#include "game/scenes/StoreBuilder.h"

namespace engine {
class Camera;
class CharacterController;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// What the game scene is made of, for tests and tools.
struct GameSceneRefs {
  StoreRefs store;
  HudRefs hud;
  engine::GameObject* gameController = nullptr;  // "GameController"
  engine::GameObject* audioManager = nullptr;    // "AudioManager"
  engine::GameObject* player = nullptr;          // "Player"
  engine::GameObject* camera = nullptr;          // "Player/Main Camera"
  engine::GameObject* templates = nullptr;       // "Templates": the delivery-box templates
};

// Build index 2: the store, the HUD, the game controller with its
// companions, the audio manager and the player, with every scene-set field of
// their behaviours wired.
class GameScene {
 public:
  static constexpr int kBuildIndex = 2;
  static constexpr const char* kName = "Game";

  static GameSceneRefs Build(engine::Engine& engine);
};

}  // namespace game
