#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/OpenPreferences.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/stock/ShelfRecord.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "game/stock/VornShelf.h"
#include "tests/support/TempDir.h"
#include "vornkit/VornBackend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kUnits = 8;
constexpr int kSlotsPerUnit = 24;  // four rows of six
constexpr int kBoxes = 100;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A save of a store played for a while: eight shelf units in the shop, every
// slot stocked with priced water, and a hundred boxes of goods in the back room.
void WriteStockedSave(engine::Preferences& prefs) {
  prefs.SetString(VornBackend::ModeGameLauncher, "done");
  prefs.SetFloat(VornRef::CashValue, 700);
  std::string records;
  for (int u = 0; u < kUnits; ++u) {
    const std::string id = WorldRecord::InstanceId(u + 1);
    const engine::Vector3 at{-6.0f + 4.0f * static_cast<float>(u % 4), 0, 6.0f + 4.0f * static_cast<float>(u / 4)};
    const std::string unit = WorldRecord::Compose("shelf_unit", "货架", "shelf_unit", 1, u,
                                                  VornBackend::Vector3ToString(at), "(0.00, 180.00, 0.00)", id);
    records += unit + "\n";
    const std::string prefix = ShelfRecord::UnitPrefix(unit);
    for (int s = 0; s < kSlotsPerUnit; ++s) {
      const std::string slot = "Slot" + std::to_string(s);
      prefs.SetString(ShelfRecord::Key(prefix, slot, "shelf_unit"),
                      ShelfRecord{slot, "drink_water", "矿泉水", true, "1.5"}.Compose());
    }
  }
  for (int b = 0; b < kBoxes; ++b) {
    const engine::Vector3 at{-7.0f + 1.4f * static_cast<float>(b % 10), 0.17f,
                             18.6f + 0.6f * static_cast<float>(b / 10)};
    records += WorldRecord::Compose("Interactive Box", "矿泉水", "drink_water", 0, 1 + b % 12,
                                    VornBackend::Vector3ToString(at), "(0.00, 0.00, 0.00)",
                                    WorldRecord::InstanceId(kUnits + b + 1)) +
               "\n";
  }
  prefs.SetString(VornRef::ContainerGamePlay, records);
  prefs.Flush();
}

// The game on a SQLite save.
struct StockedStore {
  TempDir dir;
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::Preferences> prefs;

  StockedStore() {
    prefs = engine::OpenPreferences(dir.path(), engine.log()).store;
    WriteStockedSave(*prefs);
    ProvideGameServices(engine, prefs);
  }
  void Load() { LoadGameScene(engine); }
  // Every unit and box has registered its record, the units their goods.
  bool Interactive() {
    for (const VornReference* r : engine.scene().FindObjectsOfType<VornReference>())
      if (!r->IsAdded) return false;
    for (const VornBox* b : engine.scene().FindObjectsOfType<VornBox>())
      if (!b->IsAdded) return false;
    return true;
  }
  int Goods() {
    int n = 0;
    for (const VornShelf* s : engine.scene().FindObjectsOfType<VornShelf>()) n += s->TotalItems;
    return n;
  }
};

// From the scene load of the stocked save to its first interactive frame:
// the store built, the units and boxes restored, and every one of them
// registered with its goods back on the shelves.
void BM_StockedRestoreToInteractive(benchmark::State& state) {
  int goods = 0;
  for (auto _ : state) {
    StockedStore store;
    const Clock::time_point start = Clock::now();
    store.Load();
    do store.engine.Step(kFrame);
    while (!store.Interactive());
    state.SetIterationTime(Seconds(start));
    goods = store.Goods();
  }
  state.counters["goods_on_shelves"] = goods;
}
BENCHMARK(BM_StockedRestoreToInteractive)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of the stocked store at rest (game logic and physics; the null
// renderer draws nothing). Target: under 1 ms.
void BM_StockedStoreFrameAtRest(benchmark::State& state) {
  StockedStore store;
  store.Load();
  for (int i = 0; i < 300; ++i) store.engine.Step(kFrame);  // restored, fallen and settled
  std::vector<double> frames;
  for (auto _ : state) {
    const Clock::time_point before = Clock::now();
    store.engine.Step(kFrame);
    const double t = Seconds(before);
    frames.push_back(t);
    state.SetIterationTime(t);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
  state.counters["goods_on_shelves"] = store.Goods();
}
BENCHMARK(BM_StockedStoreFrameAtRest)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
