#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetGallery.h"

using namespace engine;

namespace {

struct Gallery {
  Engine engine{EngineConfig{1, false}};
  std::shared_ptr<DrawList2D> list = std::make_shared<DrawList2D>();
  std::shared_ptr<ui::UiSystem> ui = std::make_shared<ui::UiSystem>(engine);
  Gallery() {
    engine.screen() = {1920, 1080};
    engine.Provide<Input>(std::make_shared<Input>());
    engine.Provide<ui::UiSystem>(ui);
    engine.Provide<DrawList2D>(list);
    ui::BuildWidgetGallery(engine);
    engine.Step(1.0f / 60);
  }
};

}  // namespace

// One frame of the UI's own work on a full screen of widgets: two layout
// passes and the draw list. Target: well under a millisecond.
static void BM_GalleryLayoutAndPaint(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) {
    g.ui->BeginFrame(g.engine);
    g.ui->Render(g.engine);
    benchmark::DoNotOptimize(g.list->quads.data());
  }
  state.counters["quads"] = static_cast<double>(g.list->quads.size());
}
BENCHMARK(BM_GalleryLayoutAndPaint);
