#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"

namespace {

// A behaviour with a reference into its own hierarchy, so the copy has to remap it.
class Part : public engine::Behaviour {
 public:
  engine::GameObject* root = nullptr;
  float price = 1.5f;
  std::string title = "Milk";
  void Fields(engine::FieldVisitor& f) override {
    f.Field("root", root);
    f.Field("price", price);
    f.Field("title", title);
  }
};

// A 50-object template (a shelf unit: a root, 7 rows of 7 goods) copied once per iteration.
void BM_Instantiate50(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{1, false}};
  engine::Scene& scene = engine.scene();
  engine::GameObject& tpl = scene.CreateTemplate("Shelf");
  tpl.AddComponent<Part>().root = &tpl;
  for (int row = 0; row < 7; ++row) {
    engine::GameObject& r = scene.Create("Row" + std::to_string(row), &tpl.transform());
    r.AddComponent<Part>().root = &tpl;
    for (int i = 0; i < 6; ++i)
      scene.Create("Slot" + std::to_string(i), &r.transform()).AddComponent<Part>().root = &tpl;
  }
  scene.Create("Label", &tpl.transform());
  int n = 0;
  for (auto _ : state) {
    engine::GameObject& copy = scene.Instantiate(tpl);
    benchmark::DoNotOptimize(&copy);
    scene.Destroy(copy);
    if (++n % 64 == 0) scene.ProcessDestroys();  // keep the scene small, as frames would
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Instantiate50);

}  // namespace
