/*
 * Puts the menu together in front of a real store built by StoreBuilder, which serves as scenery
 * here. Build goes from back to front: the backdrop and its camera, the sound, then the canvas
 * with the menu card, the tips and the settings dialog. Buttons are bound to objects of the same
 * scene, so each target is created before the button that calls it. Preferences and the sprite
 * library are optional services, and the steps that need them are skipped when they are absent.
 */
#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/Palette.h"
#include "game/assets/SoundLibrary.h"
#include "game/core/ModalStack.h"
#include "game/core/StoreLayout.h"
#include "game/core/VolumeDefaults.h"
#include "game/core/VornRef.h"
#include "game/scenes/MenuCamera.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/hud/CentreWhenTall.h"
#include "game/scenes/hud/HudPanel.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/scenes/hud/MenuTips.h"
#include "game/scenes/hud/SettingsPanel.h"
#include "game/shell/VornMain.h"
#include "vornkit/VornAudio.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::TextAnchor;
using W = HudWidgets;

namespace {

// The backdrop: the store itself, seen from the far pavement. Nobody walks
// here, so the navigation sources are switched off.
void Backdrop(engine::Engine& engine) {
  StoreRefs store = StoreBuilder::Build(engine);
  for (engine::NavMeshSource* s : store.root->GetComponentsInChildren<engine::NavMeshSource>(true)) s->enabled = false;
  // The store in the colour the player gave it (red until the first game).
  if (const auto* prefs = engine.services().Find<engine::Preferences>();
      prefs && prefs->HasKey(VornRef::ColorMode + "r")) {
    // The "r" key stands for all three: once it exists, "g" and "b" are read without a check of
    // their own, so the three belong together when saved.
    const Color c(prefs->GetFloat(VornRef::ColorMode + "r"), prefs->GetFloat(VornRef::ColorMode + "g"),
                  prefs->GetFloat(VornRef::ColorMode + "b"), 1);
    // StoreBuilder gives each of these renderers a material of its own, so the new colour does not
    // spread to other parts of the store.
    for (engine::MeshRenderer* r : store.customColorRenderers) {
      r->material().color = c;
      r->material().SetColor(engine::Material::kColor, c);
    }
  }
  GameObject& cameraObject = engine.scene().Create("Main Camera");
  cameraObject.tag = "MainCamera";
  // Off to the left, so that the menu card on the left leaves the entrance in view.
  cameraObject.transform().SetPosition({-3.0f, 1.7f, StoreLayout::kRoadMinZ - 1.5f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 55;
  // The target shares the camera's x, so the view goes straight across the road, and it lies 0.9
  // higher (2.6 against 1.7), so the camera tilts up a little. The rotation is worked out from the
  // position, which therefore has to be set first.
  auto& sway = cameraObject.AddComponent<MenuCamera>();
  sway.LookAt = {-3.0f, 2.6f, 0};
  cameraObject.transform().SetRotation(
      engine::Quaternion::LookRotation(sway.LookAt - cameraObject.transform().position()));
}

// Music and the button click, at the stored volumes.
VornAudio& Audio(engine::Engine& engine) {
  GameObject& holder = engine.scene().Create("MenuAudio");
  auto& audio = holder.AddComponent<VornAudio>();
  audio.MusicBg = &SoundLibrary::CreateSource(engine, "BackgroundMusic", &holder.transform(), "Music", true);
  audio.SoundClick = &SoundLibrary::CreateSource(engine, "Click", &holder.transform(), "Click");
  return audio;
}

}  // namespace

void MenuScene::Build(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  // Stays open until Build returns. StoreBuilder opens a second batch inside this one.
  engine::SceneBatch batch(scene);
  Backdrop(engine);
  // Comes before Audio, so that the stored volumes are there when the sources are created.
  if (auto* prefs = engine.services().Find<engine::Preferences>()) WriteFirstLaunchVolumes(*prefs);
  const VornAudio& audio = Audio(engine);

  // Sprites are registered before the first widget asks for one by name. Without a library, the
  // widgets are handed null.
  engine::SpriteLibrary* lib = engine.services().Find<engine::SpriteLibrary>();
  if (lib) HudSprites::Register(*lib);
  const W w(scene, lib);

  engine::ui::Canvas& canvas = engine::ui::UiFactory::CreateCanvas(scene, "Canvas");
  Transform* root = &canvas.transform();
  engine::ui::Image& card = w.Picture("MenuCard", root, HudSprites::kPanel, W::kGlass);
  // Anchored by its left middle, the card covers x 96 to 716 of the canvas.
  W::Place(card.gameObject(), {0, 0.5f}, {0, 0.5f}, {96, 0}, {620, 760});
  card.gameObject().AddComponent<CentreWhenTall>();
  // The card is only a background and takes no pointer hits; its buttons take their own.
  card.raycastTarget = false;
  Transform* menu = &card.transform();
  engine::ui::Text& title = w.Label("Title", menu, "VornMart 超市", 76, Palette::White);
  // Everything on the card hangs from its top edge by a fixed offset. The title runs from 60 to
  // 170 and the tagline from there to 220; the buttons run from 290 to 400, 430 to 526 and 556 to
  // 652, with gaps of 30. A taller entry means moving all those below it.
  W::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -60}, {560, 110});
  title.resizeTextForBestFit = true;
  title.resizeTextMinSize = 40;
  title.resizeTextMaxSize = 76;
  engine::ui::Text& tagline = w.Label("Tagline", menu, "你的第一家小超市", 34, Color::Hex(0xFBE3C8));
  W::Place(tagline.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -170}, {560, 50});

  GameObject& mainObject = scene.Create("VornMain");
  auto& main = mainObject.AddComponent<VornMain>();
  Button& start = w.PillButton("StartButton", menu, "开始游戏", Palette::SignGreen, {440, 110}, 44);
  W::Place(start.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -290}, {440, 110});
  start.onClick.AddPersistentListener(&main, &VornMain::StartGame);
  w.KeyHint(start, engine::Key::Enter, "Enter", {-6, -6});

  // Before the dialogs, which cover it.
  MenuTips::Build(w, root, audio.SoundClick);

  scene.Create("Dialogs").AddComponent<ModalStack>();
  SettingsControls controls;
  // Fills controls, which WireSettings then connects, so these two calls keep this order.
  GameObject& settings = BuildSettingsPanel(w, root, controls);
  WireSettings(controls);
  // Made after the dialog because its click needs the dialog's HudPanel. It still lies beneath the
  // open dialog, being a child of the card, which was created earlier.
  Button& settingsButton = w.PillButton("SettingsButton", menu, "设置", Palette::SignBlue, {440, 96}, 40);
  W::Place(settingsButton.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -430}, {440, 96});
  settingsButton.onClick.AddPersistentListener(&HudPanel::Of(settings), &HudPanel::Show);

  Button& quit = w.PillButton("QuitButton", menu, "退出", Color::Hex(0x6B625A), {440, 96}, 40);
  W::Place(quit.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -556}, {440, 96});
  // The click comes long after Build has returned, so the handler keeps a copy of the pointer and
  // captures no local by reference.
  engine::Engine* owner = &engine;
  quit.onClick.AddPersistentListener([owner] { owner->RequestQuit(); });

  engine::ui::Text& version = w.Label("Version", root, "v1.0", 24, Color(1, 1, 1, 0.7f), TextAnchor::LowerRight);
  W::Place(version.gameObject(), {1, 0}, {1, 0}, {-24, 16}, {200, 40});
}

}  // namespace game
