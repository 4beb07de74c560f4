// Draws the store for real (Mesa's software renderer on a private Xvfb
// display) from the places a player stands, and checks that each view is lit
// and shows something. Set VM_STORE_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/RunWindowed.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/StoreLayout.h"
#include "game/player/VornCharacter.h"
#include "tests/scenes/SceneFixture.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbSuite.h"

namespace scenes_test {
namespace {

using engine::Vector3;
using game::StoreLayout;

// One place to picture. The name becomes the picture's file name, so it has to be unique among the
// views; place runs once, between frames, to move the player there.
struct View {
  std::string name;
  std::function<void(GameRun&)> place;
};

// Puts the player's feet at a point and turns the camera (pitch, yaw).
void Stand(GameRun& run, Vector3 feet, float pitch, float yaw) {
  // A player still at the till is taken off it first, through the same button a player would
  // press, before being moved.
  if (run.refs.hud.LeaveCash && run.refs.hud.LeaveCash->gameObject().activeSelf()) run.refs.hud.LeaveCash->Press();
  run.refs.player->transform().SetPosition(feet);
  run.refs.camera->transform().SetLocalEulerAngles({pitch, yaw, 0});
}

struct Brightness {
  double mean = 0, spread = 0;
};

// Weighs red, green and blue into one grey level from 0 to 255, then takes the standard deviation
// as the root of the mean square less the squared mean. A picture of one flat colour has spread 0;
// one half black and half white has mean 127.5 and spread 127.5.
Brightness Measure(const engine::Image& img) {
  double sum = 0, sq = 0;
  const int n = img.width * img.height;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.pixel(x, y);
      const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += l;
      sq += l * l;
    }
  const double mean = sum / n;
  // Rounding can push the variance of a flat picture slightly below zero, and the root of that
  // would be NaN.
  return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

class StoreRenderedTest : public test_support::XvfbSuite<> {};

TEST_F(StoreRenderedTest, EveryPlaceAPlayerStandsIsLitAndShowsTheStore) {
  const char* keep = std::getenv("VM_STORE_SHOT_DIR");
  // The process id keeps test runs going on at the same time out of each other's temporary folder.
  const std::filesystem::path dir =
      keep ? std::filesystem::path(keep)
           : std::filesystem::path(::testing::TempDir()) / ("vm-store-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);

  auto prefs = std::make_shared<RecordingPreferences>();
  // Not a first launch: no tutorial over the view.
  prefs->SetString("VornLauncher", "done");
  prefs->SetString("storeName", "超市");
  prefs->SetFloat("CashValue", 700);
  prefs->SetFloat("LevelStore", 1);
  prefs->SetFloat("_Colorr", 1);
  GameRun run(prefs, /*rendered=*/true);
  run.LoadGame();
  const bool withHud = std::getenv("VM_STORE_HUD") != nullptr;
  if (!withHud) run.refs.hud.canvas->gameObject().SetActive(false);

  // Views are taken in this order. The counter stays last because the check on IsLocked after the
  // run relies on the player still being there.
  const std::vector<View> views = {
      {"start", [](GameRun&) {}},
      {"shop-from-back",
       [](GameRun& r) {
         Stand(r, {1, 0.05f, 16.5f}, 6, 200);
       }},
      {"computer", [](GameRun& r) { Stand(r, StoreLayout::kComputerUser + Vector3(0.6f, 0.05f, 0), 18, -90); }},
      {"street",
       [](GameRun& r) {
         Stand(r, {-4, 0.05f, -9}, -6, 15);
       }},
      {"back-room",
       [](GameRun& r) {
         Stand(r, {8, 0.05f, 19.0f}, 10, -70);
       }},
      {"yard",
       [](GameRun& r) {
         Stand(r, {-6.8f, 0.05f, 25.8f}, 18, 30);
       }},
      {"expansion-wall",
       [](GameRun& r) {
         Stand(r, {2, 0.05f, 9}, 0, 70);
       }},
      // Walked into the cashier zone: the counter turns the camera itself.
      {"counter", [](GameRun& r) { Stand(r, r.refs.store.standingPoint->position() + Vector3(0, 0.05f, 0), 0, 0); }},
  };
  constexpr int kSettle = 4;  // frames between placing and the picture
  std::size_t next = 0;
  int frame = 0;
  std::vector<std::string> shots;
  engine::WindowOptions o = test_support::HiddenWindow(1280, 720);
  o.dataDir = dir.string();
  // Every fourth call pictures the place on screen and moves on to the next. With 8 views, call 0
  // only places the first, call 4 pictures it and places the second, and call 32 pictures the last
  // and ends the run.
  o.beforeFrame = [&](engine::Engine& e) {
    if (frame % kSettle == 0) {
      if (next > 0) {
        shots.push_back((dir / (views[next - 1].name + ".png")).string());
        engine::TakeScreenshot(e, shots.back());
      }
      // Checked after the picture is taken, or the last view would be lost.
      if (next == views.size()) return false;
      views[next++].place(run);
    }
    ++frame;
    return true;
  };
  ASSERT_EQ(engine::RunWindowed(run.engine, o), engine::kExitOk);
  // A run that ended early leaves fewer pictures; the loop below pairs pictures and views by
  // index.
  ASSERT_EQ(shots.size(), views.size());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    engine::Image img;
    ASSERT_TRUE(test_support::LoadShot(shots[i], img));
    const Brightness b = Measure(img);
    EXPECT_GT(b.mean, 70) << views[i].name << " is dark";
    EXPECT_LT(b.mean, 235) << views[i].name << " is washed out";
    EXPECT_GT(b.spread, 12) << views[i].name << " shows nothing";
  }
  EXPECT_TRUE(run.engine.scene().FindObjectOfType<BooleanManager>()->IsLocked) << "the counter view is the cashier's";
  // Pictures in a folder chosen by the caller stay. The temporary folder goes even when a
  // brightness check failed, but a failed ASSERT above returns first and leaves it behind.
  if (!keep) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scenes_test
