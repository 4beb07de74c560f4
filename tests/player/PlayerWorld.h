#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/customers/CashRegister.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/StoreSetup.h"
#include "vornkit/VornBackend.h"

namespace player_test {

using namespace engine;

constexpr float kFrame = 0.02f;  // one fixed step per frame keeps the arithmetic plain
constexpr int kStationLayer = GameLayers::kStation;

// A headless store in miniature: a floor, the HUD, the controller with its
// companions, the counter, and the player standing at the origin looking along
// +Z, all wired by the game's own setup. Not a first launch, so the player may walk at once.
struct PlayerWorld {
  Engine engine{EngineConfig{7, false}};
  Scene& scene = engine.scene();
  std::shared_ptr<PhysicsWorld> physics = std::make_shared<PhysicsWorld>(engine);
  std::shared_ptr<Input> input = std::make_shared<Input>();
  std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();

  game::HudRefs hud;
  VornController* controller = nullptr;
  VornLinker* linker = nullptr;
  VornUI* ui = nullptr;
  VornTransform* points = nullptr;
  GameObject* player = nullptr;
  CharacterController* body = nullptr;
  VornCharacter* character = nullptr;
  Transform* camera = nullptr;
  GameObject* eraser = nullptr;
  CashRegister* counter = nullptr;
  Transform* outOfCash = nullptr;

  PlayerWorld() {
    engine.Provide<PhysicsWorld>(physics);
    engine.Provide<Input>(input);
    engine.Provide<Preferences>(prefs);
    engine.Provide<AnimationSystem>(std::make_shared<AnimationSystem>());
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    prefs->SetFloat(VornRef::ValueLookX, 0.5f);
    prefs->SetFloat(VornRef::ValueLookY, 0.5f);
    prefs->SetFloat(VornRef::ValueCashier, 0.5f);

    SceneBatch batch(scene);
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    Build();
  }
  virtual ~PlayerWorld() = default;

  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    GameObject& o = scene.Create(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  GameObject& Sound(const std::string& name) {
    GameObject& o = scene.Create(name);
    o.AddComponent<AudioSource>().clip =
        std::make_shared<AudioClip>(name, std::vector<float>(22050, 0.0f), 1, 22050);  // one second
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
  BooleanManager& flags() const { return *character->BOOL; }
  Vector3 where() const { return player->transform().position(); }
  // Turns the camera to look at a world point (the player's body does not turn).
  void LookAt(Vector3 point) { camera->LookAt(point); }
  static bool Shown(const ui::Button* b) { return b->gameObject().activeSelf(); }

 private:
  // The store parts the setup entries read: the counter with its standing
  // point and terminal view, and where the player goes when leaving it.
  game::StoreRefs Store() {
    game::StoreRefs store;
    GameObject& o = scene.Create("CashRegister");
    o.transform().SetPosition({0, 0, 12});
    store.cashRegister = &o;
    GameObject& fly = scene.Create("FlyOut", &o.transform());
    fly.transform().SetLocalPosition({0, 1, -2});
    store.standingPoint = &fly.transform();
    GameObject& view = scene.Create("CameraReference", &o.transform());
    view.transform().SetLocalPosition({0, 1.5f, -0.5f});
    view.transform().SetLocalEulerAngles({40, 0, 0});
    store.cameraReference = &view.transform();
    outOfCash = &scene.Create("TargetOutCash").transform();
    outOfCash->SetPosition({-6, 0.5f, -4});
    store.targetOutCash = outOfCash;
    return store;
  }

  // The game's own HUD, controller, player and counter, built by its setup.
  void Build() {
    const game::StoreRefs store = Store();
    hud = game::BuildHud(engine);
    const game::ControllerRefs c = game::SetupController(engine, hud, store, nullptr);
    controller = c.controller;
    ui = c.ui;
    linker = c.linker;
    points = c.points;
    const game::PlayerRefs p = game::SetupPlayer(engine, *controller, {{0, 0, 0}, 0});
    player = p.player;
    body = p.body;
    camera = &p.camera->transform();
    eraser = p.eraser;
    character = p.character;
    game::SetupCheckout(store, *character);
    counter = store.cashRegister->GetComponent<CashRegister>();
    counter->Offset = {0, 0.1f, 0};
  }
};

struct PlayerTest : ::testing::Test, PlayerWorld {};

}  // namespace player_test
