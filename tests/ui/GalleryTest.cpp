/*
 * Builds the widget gallery without opening a window, steps three frames, then checks the balance
 * text, the number of quads drawn, the presence of the named widgets and the log.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/WidgetGallery.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;

TEST(WidgetGalleryTest, BuildsEveryWidgetAndDrawsTheChineseBalance) {
  Engine engine{EngineConfig{7, false}};
  engine.screen() = {1280, 720};
  auto input = std::make_shared<Input>();
  auto list = std::make_shared<DrawList2D>();
  engine.Provide<Input>(input);
  engine.Provide<UiSystem>(std::make_shared<UiSystem>(engine));
  engine.Provide<DrawList2D>(list);
  BuildWidgetGallery(engine);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
  const Text* balance = nullptr;
  for (Text* t : engine.scene().FindObjectsOfType<Text>())
    if (t->text == "店铺余额: $700.00") balance = t;
  ASSERT_NE(balance, nullptr);
  EXPECT_GT(list->quads.size(), 100u);
  for (const char* name : {"Button", "InputField", "Slider", "Toggle", "ScrollView", "Joystick", "LookPad", "LevelBar"})
    EXPECT_NE(engine.scene().Find(name), nullptr) << name;
  // A handler that throws is logged while the others keep running, so such a failure would show up
  // only here, as an Error line.
  for (const auto& line : engine.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
