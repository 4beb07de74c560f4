#include "app/GameSetup.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InstallRendering.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/OpenPreferences.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetGallery.h"
#include "game/art/ArtGallery.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/AdvertService.h"

void RegisterScenes(engine::SceneManager& scenes) {
  RegisterGameScenes(scenes);
  // Taking the count after the game's scenes are registered puts the galleries behind them: three
  // game scenes give the galleries indices 3 and 4.
  const int next = scenes.sceneCount();
  scenes.Register(next, "WidgetGallery", [](engine::Engine& e) { engine::ui::BuildWidgetGallery(e); });
  scenes.Register(next + 1, "ArtGallery", [](engine::Engine& e) { game::BuildArtGallery(e); });
}

bool InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir, bool headless, std::string& error) {
  engine::PrefsOpenResult prefs = engine::OpenPreferences(dataDir, engine.log());
  if (!prefs) {
    error = prefs.error;
    return false;
  }
  engine.Provide<engine::Preferences>(prefs.store);
  // Systems run their hooks in this order (the renderer sorts itself after the UI).
  engine.Provide<engine::Input>(std::make_shared<engine::Input>());
  engine.Provide<engine::PhysicsWorld>(std::make_shared<engine::PhysicsWorld>(engine));
  engine.Provide<engine::NavMeshSystem>(std::make_shared<engine::NavMeshSystem>());
  auto animation = std::make_shared<engine::AnimationSystem>();
  animation->SetUnreadPoses(!headless);  // no frame is drawn: a pose only for a reader of the bones
  engine.Provide<engine::AnimationSystem>(animation);
  engine.Provide<engine::AudioSystem>(engine::AudioSystem::Create(engine.log(), {headless}));
  engine::InstallRendering(engine, headless);
  engine.Provide<engine::ui::UiSystem>(std::make_shared<engine::ui::UiSystem>(engine));
  // The stand-in for the hosting activity that shows adverts.
  AdvertService::Install(engine);
  return true;
}
