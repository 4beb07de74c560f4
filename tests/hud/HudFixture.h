#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/HudBuilder.h"

namespace game::test {

// A headless engine with input, the UI, a draw list and the sprite library,
// holding the HUD and nothing else.
class HudFixture : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineConfig{11, false}};
  std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
  std::shared_ptr<engine::ui::UiSystem> ui;
  std::shared_ptr<engine::SpriteLibrary> sprites = std::make_shared<engine::SpriteLibrary>();
  HudRefs hud;

  void SetUp() override {
    ui = std::make_shared<engine::ui::UiSystem>(engine);
    engine.Provide<engine::Input>(input);
    engine.Provide<engine::ui::UiSystem>(ui);
    engine.Provide<engine::DrawList2D>(std::make_shared<engine::DrawList2D>());
    engine.services().Provide<engine::SpriteLibrary>(sprites);
    hud = BuildHud(engine);
    Step();
  }
  void Resize(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  // One frame with the key held down from its start.
  void Tap(engine::Key k) {
    input->SetKey(k, true);
    Step();
    input->SetKey(k, false);
    Step();
  }
};

}  // namespace game::test
