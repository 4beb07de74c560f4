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
#include "vornkit/VornBackend.h"

namespace player_test {

using namespace engine;

constexpr float kFrame = 0.02f;  // one fixed step per frame keeps the arithmetic plain
constexpr int kStationLayer = GameLayers::kStation;

// A headless store in miniature: a floor, the controller with its companions
// and a few buttons and panels, the counter, and the player standing at the
// origin looking along +Z. Not a first launch, so the player may walk at once.
struct PlayerWorld {
  Engine engine{EngineConfig{7, false}};
  Scene& scene = engine.scene();
  std::shared_ptr<PhysicsWorld> physics = std::make_shared<PhysicsWorld>(engine);
  std::shared_ptr<Input> input = std::make_shared<Input>();
  std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();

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
    BuildController();
    BuildCounter();
    BuildPlayer();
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
  ui::Button* MakeButton(Transform& canvas, const std::string& name) {
    GameObject& o = scene.Create(name, &canvas);
    o.SetActive(false);  // context buttons start hidden
    return &o.AddComponent<ui::Button>();
  }
  GameObject* MakePanel(Transform& canvas, const std::string& name, bool active) {
    GameObject& o = scene.Create(name, &canvas);
    o.SetActive(active);
    return &o;
  }

  void BuildController() {
    GameObject& gc = scene.Create("GameController");
    controller = &gc.AddComponent<VornController>();
    ui = &gc.AddComponent<VornUI>();
    linker = &gc.AddComponent<VornLinker>();
    points = &gc.AddComponent<VornTransform>();
    gc.AddComponent<VornMods>();

    Transform& canvas = scene.Create("Canvas").transform();
    linker->BtnInteract = MakeButton(canvas, "BtnInteract");
    linker->LeaveCash = MakeButton(canvas, "LeaveCash");
    linker->PickUp = MakeButton(canvas, "PickUp");
    linker->DataPrompt = MakeButton(canvas, "DataPrompt");
    linker->DropBtn = MakeButton(canvas, "DropBtn");
    linker->UnpackItem = MakeButton(canvas, "UnpackItem");
    linker->MoveBtn = MakeButton(canvas, "MoveBtn");
    linker->ChangePriceBtn = MakeButton(canvas, "ChangePriceBtn");
    ui->PanelComputer = MakePanel(canvas, "PanelComputer", false);
    ui->PanelController = MakePanel(canvas, "PanelController", true);
    ui->PanelJoystick = MakePanel(canvas, "PanelJoystick", true);

    outOfCash = &scene.Create("TargetOutCash").transform();
    outOfCash->SetPosition({-6, 0.5f, -4});
    points->TargetOutCash = outOfCash;
  }

  void BuildCounter() {
    GameObject& o = scene.Create("CashRegister");
    o.transform().SetPosition({0, 0, 12});
    counter = &o.AddComponent<CashRegister>();
    GameObject& fly = scene.Create("FlyOut", &o.transform());
    fly.transform().SetLocalPosition({0, 1, -2});
    counter->FlyOut = &fly.transform();
    counter->Offset = {0, 0.1f, 0};
    GameObject& view = scene.Create("CameraReference", &o.transform());
    view.transform().SetLocalPosition({0, 1.5f, -0.5f});
    view.transform().SetLocalEulerAngles({40, 0, 0});
    counter->CameraReference = &view.transform();
  }

  void BuildPlayer() {
    player = &scene.Create("Player");
    player->transform().SetPosition({0, 0.95f, 0});
    body = &player->AddComponent<CharacterController>();
    body->height = 1.8f;
    body->radius = 0.4f;
    GameObject& cam = scene.Create("Main Camera", &player->transform());
    cam.transform().SetLocalPosition({0, 0.7f, 0});
    camera = &cam.transform();
    eraser = &scene.Create("Eraser", &player->transform());
    eraser->SetActive(false);
    character = &player->AddComponent<VornCharacter>();
    character->_Controller = body;
    character->_VornController = controller;
    character->CameraTransform = camera;
    character->Eraser = &eraser->transform();
  }
};

struct PlayerTest : ::testing::Test, PlayerWorld {};

}  // namespace player_test
