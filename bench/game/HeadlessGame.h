#pragma once

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InstallRendering.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/AdvertService.h"

// The game as a headless run has it: every service that moves the world
// (logic, physics, navigation, animation, UI), the null renderer and no sound
// device, on the save given.
inline void ProvideGameServices(engine::Engine& engine, std::shared_ptr<engine::Preferences> prefs) {
  engine.log().SetEcho(false);
  engine.Provide<engine::Preferences>(std::move(prefs));
  engine.Provide<engine::Input>(std::make_shared<engine::Input>());
  engine.Provide<engine::PhysicsWorld>(std::make_shared<engine::PhysicsWorld>(engine));
  engine.Provide<engine::NavMeshSystem>(std::make_shared<engine::NavMeshSystem>());
  auto animation = std::make_shared<engine::AnimationSystem>();
  animation->SetUnreadPoses(false);
  engine.Provide<engine::AnimationSystem>(animation);
  engine.Provide<engine::AudioSystem>(engine::AudioSystem::Create(engine.log(), engine::AudioSettings{true}));
  engine::InstallRendering(engine, true);
  engine.Provide<engine::ui::UiSystem>(std::make_shared<engine::ui::UiSystem>(engine));
  AdvertService::Install(engine);
  game::RegisterGameScenes(engine);
}

// Builds the game scene the way a scene load does.
inline void LoadGameScene(engine::Engine& engine) {
  engine.scene().UnloadForSceneChange();
  {
    engine::SceneBatch batch(engine.scene());
    game::GameScene::Build(engine);
  }
  engine.NotifySceneLoaded();
}
