/*
 * Hands the build functions of three scenes to the scene manager; the overload for an Engine
 * passes on that engine's own manager.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
  scenes.Register(LoadingScene::kBuildIndex, LoadingScene::kName, &LoadingScene::Build);
  scenes.Register(MenuScene::kBuildIndex, MenuScene::kName, &MenuScene::Build);
  // Build returns its refs, which nobody needs here, so the lambda drops them.
  scenes.Register(GameScene::kBuildIndex, GameScene::kName, [](engine::Engine& e) { GameScene::Build(e); });
}

void RegisterGameScenes(engine::Engine& engine) { RegisterGameScenes(engine.scenes()); }

}  // namespace game
