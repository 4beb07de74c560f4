#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Button.h"

namespace {

TEST(ScriptDriver, MistakesNameTheirLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"# comment\n\nwait soon\n", "s.txt:3: 'soon' is not a number of seconds"},
      {"frames -2\n", "s.txt:1: '-2' is not a number of frames"},
      {"key Q sideways\n", "s.txt:1: a key goes down, up or tap, not 'sideways'"},
      {"key NoSuchKey down\n", "s.txt:1: unknown key 'NoSuchKey'"},
      {"press\n", "s.txt:1: 'press' takes 1 argument(s)"},
      {"axis Horizontal left\n", "s.txt:1: 'left' is not a number"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    std::string error;
    EXPECT_FALSE(driver.Parse(c.script, "s.txt", error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptDriver, TypeKeepsTheWholeLine) {
  ScriptDriver driver;
  std::string error;
  ASSERT_TRUE(driver.Parse("type Corner Shop 2\n", "s.txt", error));
  ASSERT_EQ(driver.commands().size(), 1u);
  EXPECT_EQ(driver.commands()[0].args[0], "Corner Shop 2");
}

// A scene of one button that writes a preference when clicked.
struct ScriptRun : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  engine::ui::Button* button = nullptr;

  void SetUp() override {
    engine.Provide<engine::Preferences>(prefs);
    engine.Provide<engine::Input>(std::make_shared<engine::Input>());
    auto& o = engine.scene().Create("SaveButton");
    button = &o.AddComponent<engine::ui::Button>();
    button->onClick.AddListener([this] { prefs->SetString("clicked", "yes"); });
  }
  // Runs the script like the launcher does; returns the number of frames.
  int Run(const std::string& text, ScriptDriver& driver) {
    std::string error;
    EXPECT_TRUE(driver.Parse(text, "s.txt", error)) << error;
    int frames = 0;
    while (driver.BeforeFrame(engine) && frames < 1000) {
      engine.Step(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }
};

TEST_F(ScriptRun, PressesWaitsAndChecks) {
  ScriptDriver driver;
  const int frames = Run("press SaveButton\nwait 0.5\nexpect-pref clicked yes\naxis Vertical 1\nframes 3\n", driver);
  EXPECT_FALSE(driver.failed()) << driver.error();
  EXPECT_EQ(frames, 30 + 3);
  EXPECT_FLOAT_EQ(engine.services().Get<engine::Input>().GetAxis("Vertical"), 1.0f);
}

TEST_F(ScriptRun, FailuresStopTheRunAndNameTheLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 0.1\nexpect-pref clicked yes\n", "s.txt:2: the key clicked is missing (expected yes)"},
      {"press NoButton\n", "s.txt:1: no visible button named NoButton"},
      {"look-at SaveButton\n", "s.txt:1: the scene has no camera"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    Run(c.script, driver);
    EXPECT_TRUE(driver.failed()) << c.script;
    EXPECT_EQ(driver.error(), c.error);
  }
}

TEST_F(ScriptRun, HiddenButtonCannotBePressed) {
  button->gameObject().SetActive(false);
  ScriptDriver driver;
  Run("press SaveButton\n", driver);
  EXPECT_TRUE(driver.failed());
  EXPECT_FALSE(prefs->HasKey("clicked"));
}

}  // namespace
