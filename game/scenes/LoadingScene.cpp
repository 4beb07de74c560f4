/*
 * Sets up the first scene in one pass: a camera, the advert bridge if none exists yet, and a
 * canvas with the title and an empty progress bar. The object "Loading" carries two components
 * that work together: VornLoading does the waiting, and LoadingBar gets references to it, to the
 * fill image and to the percentage text. Build itself only lays down the starting state.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/Palette.h"
#include "game/core/AdManager.h"
#include "game/scenes/LoadingBar.h"
#include "game/shell/VornLoading.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;

void LoadingScene::Build(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneBatch batch(scene);

  engine::GameObject& cameraObject = scene.Create("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Color::Hex(0x1F3A2E);

  // The bridge first: one per run, it keeps itself across scene loads.
  if (!AdManager::Instance(engine)) scene.Create("AdManager").AddComponent<AdManager>();

  engine::GameObject& loader = scene.Create("Loading");
  auto& loading = loader.AddComponent<VornLoading>();

  engine::ui::Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
  engine::Transform* root = &canvas.transform();
  // Created before the band and the texts, so that they are drawn over it. Its size is left empty
  // because Stretch fits it to the canvas.
  engine::ui::Image& back = UiFactory::CreateImage(scene, "Background", root, Color::Hex(0x23493A), {}, {});
  back.gameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
  // A warm band behind the title, in the store's sign red.
  UiFactory::CreateImage(scene, "Band", root, Palette::SignRed, {0, 120}, {1920, 260});
  engine::ui::Text& title = UiFactory::CreateText(scene, "Title", root, "VornMart 超市", 120, {0, 140}, {1600, 170},
                                                  TextAnchor::MiddleCenter, Palette::White);
  // The title takes a size from 60 to 120, shrinking to stay inside its 1600 by 170 box.
  title.resizeTextForBestFit = true;
  title.resizeTextMinSize = 60;
  title.resizeTextMaxSize = 120;
  UiFactory::CreateText(scene, "Subtitle", root, "经营你自己的小超市", 44, {0, 40}, {1200, 64},
                        TextAnchor::MiddleCenter, Color::Hex(0xFBE3C8));

  engine::ui::Image& track =
      UiFactory::CreateImage(scene, "ProgressBar", root, Color(0, 0, 0, 0.35f), {0, -260}, {900, 36});
  // A child of the track, stretched over it, so it follows any change to the track's size.
  // Progress shows through fillAmount, not through the rectangle.
  engine::ui::Image& fill = UiFactory::CreateImage(scene, "Fill", &track.transform(), Palette::SignYellow, {}, {});
  fill.gameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.fillAmount = 0;
  UiFactory::CreateText(scene, "Label", root, "正在加载…", 36, {-320, -205}, {400, 52}, TextAnchor::MiddleLeft,
                        Palette::White);
  engine::ui::Text& percent = UiFactory::CreateText(scene, "Percent", root, "0%", 36, {320, -205}, {400, 52},
                                                    TextAnchor::MiddleRight, Palette::White);

  // Added last, as it refers to the fill and the text made above.
  auto& bar = loader.AddComponent<LoadingBar>();
  bar.Fill = &fill;
  bar.Percent = &percent;
  bar.Loading = &loading;
}

}  // namespace game
