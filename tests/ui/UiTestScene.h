/*
 * Test fixture that wires an engine, its input, UI and draw list together and drives them frame by
 * frame. Tests queue pointer events, call Step to have them handled, and then read the widgets or
 * the draw list.
 */
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::test {

// A headless engine with input, the UI and a draw list, and one canvas.
struct UiTestScene {
  // Declared first and so destroyed last, because the UiSystem is built on a reference to it.
  Engine engine{EngineConfig{7, false}};
  std::shared_ptr<Input> input = std::make_shared<Input>();
  std::shared_ptr<DrawList2D> drawList = std::make_shared<DrawList2D>();
  std::shared_ptr<UiSystem> ui;
  Canvas* canvas = nullptr;

  explicit UiTestScene(int width = 1920, int height = 1080, UiSystem::Options options = {}) {
    // The size is set before the UiSystem and the canvas are created.
    engine.screen().width = width;
    engine.screen().height = height;
    ui = std::make_shared<UiSystem>(engine, options);
    engine.Provide<Input>(input);
    engine.Provide<UiSystem>(ui);
    engine.Provide<DrawList2D>(drawList);
    canvas = &UiFactory::CreateCanvas(engine.scene(), "Canvas");
  }
  Scene& scene() { return engine.scene(); }
  Transform* root() { return &canvas->transform(); }
  void Resize(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  // Queues the event without running a frame, so several events can share one.
  void Pointer(PointerEvent::Type type, Vector2 at, int id = 0) { input->AddPointerEvent({type, id, at}); }
  // Down and up at one point, in one frame.
  void Click(Vector2 at, int id = 0) {
    Pointer(PointerEvent::Type::Down, at, id);
    Pointer(PointerEvent::Type::Up, at, id);
    Step();
  }
  // The component's object must have a RectTransform; the result is not checked for null.
  static Vector2 Centre(const Component& c) {
    return c.gameObject().GetComponent<RectTransform>()->screenRect().center();
  }
};

}  // namespace engine::ui::test
