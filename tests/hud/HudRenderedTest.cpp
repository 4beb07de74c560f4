// Draws the HUD for real (Mesa's software renderer on a private Xvfb display)
// and checks a few of its pixels. Set VM_HUD_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/InstallRendering.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/HudBuilder.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbSuite.h"

using namespace engine;
using test_support::PixelAtWindowPoint;
using test_support::Rgb;
using test_support::ToString;

namespace {

// The component's object must carry a RectTransform, because the lookup result is used without a
// null check.
Vector2 CentreOf(const Component& c) { return c.gameObject().GetComponent<ui::RectTransform>()->screenRect().center(); }

class HudRenderedTest : public test_support::XvfbSuite<::testing::TestWithParam<std::pair<int, int>>> {};

}  // namespace

TEST_P(HudRenderedTest, HudDrawsOverTheSkyWithHiddenContextButtons) {
  // The binding copies the parameter pair, so the override below can write into width and height.
  // A value such as "800" sets only the width and leaves the height as it was.
  auto [width, height] = GetParam();
  // Another window size for looking at by eye, e.g. VM_HUD_SIZE=800x1280.
  if (const char* size = std::getenv("VM_HUD_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
  // This one variable decides both where the picture goes and whether it is still there after the
  // test.
  const char* keep = std::getenv("VM_HUD_SHOT_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : std::filesystem::path(::testing::TempDir());
  std::filesystem::create_directories(dir);
  // The process id keeps test processes running at the same time from overwriting each other's
  // picture, as in hud-1280x720-4242.png for process 4242.
  const std::string shot =
      (dir / ("hud-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(getpid()) + ".png"))
          .string();

  Engine engine{EngineConfig{3, false}};
  engine.Provide<ui::UiSystem>(std::make_shared<ui::UiSystem>(engine));
  InstallRendering(engine, false);
  game::HudRefs hud;
  {
    Scene& s = engine.scene();
    // The batch ends with this block, before anything below looks up or activates objects in the
    // scene.
    SceneBatch batch(s);
    GameObject& cam = s.Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 1.6f, 0});
    cam.AddComponent<Camera>();
    GameObject& ground = s.Create("Ground");
    ground.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({60, 0.1f, 60})),
                                      std::make_shared<Material>(Color(0.55f, 0.5f, 0.42f)));
    GameObject& sun = s.Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    hud = game::BuildHud(engine);
  }
  // For looking at by eye: VM_HUD_SHOW=context,PanelSettings,notify shows the
  // context buttons, any object by name, and a pop-up.
  const char* show = std::getenv("VM_HUD_SHOW");
  // Each round cuts off the text before the first comma. "context,notify" gives "context" and
  // leaves "notify"; the next round finds no comma, takes all of it and empties rest, which ends
  // the loop.
  for (std::string rest = show ? show : ""; !rest.empty();) {
    const std::string item = rest.substr(0, rest.find(','));
    rest = rest.find(',') == std::string::npos ? "" : rest.substr(rest.find(',') + 1);
    if (item == "context") {
      for (auto* b : {hud.BtnInteract, hud.PickUp, hud.DataPrompt, hud.DropBtn, hud.UnpackItem, hud.RotateLeft,
                      hud.RotateRight, hud.PlaceBtn, hud.MoveBtn, hud.FillShelfBtn, hud.ChangePriceBtn, hud.LeaveCash})
        b->gameObject().SetActive(true);
    } else if (item == "notify") {
      for (const char* text : {"订购的商品", "香蕉 抵达", "您输入的价格与客户选择的产品不相同！"}) {
        // The copy starts inactive like its template, so its text is found with the inactive ones
        // included and set before the pop-up is shown.
        GameObject& pop = engine.scene().Instantiate(*hud.NotificationPref, &hud.Notifications->transform());
        pop.GetComponentInChildren<ui::Text>(true)->text = text;
        pop.SetActive(true);
      }
    } else if (GameObject* o = engine.scene().FindIncludingInactive(item)) {
      o->SetActive(true);
    }
  }
  WindowOptions o = test_support::HiddenWindow(width, height, 3);
  o.screenshotPath = shot;
  o.dataDir = dir.string();
  // The picture can be read only after the run has ended well, so any other exit code stops the
  // test here.
  ASSERT_EQ(RunWindowed(engine, o), kExitOk);
  Image img;
  ASSERT_TRUE(test_support::LoadShot(shot, img));
  ASSERT_EQ(img.width, width);
  ASSERT_EQ(img.height, height);
  // An assertion that fails above returns first, so the picture of a failed run stays on disk.
  if (!keep) std::filesystem::remove(shot);
  // Widgets forced visible may cover the points sampled below, so the colour checks are skipped.
  if (show) return;

  // The cash coin is green, the fixed tiles dark glass over the sky, and where
  // the hidden interact button would be the world shows through.
  const Rect coinRect = engine.scene().Find("CashIcon")->GetComponent<ui::RectTransform>()->screenRect();
  const Rgb coin = PixelAtWindowPoint(img, coinRect.center() - Vector2(coinRect.width * 0.36f, 0));  // beside the "$"
  // Green must lead both other channels by more than 40: (60, 160, 70) passes, while (120, 150,
  // 90) fails on red.
  EXPECT_TRUE(coin.g > coin.r + 40 && coin.g > coin.b + 40) << "coin " << ToString(coin);
  const Rect tileRect = hud.SettingBtn->gameObject().GetComponent<ui::RectTransform>()->screenRect();
  // Samples 6% in from the left edge at mid height, which is 6 pixels into a tile 100 wide, to
  // stay clear of what is drawn in the middle.
  const Rgb tile = PixelAtWindowPoint(img, {tileRect.x + tileRect.width * 0.06f, tileRect.center().y});
  // The limit is on the sum, 330, so one channel may exceed 110 if the others are darker.
  EXPECT_LT(tile.r + tile.g + tile.b, 3 * 110) << "settings tile " << ToString(tile);
  const Rgb behindInteract = PixelAtWindowPoint(img, CentreOf(*hud.BtnInteract));
  // The same row, left of the buttons and right of the joystick: bare ground.
  const Rgb blank = PixelAtWindowPoint(img, {static_cast<float>(width) * 0.42f, CentreOf(*hud.BtnInteract).y});
  // The tolerance leaves room for the ground's shade to vary between the two points.
  EXPECT_NEAR(behindInteract.r, blank.r, 60) << ToString(behindInteract) << " vs " << ToString(blank);
  EXPECT_NEAR(behindInteract.b, blank.b, 60) << ToString(behindInteract) << " vs " << ToString(blank);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudRenderedTest, ::testing::Values(std::pair{1280, 720}, std::pair{600, 960}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                           // GoogleTest accepts only letters, digits and underscores here, so the
                           // sizes are joined with an "x", as in 1280x720.
                           return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });
