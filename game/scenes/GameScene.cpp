#include "game/scenes/GameScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/art/ArtCache.h"
#include "game/art/Palette.h"
#include "game/art/PropFactory.h"
#include "game/assets/SoundLibrary.h"
#include "game/core/AdManager.h"
#include "game/core/GameLayers.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/core/Vorndata.h"
#include "game/customers/CashRegister.h"
#include "game/customize/SliderMods.h"
#include "game/customize/VornCustomColor.h"
#include "game/player/Dumpset.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/SignLamp.h"
#include "game/scenes/StoreParts.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornBox.h"
#include "vornkit/VornAudio.h"
#include "vornkit/VornVolumeData.h"

namespace game {

using engine::AudioSource;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using L = StoreLayout;

namespace {

// The delivery-box templates: "Interactive Box" on layer 6 and "BigBox" on
// layer 12, each with its collider, a rigid body and the box behaviour.
void BoxTemplates(engine::Engine& engine, GameSceneRefs& refs, VornMods& mods) {
  GameObject& templates = engine.scene().CreateTemplate("Templates");
  refs.templates = &templates;
  PropFactory props(engine);

  GameObject& small = props.SmallBox(&templates.transform(), "Interactive Box");
  small.SetLayer(GameLayers::kSmallBox);
  small.AddComponent<engine::BoxCollider>().size = PropFactory::kSmallBoxSize;
  small.AddComponent<engine::Rigidbody>().mass = 2;
  small.AddComponent<VornBox>();
  mods.BoxSmall = &small;

  GameObject& big = props.BigBox(&templates.transform(), "BigBox");
  big.SetLayer(GameLayers::kBigBox);
  big.AddComponent<engine::BoxCollider>().size = PropFactory::kBigBoxSize;
  big.AddComponent<engine::Rigidbody>().mass = 12;
  big.AddComponent<VornBox>();
  mods.BoxLarg = &big;
}

// "AudioManager" and its sets of sources, one child per source.
VornAudioManager& AudioManager(engine::Engine& engine, GameSceneRefs& refs) {
  GameObject& o = engine.scene().Create("AudioManager");
  refs.audioManager = &o;
  auto& manager = o.AddComponent<VornAudioManager>();
  Transform* t = &o.transform();
  manager.SoundEarn = {&SoundLibrary::CreateSource(engine, "Earn", t, "Earn")};
  for (const char* n : {"ItemPut1", "ItemPut2", "ItemPut3"})
    manager.SoundItemPut.push_back(&SoundLibrary::CreateSource(engine, n, t, n));
  for (const char* n : {"BigBox1", "BigBox2"})
    manager.SoundBigBox.push_back(&SoundLibrary::CreateSource(engine, n, t, n));
  manager.SoundCash = {&SoundLibrary::CreateSource(engine, "Cash", t, "Cash")};
  manager.ClickSound = &SoundLibrary::CreateSource(engine, "Click", t, "Click");
  return manager;
}

// A rubber with its sleeve, held low on the right while the eraser mode is on.
void EraserLook(engine::Engine& engine, GameObject& eraser) {
  ArtCache& cache = ArtCache::Of(engine);
  auto mesh = cache.GetMesh("Store/Eraser", [] {
    engine::MeshBuilder b;
    b.AddBox({0, 0, 0.02f}, {0.07f, 0.035f, 0.16f}, Color::Hex(0xF29CB0));
    b.AddBox({0, 0, -0.035f}, {0.074f, 0.039f, 0.09f}, Palette::SignBlue);
    return b.Build("Eraser");
  });
  GameObject& look = engine.scene().Create("EraserModel", &eraser.transform());
  look.transform().SetLocalEulerAngles({12, -25, 8});
  look.AddComponent<engine::MeshRenderer>(mesh, cache.VertexColored()).castShadows = false;
}

// "Player": the body, the camera at eye height, the carry point and the eraser.
VornCharacter& Player(engine::Engine& engine, GameSceneRefs& refs, VornController& controller) {
  engine::Scene& scene = engine.scene();
  GameObject& player = scene.Create("Player");
  refs.player = &player;
  player.transform().SetPosition(L::kPlayerStart);
  auto& body = player.AddComponent<engine::CharacterController>();
  body.height = L::kPlayerHeight;
  body.radius = L::kPlayerRadius;
  body.center = {0, L::kPlayerHeight / 2, 0};

  GameObject& cameraObject = scene.Create("Main Camera", &player.transform());
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetLocalPosition({0, L::kEyeHeight, 0});
  cameraObject.transform().SetLocalEulerAngles({0, L::kPlayerStartYaw, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 62;
  // A carried box sits close to the eye.
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 300;
  refs.camera = &cameraObject;

  // The camera turns, the body does not: what is held follows the view.
  GameObject& holder = scene.Create("HolderBox", &cameraObject.transform());
  holder.transform().SetLocalPosition({0, -0.42f, 0.8f});
  GameObject& eraser = scene.Create("Eraser", &cameraObject.transform());
  eraser.transform().SetLocalPosition({0.3f, -0.27f, 0.55f});
  EraserLook(engine, eraser);
  eraser.SetActive(false);

  auto& character = player.AddComponent<VornCharacter>();
  character._Controller = &body;
  character._VornController = &controller;
  character.CameraTransform = &cameraObject.transform();
  character.Eraser = &eraser.transform();
  character.HolderBox = &holder.transform();
  character.SkipMask = 1 << GameLayers::kVolumes;
  // A brisk walk: the shop floor is twenty paces across.
  character.SpeedMovement = 5;
  return character;
}

}  // namespace

GameSceneRefs GameScene::Build(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneBatch batch(scene);
  GameSceneRefs refs;
  refs.store = StoreBuilder::Build(engine);
  refs.hud = BuildHud(engine);
  const StoreRefs& store = refs.store;
  const HudRefs& hud = refs.hud;

  // Volume toggles, sliders and the colour editor first: the controller's
  // first-launch step initialises every settings slider it finds.
  WireSettings(hud);
  WireSliders(hud.ColorSliders);
  VornCustomColor* colors = nullptr;
  if (hud.PanelColorize) {
    colors = &hud.PanelColorize->AddComponent<VornCustomColor>();
    colors->ValueR = hud.ColorSliders[0].slider;
    colors->ValueG = hud.ColorSliders[1].slider;
    colors->ValueB = hud.ColorSliders[2].slider;
    colors->PlayerPanel = hud.PlayerContainer;
    colors->ComputePanel = hud.PanelComputer;
    colors->Renders = store.customColorRenderers;
    if (hud.ColorizeClose) hud.ColorizeClose->onClick.AddPersistentListener(colors, &VornCustomColor::BackOriginal);
  }
  if (hud.PanelComputer && !hud.PanelComputer->GetComponent<ComputerController>())
    hud.PanelComputer->AddComponent<ComputerController>();

  // The advert bridge normally comes from the loading scene; a game scene
  // started on its own makes its own.
  if (!AdManager::Instance(engine)) scene.Create("AdManager").AddComponent<AdManager>();

  VornAudioManager& audioManager = AudioManager(engine, refs);

  // "GameController": the hub and its companions; its first child is the music.
  GameObject& gc = scene.Create("GameController");
  refs.gameController = &gc;
  AudioSource& music = SoundLibrary::CreateSource(engine, "BackgroundMusic", &gc.transform(), "Music", true);
  auto& controller = gc.AddComponent<VornController>();
  auto& ui = gc.AddComponent<VornUI>();
  auto& linker = gc.AddComponent<VornLinker>();
  auto& points = gc.AddComponent<VornTransform>();
  auto& mods = gc.AddComponent<VornMods>();
  gc.AddComponent<Vorndata>();
  auto& audio = gc.AddComponent<VornAudio>();
  audio.MusicBg = &music;
  audio.SoundClick = audioManager.ClickSound;

  controller.NameStore = hud.NameStore;
  controller.CashValue = hud.CashValue;
  controller.StoreLevel = hud.StoreLevel;
  controller.LevelValueFill = hud.LevelValueFill;
  controller.NotificationPref = hud.NotificationPref;
  controller.BoxOne = store.boxOne;
  controller.BoxTwo = store.boxTwo;
  controller.NormalColor = Color(0.25f, 0.85f, 0.35f, 0.45f);
  controller.WrongColor = Color(0.95f, 0.25f, 0.2f, 0.45f);
  if (hud.NameStoreBtn) hud.NameStoreBtn->onClick.AddPersistentListener(&controller, &VornController::SetNameChange);

  static_cast<HudPanels&>(ui) = hud;
  static_cast<HudButtons&>(linker) = hud;

  points.TargetOutCash = store.targetOutCash;
  points.LookPointCash = store.lookPointCash;
  points.ListBigBox = store.listBigBox;
  points.ListSmallBox = store.listSmallBox;
  points.ListInsideRoom = store.listInsideRoom;

  BoxTemplates(engine, refs, mods);

  VornCharacter& character = Player(engine, refs, controller);

  // The checkout counter holds the player at its standing point.
  if (store.cashRegister) {
    auto& register_ = store.cashRegister->AddComponent<CashRegister>();
    register_.FlyOut = store.standingPoint;
    register_.FacePosition = store.servingPoint;
    register_.CameraReference = store.cameraReference;
    for (Transform* t : store.counterSlots) register_.Slots.emplace_back(t);
    for (Transform* t : store.baggingSlots) register_.EndSlots.emplace_back(t);
    register_.CharacterManager = &character;
  }
  if (store.dumpster) {
    auto& lid = store.dumpster->AddComponent<Dumpset>();
    for (Transform* t : store.dumpsterLids) lid.BodyCap.emplace_back(t);
  }
  if (store.signDoor) store.signDoor->AddComponent<SignLamp>();
  return refs;
}

}  // namespace game
