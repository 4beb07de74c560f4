/*
 * Loads the loading screen, the menu and the game by scene index in a headless run and checks what
 * a player would meet in each. A test loads a scene with LoadNow, steps frames so the scene can
 * start, then finds objects by name and presses their buttons or reads their state. The
 * preferences object is shared with the run, so a test can save values before a load and read back
 * what the scene wrote.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AdManager.h"
#include "game/scenes/LoadingBar.h"
#include "tests/scenes/SceneFixture.h"

namespace scenes_test {
namespace {

struct SceneFlowTest : ::testing::Test {
  std::shared_ptr<RecordingPreferences> prefs = std::make_shared<RecordingPreferences>();
  // Declared after prefs because it is built from it, and members are initialised in the order of
  // their declaration.
  GameRun run{prefs};
  engine::SceneManager& scenes() { return run.engine.scenes(); }
  engine::ui::Button& ButtonNamed(const char* name) {
    engine::GameObject* o = run.engine.scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<engine::ui::Button>();
  }
};

TEST_F(SceneFlowTest, LoadingFillsItsBarThenShowsTheMenuKeepingTheBridge) {
  scenes().LoadNow(run.engine, 0);
  run.Step();
  auto* bar = run.engine.scene().FindObjectOfType<LoadingBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(AdManager::Instance(run.engine), nullptr);
  // 90 frames bring the bar to about half, so a full bar takes about three seconds. The 96 frames
  // further down pass that point, and the menu must be active by then.
  run.Seconds(1.5f);
  EXPECT_NEAR(bar->Fill->fillAmount, 0.5f, 0.05f);
  EXPECT_EQ(scenes().activeSceneIndex(), 0);
  run.Seconds(1.6f);
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
  EXPECT_NE(run.engine.scene().Find("StartButton"), nullptr);
  ASSERT_NE(AdManager::Instance(run.engine), nullptr) << "the bridge survives the load";
  EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

// The menu's card stands aside on a wide window, leaving the store's entrance
// in view, and in the middle of a tall one; it follows a turn of the screen.
TEST_F(SceneFlowTest, TheMenuCardStandsAsideWhenWideAndInTheMiddleWhenTall) {
  scenes().LoadNow(run.engine, 1);
  // Finds the card again and steps two frames before reading it, so the position belongs to the
  // window size just set.
  const auto centreX = [&] {
    run.Step(2);
    return run.engine.scene().Find("MenuCard")->GetComponent<engine::ui::RectTransform>()->screenRect().center().x;
  };
  const struct {
    int width, height;
    // The wide size comes back at the end to show that the card returns to the side. At 1280 its
    // centre must lie left of 512; at 800 it must be within a pixel of 400.
    bool middle;
  } sizes[] = {{1280, 720, false}, {800, 1280, true}, {1280, 720, false}};
  for (const auto& s : sizes) {
    run.engine.screen().width = s.width;
    run.engine.screen().height = s.height;
    const float x = centreX();
    if (s.middle)
      EXPECT_NEAR(x, s.width / 2.0f, 1.0f) << s.width << "x" << s.height;
    else
      EXPECT_LT(x, s.width * 0.4f) << s.width << "x" << s.height;
  }
}

TEST_F(SceneFlowTest, TheMenuStartsTheGameAndQuits) {
  scenes().LoadNow(run.engine, 1);
  run.Step(2);
  engine::ui::Button& start = ButtonNamed("StartButton");
  EXPECT_EQ(start.onClick.GetPersistentEventCount(), 1) << "StartGame is bound in the scene";
  // The settings panel opens from its button and holds the four sliders.
  engine::GameObject* settings = run.engine.scene().FindIncludingInactive("PanelSettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_TRUE(ButtonNamed("SettingsButton").Press());
  EXPECT_TRUE(settings->activeSelf());
  run.Step();
  EXPECT_FLOAT_EQ(prefs->GetFloat("LookXValue"), 0.5f) << "the sliders load their defaults once shown";

  EXPECT_FALSE(run.engine.quitRequested());
  EXPECT_TRUE(ButtonNamed("QuitButton").Press());
  EXPECT_TRUE(run.engine.quitRequested());

  // Pressed last, because it replaces the menu scene whose buttons the checks above use.
  EXPECT_TRUE(start.Press());
  run.Step();
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  EXPECT_NE(run.engine.scene().Find("GameController"), nullptr);
  EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

TEST_F(SceneFlowTest, TheMenuBackdropShowsTheSavedStoreColour) {
  // The three channels differ, so a swapped one would show in the comparison; the alpha is not
  // saved here and is expected to be 1.
  prefs->SetFloat("_Colorr", 0);
  prefs->SetFloat("_Colorg", 0.5f);
  prefs->SetFloat("_Colorb", 1);
  scenes().LoadNow(run.engine, 1);
  run.Step();
  auto* band = run.engine.scene().Find("FacadeBand")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->sharedMaterial()->color, engine::Color(0, 0.5f, 1, 1));
}

}  // namespace
}  // namespace scenes_test
