/*
 * Turns the store built by StoreBuilder and the HUD described by HudRefs into a working scene by
 * adding the gameplay components and handing each one its references. Order matters through what
 * the functions pass on: the click source given to SetupController has to exist beforehand, and
 * SetupController has to run before SetupStock, SetupPauseMenu and SetupPlayer, which need its
 * mods, its dialogs and its controller. HUD and store references may be null; many are copied as
 * they are, and those dereferenced for optional features are tested first.
 */
#include "game/scenes/StoreSetup.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/ArtCache.h"
#include "game/art/Palette.h"
#include "game/art/PropFactory.h"
#include "game/assets/SoundLibrary.h"
#include "game/core/AdManager.h"
#include "game/core/GameLayers.h"
#include "game/core/ModalStack.h"
#include "game/core/SaveProblemNotice.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/core/Vorndata.h"
#include "game/customers/CashRegister.h"
#include "game/customize/VornCustomColor.h"
#include "game/player/Dumpset.h"
#include "game/player/MouseCapture.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/SignLamp.h"
#include "game/scenes/StoreBuilder.h"
#include "game/shell/PauseMenu.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/BoxRestorer.h"
#include "game/stock/Delivery.h"
#include "game/stock/VornBox.h"
#include "vornkit/VornAudio.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = StoreLayout;

namespace {

// The widgets and expansion blockers are copied without a test, so a null in hud or store arrives
// in the controller unchanged. Only the rename button is tested, because it is dereferenced here.
void WireController(VornController& controller, const HudRefs& hud, const StoreRefs& store) {
  controller.NameStore = hud.NameStore;
  controller.CashValue = hud.CashValue;
  controller.StoreLevel = hud.StoreLevel;
  controller.LevelValueFill = hud.LevelValueFill;
  controller.NotificationPref = hud.NotificationPref;
  controller.BoxOne = store.boxOne;
  controller.BoxTwo = store.boxTwo;
  // Both tints share the alpha 0.45, so only the hue tells normal from wrong.
  controller.NormalColor = Color(0.25f, 0.85f, 0.35f, 0.45f);
  controller.WrongColor = Color(0.95f, 0.25f, 0.2f, 0.45f);
  if (hud.NameStoreBtn) hud.NameStoreBtn->onClick.AddPersistentListener(&controller, &VornController::SetNameChange);
}

void WirePoints(VornTransform& points, const StoreRefs& store) {
  points.TargetOutCash = store.targetOutCash;
  points.LookPointCash = store.lookPointCash;
  points.ListBigBox = store.listBigBox;
  points.ListSmallBox = store.listSmallBox;
  points.ListInsideRoom = store.listInsideRoom;
}

// A rubber with its sleeve, held low on the right while the eraser mode is on.
void EraserLook(engine::Engine& engine, GameObject& eraser) {
  ArtCache& cache = ArtCache::Of(engine);
  // The lambda describes the mesh for this cache key. Both colours are stored in the vertices, so
  // a single vertex-coloured material draws rubber and sleeve together.
  auto mesh = cache.GetMesh("Store/Eraser", [] {
    engine::MeshBuilder b;
    b.AddBox({0, 0, 0.02f}, {0.07f, 0.035f, 0.16f}, Color::Hex(0xF29CB0));
    // The sleeve is 0.004 wider and higher than the rubber, so it stands 0.002 proud on each side
    // and the faces never coincide and flicker. It covers z -0.08 to 0.01 while the rubber reaches
    // 0.10, which leaves 0.09 of rubber showing.
    b.AddBox({0, 0, -0.035f}, {0.074f, 0.039f, 0.09f}, Palette::SignBlue);
    return b.Build("Eraser");
  });
  GameObject& look = engine.scene().Create("EraserModel", &eraser.transform());
  // The tilt sits on the model child, so the rotation of the eraser object itself stays free for
  // other code.
  look.transform().SetLocalEulerAngles({12, -25, 8});
  look.AddComponent<engine::MeshRenderer>(mesh, cache.VertexColored()).castShadows = false;
}

// The camera is a child of the player at eye height, so moving the body carries the view along.
// The starting yaw is applied here as a local rotation of the camera.
GameObject& PlayerCamera(engine::Engine& engine, GameObject& player, float yaw) {
  GameObject& cameraObject = engine.scene().Create("Main Camera", &player.transform());
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetLocalPosition({0, L::kEyeHeight, 0});
  cameraObject.transform().SetLocalEulerAngles({0, yaw, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 62;
  // A carried box sits close to the eye.
  camera.nearClipPlane = 0.05f;
  // Depth precision depends on the ratio of far to near, already 300 / 0.05 = 6000, so raising the
  // far plane makes distant surfaces more prone to flicker.
  camera.farClipPlane = 300;
  return cameraObject;
}

}  // namespace

// Creates the GameController object that carries the hub components, then fills them from hud and
// store. The returned pointers refer to components of this one object, which is how SetupStock
// gets from the mods back to the controller.
ControllerRefs SetupController(engine::Engine& engine, const HudRefs& hud, const StoreRefs& store,
                               engine::AudioSource* click) {
  engine::Scene& scene = engine.scene();
  ControllerRefs r;
  GameObject& gc = scene.Create("GameController");
  r.object = &gc;
  engine::AudioSource& music = SoundLibrary::CreateSource(engine, "BackgroundMusic", &gc.transform(), "Music", true);
  r.controller = &gc.AddComponent<VornController>();
  r.ui = &gc.AddComponent<VornUI>();
  r.linker = &gc.AddComponent<VornLinker>();
  r.points = &gc.AddComponent<VornTransform>();
  r.mods = &gc.AddComponent<VornMods>();
  gc.AddComponent<Vorndata>();
  auto& audio = gc.AddComponent<VornAudio>();
  audio.MusicBg = &music;
  audio.SoundClick = click;

  WireController(*r.controller, hud, store);
  // Assigns through the base class, so just the HudPanels part of hud is copied, all its fields at
  // once. A field added to HudPanels is carried over without a change here; the buttons on the
  // next line work the same way.
  static_cast<HudPanels&>(*r.ui) = hud;
  static_cast<HudButtons&>(*r.linker) = hud;
  WirePoints(*r.points, store);
  r.dialogs = &gc.AddComponent<ModalStack>();
  // A missing Notifications object is passed on as null, so whatever reads AlwaysOnTop has to
  // allow for that.
  r.dialogs->AlwaysOnTop = {hud.Notifications ? &hud.Notifications->transform() : nullptr};
  // Without its panel the notice component is not created at all. The message text is passed on
  // untested and may still be null.
  if (hud.PanelSaveProblem) {
    auto& notice = gc.AddComponent<SaveProblemNotice>();
    notice.Panel = hud.PanelSaveProblem;
    notice.Message = hud.SaveProblemText;
    if (hud.SaveProblemClose) hud.SaveProblemClose->onClick.AddPersistentListener(&notice, &SaveProblemNotice::Dismiss);
  }
  return r;
}

// Creates the sound sources as children of one AudioManager object. ClickSound of the returned
// manager has the type SetupController expects for its click argument.
VornAudioManager& SetupAudio(engine::Engine& engine) {
  GameObject& o = engine.scene().Create("AudioManager");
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

// Returns null when the HUD has no colour panel, so callers must test the result. Settings and
// sliders are wired before that test and therefore work either way.
VornCustomColor* SetupCustomize(const HudRefs& hud, const StoreRefs& store) {
  WireSettings(hud);
  WireSliders(hud.ColorSliders);
  if (!hud.PanelColorize) return nullptr;
  auto& colors = hud.PanelColorize->AddComponent<VornCustomColor>();
  // The position in ColorSliders decides the channel: 0 is red, 1 green, 2 blue. Reordering the
  // sliders in the HUD would swap the colours here.
  colors.ValueR = hud.ColorSliders[0].slider;
  colors.ValueG = hud.ColorSliders[1].slider;
  colors.ValueB = hud.ColorSliders[2].slider;
  colors.PlayerPanel = hud.PlayerContainer;
  colors.ComputePanel = hud.PanelComputer;
  colors.WorkCustomizePanel = hud.Computer.PanelCustomize;
  colors.Renders = store.customColorRenderers;
  if (hud.ColorizeClose) hud.ColorizeClose->onClick.AddPersistentListener(&colors, &VornCustomColor::BackOriginal);
  return &colors;
}

namespace {

// Where a carried box will land: a see-through box of its size, without a
// collider, so that the aim goes through it.
GameObject& DropMarker(engine::Engine& engine, Transform& templates) {
  ArtCache& cache = ArtCache::Of(engine);
  GameObject& marker = engine.scene().Create("DropMarker", &templates);
  auto mesh = cache.GetMesh("Stock/DropMarker", [] { return engine::MeshBuilder::Box(PropFactory::kSmallBoxSize); });
  auto look = cache.GetMaterial("Stock/DropMarker", [] { return engine::Material(Color(0.3f, 0.9f, 0.4f, 0.35f)); });
  marker.AddComponent<engine::MeshRenderer>(mesh, look).castShadows = false;
  return marker;
}

// The puff of dust where a box lands: flakes that spread and settle.
GameObject& LandingDust(engine::Engine& engine, Transform& templates) {
  ArtCache& cache = ArtCache::Of(engine);
  GameObject& dust = engine.scene().Create("LandingDust", &templates);
  auto mesh = cache.GetMesh("Stock/LandingDust", [] {
    engine::MeshBuilder b;
    for (int i = 0; i < 8; ++i) {
      // 0.785398 is a quarter of pi, or 45 degrees, so eight flakes close the circle evenly. For i
      // = 2 the angle is 90 degrees and the flake sits at about (0, 0.04, 0.35).
      const float a = static_cast<float>(i) * 0.785398f;
      b.AddBox({0.35f * std::cos(a), 0.04f, 0.35f * std::sin(a)}, {0.12f, 0.06f, 0.12f}, Palette::CardboardInside);
    }
    return b.Build("LandingDust");
  });
  auto look = cache.GetMaterial("Stock/LandingDust", [] { return engine::Material(Color(1, 1, 1, 0.5f)); });
  dust.AddComponent<engine::MeshRenderer>(mesh, look).castShadows = false;
  auto& anim = dust.AddComponent<engine::Animation>();
  anim.AddClip(cache.GetClip("Stock/LandingDust", [] {
    engine::AnimationClip c("Puff");
    // Scaling the whole ring moves the flakes as well as stretching them: the radius grows from
    // 0.35 * 0.4 = 0.14 to 0.35 * 1.3 = 0.455. Meanwhile the flake tops sink from 0.07 to 0.021,
    // towards the object's origin. The clip drives the local scale, so a scale set by hand on this
    // object would be overwritten.
    c.Add("", engine::AnimationProperty::LocalScale, {{0, {0.4f, 1, 0.4f}}, {0.5f, {1.3f, 0.3f, 1.3f}}});
    return c;
  }));
  // Has to match the name given to the AnimationClip above.
  anim.clip = "Puff";
  anim.playAutomatically = true;
  return dust;
}

// The big box's label: "Canvas" and below it the face that shows the
// furniture's icon, printed on the front, the back and the top of the box.
void IconLabel(engine::Engine& engine, GameObject& box) {
  ArtCache& cache = ArtCache::Of(engine);
  GameObject& canvas = engine.scene().Create("Canvas", &box.transform());
  GameObject& face = engine.scene().Create("Icon", &canvas.transform());
  auto mesh = cache.GetMesh("Stock/BoxLabel", [] {
    // Half the box plus 0.004 on each axis puts the prints just outside the cardboard; flush with
    // it, the two surfaces would flicker.
    const engine::Vector3 half = PropFactory::kBigBoxSize * 0.5f + engine::Vector3(0.004f, 0.004f, 0.004f);
    const engine::Mesh print = engine::MeshBuilder::Plane(0.4f, 0.4f);
    engine::MeshBuilder b;
    // Upright to someone facing each side; the plane's own uvs run along +X and +Z.
    b.Append(print, {0, 0.05f, half.z}, engine::Quaternion::Euler({-90, 180, 0}), engine::Vector3::one());
    b.Append(print, {0, 0.05f, -half.z}, engine::Quaternion::Euler({-90, 0, 0}), engine::Vector3::one());
    // The 0.4 square centred on (0.22, -0.22) covers x 0.02 to 0.42 and z -0.42 to -0.02, so the
    // top print keeps to one quarter of the lid.
    b.Append(print, {0.22f, half.y, -0.22f}, engine::Quaternion::identity(), engine::Vector3::one());
    return b.Build("BoxLabel");
  });
  // The mesh comes from the cache but the material is made fresh, unlike those of the drop marker
  // and the dust. Putting an icon on it therefore does not touch a material the cache hands out
  // elsewhere.
  face.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(Color::white(), "BoxLabel"));
}

// Adds the behaviour common to both box sizes and leaves the object switched off. The caller can
// go on filling the returned component, as SetupStock does with the slots of the small box.
VornBox& BoxTemplate(GameObject& box, VornController* hub) {
  auto& b = box.AddComponent<VornBox>();
  b._Controller = hub;
  // Copies are filled first and woken when they are switched on.
  box.SetActive(false);
  return b;
}

}  // namespace

// Adds the delivery components to the object that holds mods and builds the two box templates that
// mods points to. The controller is looked up on that same object, so it must already be there;
// otherwise a null hub would be stored in every component set up here.
GameObject& SetupStock(engine::Engine& engine, VornMods& mods) {
  GameObject& hubObject = mods.gameObject();
  auto* hub = hubObject.GetComponent<VornController>();
  hubObject.AddComponent<Delivery>()._Controller = hub;
  hubObject.AddComponent<BoxRestorer>()._Controller = hub;
  hubObject.AddComponent<BoxPanel>()._Controller = hub;

  GameObject& templates = engine.scene().CreateTemplate("Templates");
  PropFactory props(engine);
  GameObject& small = props.SmallBox(&templates.transform(), "Interactive Box");
  small.SetLayer(GameLayers::kSmallBox);
  small.AddComponent<engine::BoxCollider>().size = PropFactory::kSmallBoxSize;
  small.AddComponent<engine::Rigidbody>().mass = 2;
  VornBox& smallBox = BoxTemplate(small, hub);
  // Slots are looked up by name, Slot0 up to kSmallBoxSlots - 1, so their order in the list
  // follows the number in the name. The names and the count must agree with what PropFactory
  // builds.
  for (int i = 0; i < PropFactory::kSmallBoxSlots; ++i)
    smallBox.Slots.push_back(small.transform().Find("Slots/Slot" + std::to_string(i)));
  // Marker and dust hang beside the small box under Templates, not below it, so they are not part
  // of its hierarchy. The big box is given neither.
  smallBox.InterractiveBox = &DropMarker(engine, templates.transform());
  smallBox.ExplosionEffect = &LandingDust(engine, templates.transform());
  mods.BoxSmall = &small;

  GameObject& big = props.BigBox(&templates.transform(), "BigBox");
  big.SetLayer(GameLayers::kBigBox);
  big.AddComponent<engine::BoxCollider>().size = PropFactory::kBigBoxSize;
  big.AddComponent<engine::Rigidbody>().mass = 12;
  IconLabel(engine, big);
  BoxTemplate(big, hub);
  mods.BoxLarg = &big;
  return templates;
}

// Creates a manager only if Instance finds none, so an existing one is kept.
void SetupAdverts(engine::Engine& engine) {
  if (!AdManager::Instance(engine)) engine.scene().Create("AdManager").AddComponent<AdManager>();
}

void SetupPauseMenu(const HudRefs& hud, ModalStack& dialogs) {
  if (!hud.PanelPause) return;
  dialogs.PauseMenu = hud.PanelPause;
  auto& pause = hud.PanelPause->AddComponent<PauseMenu>();
  if (hud.PauseToMenu) hud.PauseToMenu->onClick.AddPersistentListener(&pause, &PauseMenu::BackToMenu);
  if (hud.QuitConfirm) hud.QuitConfirm->onClick.AddPersistentListener(&pause, &PauseMenu::QuitGame);
}

// Builds the player from the outside in: body, camera below it, then the held objects below the
// camera. VornCharacter comes after them because it is given pointers to all of these.
PlayerRefs SetupPlayer(engine::Engine& engine, VornController& controller, const PlayerStart& start) {
  engine::Scene& scene = engine.scene();
  PlayerRefs r;
  GameObject& player = scene.Create("Player");
  r.player = &player;
  player.transform().SetPosition(start.position);
  r.body = &player.AddComponent<engine::CharacterController>();
  r.body->height = L::kPlayerHeight;
  r.body->radius = L::kPlayerRadius;
  // Half the height lifts the capsule so that its bottom lies at the object's origin: a height of
  // 1.8 would give a centre of 0.9 and a capsule from 0 to 1.8. The start position is thus where
  // the feet go.
  r.body->center = {0, L::kPlayerHeight / 2, 0};
  GameObject& cameraObject = PlayerCamera(engine, player, start.yaw);
  r.camera = &cameraObject;

  // The camera turns, the body does not: what is held follows the view.
  GameObject& holder = scene.Create("HolderBox", &cameraObject.transform());
  holder.transform().SetLocalPosition({0, -0.42f, 0.8f});
  GameObject& eraser = scene.Create("Eraser", &cameraObject.transform());
  eraser.transform().SetLocalPosition({0.3f, -0.27f, 0.55f});
  EraserLook(engine, eraser);
  eraser.SetActive(false);
  r.eraser = &eraser;

  auto& character = player.AddComponent<VornCharacter>();
  // Here _Controller is the CharacterController that moves the body, whereas in the stock
  // components the same name means the VornController hub. The hub goes into _VornController
  // instead.
  character._Controller = r.body;
  character._VornController = &controller;
  character.CameraTransform = &cameraObject.transform();
  character.Eraser = &eraser.transform();
  character.HolderBox = &holder.transform();
  // One bit per layer. The shift binds tighter than the |, so layers 8 and 9, for instance, would
  // give 256 | 512 = 768.
  character.SkipMask = 1 << GameLayers::kVolumes | 1 << GameLayers::kKeepClear;
  // A brisk walk: the shop floor is twenty paces across.
  character.SpeedMovement = 5;
  r.character = &character;
  player.AddComponent<MouseCapture>().Player = &character;
  return r;
}

// Does nothing without a cash register. A null hud is allowed: the counter then gets its points,
// slots and player but no panel references. The player is kept by address, so it must outlive the
// counter.
void SetupCheckout(const StoreRefs& store, IPlayer& player, const HudRefs* hud) {
  if (!store.cashRegister) return;
  auto& counter = store.cashRegister->AddComponent<CashRegister>();
  counter.FlyOut = store.standingPoint;
  counter.FacePosition = store.servingPoint;
  counter.CameraReference = store.cameraReference;
  // Slots are appended in the order of the store's lists, so an index in the counter matches the
  // number in the marker's name.
  for (Transform* t : store.counterSlots) counter.Slots.emplace_back(t);
  for (Transform* t : store.baggingSlots) counter.EndSlots.emplace_back(t);
  counter.CharacterManager = &player;
  if (!hud) return;
  const CheckoutPanelRefs& panels = hud->Checkout;
  counter.ContainerItems = panels.ContainerItems;
  counter.PriceTotal = panels.PriceTotal;
  // The counter takes the transform of the input, not the input itself, so a null must be caught
  // before it is dereferenced.
  if (panels.BankInput) counter.BankInput = &panels.BankInput->transform();
}

// Dumpster and sign door are independent: if one is missing, the other is still set up. The lids
// keep the store's order, left before right.
void SetupYardAndEntrance(const StoreRefs& store) {
  if (store.dumpster) {
    auto& lid = store.dumpster->AddComponent<Dumpset>();
    for (Transform* t : store.dumpsterLids) lid.BodyCap.emplace_back(t);
  }
  if (store.signDoor) store.signDoor->AddComponent<SignLamp>();
}

}  // namespace game
