#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/HeadlessGame.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BooleanManager.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/customers/NPC.h"
#include "game/customers/VornNPC.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/AdvertService.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornShelf.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

// The game scene on a save kept in memory.
struct StoreWorld {
  engine::Engine engine{engine::EngineConfig{20240611, false}};
  std::shared_ptr<engine::Preferences> prefs = std::make_shared<engine::MemoryPreferences>();

  StoreWorld() {
    ProvideGameServices(engine, prefs);
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    LoadGameScene(engine);
    Step(3);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  engine::Scene& scene() { return engine.scene(); }

  const ShopItem& Entry(bool bigBox, const std::string& icon = {}) {
    for (const auto& category : scene().FindObjectOfType<ComputerController>(true)->COMP)
      for (const ShopItem& item : category->Items)
        if (item.IsBigBox == bigBox && !item.ShouldPlaceInside && (icon.empty() || item.ImageIcon.name == icon))
          return item;
    return scene().FindObjectOfType<ComputerController>(true)->COMP.front()->Items.front();
  }

  // boxes small boxes in the back room and units shelf units on the shop
  // floor, restored from the save as a returning player's would be.
  void Furnish(int boxes, int units) {
    const ShopItem& good = Entry(false);
    const ShopItem& shelf = Entry(true, "shelf_unit");
    std::string text;
    auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    for (int i = 0; i < boxes; ++i) {
      const engine::Vector3 at{-8.5f + 1.1f * static_cast<float>(i % 10), 0.17f,
                               19.0f + 0.55f * static_cast<float>(i / 10)};
      add(WorldRecord::Compose("Interactive Box", good.NameItem, good.ImageIcon.name, 0, 6,
                               VornBackend::Vector3ToString(at), "(0.00, 0.00, 0.00)", WorldRecord::InstanceId(i + 1)));
    }
    for (int i = 0; i < units; ++i) {
      const engine::Vector3 at{-8.0f + 3.0f * static_cast<float>(i % 4), 0, 10.0f + 4.0f * static_cast<float>(i / 4)};
      add(WorldRecord::Compose(shelf.OBJ->name, shelf.NameItem, shelf.ImageIcon.name, 1, 0,
                               VornBackend::Vector3ToString(at), "(0.00, 0.00, 0.00)"));
    }
    prefs->SetString(VornRef::ContainerGamePlay, text);
    scene().FindObjectOfType<VornController>(true)->LoadAllData();
    Step(60);
    for (VornShelf* unit : scene().FindObjectsOfType<VornShelf>()) Stock(*unit, good);
    Step(2);
  }
  // Every slot of the unit holds a good, free of charge (a price of 0 is never refused).
  void Stock(VornShelf& unit, const ShopItem& good) {
    for (const engine::Ref<TriggerShelf>& row : unit.Shelfs) {
      row->TypeShelf = good.NameItem;
      row->IconNameItem = good.ImageIcon.name;
      row->SetPrices("0");
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) {
        if (slot->childCount() > 0) continue;
        engine::GameObject& item = scene().Instantiate(*good.OBJ, slot.get());
        item.transform().SetLocalPosition(engine::Vector3::zero());
        auto& info = item.AddComponent<ItemInfo>();
        info.ItemName = good.NameItem;
      }
      row->UpdateShelfData();
    }
  }
  // Keeps the number of customers at n: the spawner makes up for leavers at once.
  void HoldCustomers(int n) {
    VornNPC* spawner = scene().FindObjectOfType<VornNPC>();
    spawner->LimitCharacter = spawner->RandomTotalBuyers = n;
  }
};

// The timed frame on its own, so that callgrind can count just these frames:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*'
[[gnu::noinline]] void MeasuredFrame(engine::Engine& engine) { engine.Step(kFrame); }

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One frame of the open store as a headless run has it (logic, physics,
// navigation, animation, UI and the null renderer) with n customers walking, browsing, picking and queuing, 100
// small boxes in the back room and 8 stocked shelf units on the shop floor.
// Targets: a median under 1 ms with 20 customers, under 4 ms with 200.
void BM_StoreFrameWithCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  StoreWorld w;
  w.Furnish(100, 8);
  w.scene().FindObjectOfType<BooleanManager>(true)->IsClosed = false;
  // Untimed: the crowd comes in (one per frame) and spreads over the store.
  w.HoldCustomers(n);
  for (int i = 0; i < 30 * 60; ++i) {
    w.HoldCustomers(n);
    w.Step(1);
  }
  std::vector<double> frames;
  for (auto _ : state) {
    w.HoldCustomers(n);
    const Clock::time_point start = Clock::now();
    MeasuredFrame(w.engine);
    const Clock::duration took = Clock::now() - start;
    frames.push_back(Milliseconds(took));
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
  // What the frames held at the end, to read the figures by.
  int shopping = 0;
  for (const NPC* c : w.scene().FindObjectsOfType<NPC>()) shopping += c->SelectedShelf && !c->LastStep ? 1 : 0;
  state.counters["customers"] = static_cast<double>(w.scene().FindObjectsOfType<NPC>().size());
  state.counters["at_units"] = shopping;
  state.counters["boxes"] = static_cast<double>(w.scene().FindObjectsOfType<VornBox>().size());
  state.counters["units"] = static_cast<double>(w.scene().FindObjectsOfType<VornShelf>().size());
}
BENCHMARK(BM_StoreFrameWithCustomers)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
