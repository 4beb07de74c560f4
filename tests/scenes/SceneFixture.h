#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InstallRendering.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ModalPanel.h"
#include "game/core/VornUI.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/AdvertService.h"

namespace scenes_test {

// A store in memory that remembers which keys were written, in order, so a
// test can tell a rewrite from a value that merely stayed the same.
class RecordingPreferences final : public engine::Preferences {
 public:
  std::vector<std::string> Keys() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
  }
  std::vector<std::string> written;
  // What the commits report; a test sets a failure to play a save that cannot be written.
  engine::PrefWriteStatus status;
  engine::PrefWriteStatus WriteStatus() const override { return status; }

 protected:
  const engine::PrefValue* Find(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  void Store(std::string_view key, engine::PrefValue value) override {
    values_[std::string(key)] = std::move(value);
    written.emplace_back(key);
  }

 private:
  std::map<std::string, engine::PrefValue, std::less<>> values_;
};

// One run of the game: a headless engine with every service the game scene
// uses, in the order the frame needs them (input first, the renderer last).
struct GameRun {
  static constexpr float kFrame = 1.0f / 60.0f;

  // rendered: the OpenGL renderer (a display is needed) instead of the null one.
  explicit GameRun(std::shared_ptr<RecordingPreferences> store, bool rendered = false) : prefs(std::move(store)) {
    engine.Provide<engine::Preferences>(prefs);
    engine.Provide<engine::Input>(input);
    engine.Provide<engine::PhysicsWorld>(std::make_shared<engine::PhysicsWorld>(engine));
    engine.Provide<engine::NavMeshSystem>(nav);
    engine.Provide<engine::AnimationSystem>(std::make_shared<engine::AnimationSystem>());
    engine.Provide<engine::AudioSystem>(engine::AudioSystem::Create(engine.log(), engine::AudioSettings{true}));
    engine.Provide<engine::ui::UiSystem>(std::make_shared<engine::ui::UiSystem>(engine));
    engine::InstallRendering(engine, !rendered);
    adverts = &AdvertService::Install(engine);
    game::RegisterGameScenes(engine);
  }

  // Builds the game scene the way a scene load does, keeping its parts.
  void LoadGame() {
    engine.scene().UnloadForSceneChange();
    {
      engine::SceneBatch batch(engine.scene());
      refs = game::GameScene::Build(engine);
    }
    engine.NotifySceneLoaded();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const engine::LogLine& l : engine.log().lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }

  std::shared_ptr<RecordingPreferences> prefs;
  engine::Engine engine{engine::EngineConfig{20240611, false}};
  std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
  std::shared_ptr<engine::NavMeshSystem> nav = std::make_shared<engine::NavMeshSystem>();
  AdvertService* adverts = nullptr;
  game::GameSceneRefs refs;
};

// A first launch of the game scene, started and settled.
struct GameSceneTest : ::testing::Test {
  std::shared_ptr<RecordingPreferences> prefs = std::make_shared<RecordingPreferences>();
  std::unique_ptr<GameRun> run;

  void SetUp() override { Start(); }
  void Start() {
    run.reset();
    run = std::make_unique<GameRun>(prefs);
    run->LoadGame();
    run->Step(3);
  }
  engine::Engine& engine() { return run->engine; }
  const game::GameSceneRefs& refs() const { return run->refs; }
  engine::Transform& player() { return run->refs.player->transform(); }
  engine::Transform& camera() { return run->refs.camera->transform(); }
  // Closes the first launch's tutorial for good (the player does not walk
  // under a dialog), and every other open dialog.
  void DismissTutorial() {
    run->refs.gameController->GetComponent<VornUI>()->StopAllCoroutines();
    for (ModalPanel* dialog : engine().scene().FindObjectsOfType<ModalPanel>()) dialog->gameObject().SetActive(false);
  }
  // One press of a key, as a frame sees it.
  void Tap(engine::Key key) {
    run->input->SetKey(key, true);
    run->Step();
    run->input->SetKey(key, false);
    run->Step();
  }
};

}  // namespace scenes_test
