#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/OpenPreferences.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/VornController.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/StoreSetup.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornBox.h"
#include "tests/support/TempDir.h"
#include "vornkit/VornBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The game's hub, box templates and catalogue on a floor with physics and a
// SQLite save, as the game scene wires them; nothing else of the store.
struct RestoreWorld {
  TempDir dir;
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::Preferences> prefs;
  engine::SpriteLibrary sprites;
  VornController* controller = nullptr;
  std::vector<game::CatalogueTab> tabs;

  RestoreWorld() {
    engine.log().SetEcho(false);
    engine::PrefsOpenResult r = engine::OpenPreferences(dir.path(), engine.log());
    prefs = r.store;
    engine.Provide<engine::Preferences>(prefs);
    engine.Provide<engine::PhysicsWorld>(std::make_shared<engine::PhysicsWorld>(engine));
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    engine::SceneBatch batch(engine.scene());
    engine.scene().Create("Floor").AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    engine.scene().Find("Floor")->transform().SetPosition({0, -0.5f, 0});
    const game::HudRefs hud;
    const game::ControllerRefs c = game::SetupController(engine, hud, game::StoreRefs{}, nullptr);
    controller = c.controller;
    game::SetupStock(engine, *c.mods);
    auto& computer = engine.scene().Create("Computer").AddComponent<ComputerController>();
    tabs = game::CatalogueBuilder::Build(engine, sprites);
    for (game::CatalogueTab& tab : tabs) {
      auto& category = engine.scene().Create(tab.Title).AddComponent<ComputerButtons>();
      category.Items = tab.Items;
      computer.COMP.emplace_back(&category);
    }
  }

  // n records of small boxes (1 to 12 goods) and every tenth a big box, on a
  // grid 1.5 apart, each at rest on the floor, with an instance id each. The
  // grid is 80 wide, or square when more rows would run off the floor.
  std::string Records(int n) const {
    std::vector<const ShopItem*> goods, furniture;
    for (const game::CatalogueTab& tab : tabs)
      for (const ShopItem& item : tab.Items)
        if (item.IsBigBox)
          furniture.push_back(&item);
        else if (!item.ShouldPlaceInside)
          goods.push_back(&item);
    std::string text;
    const int columns = std::max(80, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    for (int i = 0; i < n; ++i) {
      const bool big = i % 10 == 9;
      const ShopItem& item = big ? *furniture[static_cast<std::size_t>(i) % furniture.size()]
                                 : *goods[static_cast<std::size_t>(i) % goods.size()];
      const engine::Vector3 at{-60 + 1.5f * static_cast<float>(i % columns), big ? 0.45f : 0.17f,
                               -60 + 1.5f * static_cast<float>(i / columns)};
      if (i) text += '\n';
      text += WorldRecord::Compose(big ? "BigBox" : "Interactive Box", item.NameItem, item.ImageIcon.name, 0,
                                   big ? i : 1 + i % 12, VornBackend::Vector3ToString(at), "(0.00, 0.00, 0.00)",
                                   WorldRecord::InstanceId(i + 1));
    }
    return text;
  }
};

bool AllAdded(engine::Engine& e) {
  for (const VornBox* b : e.scene().FindObjectsOfType<VornBox>())
    if (!b->IsAdded) return false;
  return true;
}

// The restore of n saved boxes at the start of the game scene (LoadAllData:
// every box and its goods made from the templates and the catalogue), then
// the frame, 0.2 s later, in which every restored box registers its record
// (AddDataObject and SaveDataObject each, with the frame's physics step and
// its commit to the SQLite file). Target: under 50 ms in all for 1,000, and
// no more than ten times that for 10,000.
// frame_before_ms is the frame before it, which only simulates the boxes.
void BM_RestoreAndRegister(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double restore = 0, registration = 0, quiet = 0;
  for (auto _ : state) {
    RestoreWorld w;
    w.engine.Step(1.0f / 60);  // the controller starts on an empty save
    w.prefs->SetString(VornRef::ContainerGamePlay, w.Records(n));
    w.prefs->Flush();

    const Clock::time_point start = Clock::now();
    w.controller->LoadAllData();
    const double restored = Seconds(start);
    // Untimed: the frames of the boxes' start-up delay.
    double frame = 0, previous = 0;
    while (!AllAdded(w.engine)) {
      const Clock::time_point before = Clock::now();
      w.engine.Step(1.0f / 60);
      previous = frame;
      frame = Seconds(before);
    }
    quiet += previous;
    restore += restored;
    registration += frame;
    state.SetIterationTime(restored + frame);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["restore_ms"] = restore / runs * 1e3;
  state.counters["register_frame_ms"] = registration / runs * 1e3;
  state.counters["frame_before_ms"] = quiet / runs * 1e3;
}
// Every size five times, so that each is measured on a heap its own first
// run has grown: one run on a fresh heap pays the kernel's zeroing of pages.
BENCHMARK(BM_RestoreAndRegister)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Restores n saved boxes and steps until every one has registered its record.
void RestoreUntilRegistered(RestoreWorld& w, int n) {
  w.engine.Step(1.0f / 60);
  w.prefs->SetString(VornRef::ContainerGamePlay, w.Records(n));
  w.controller->LoadAllData();
  do w.engine.Step(1.0f / 60);
  while (!AllAdded(w.engine));
}

// A quiet frame of a store of n saved boxes: restored, registered and left a
// second to settle, every box at rest. Target: linear in the boxes.
// Named apart, so that callgrind can count it alone (--toggle-collect).
[[gnu::noinline]] void QuietFrame(engine::Engine& engine) { engine.Step(1.0f / 60); }

void BM_QuietFrameWithBoxes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RestoreWorld w;
  RestoreUntilRegistered(w, n);
  for (int i = 0; i < 60; ++i) w.engine.Step(1.0f / 60);
  for (auto _ : state) QuietFrame(w.engine);
}
BENCHMARK(BM_QuietFrameWithBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The teardown of the scene holding n restored and registered boxes, as when
// the game quits (every object destroyed, with its physics); destroyed_ms is
// the frame that destroys every box alone and leaves the rest of the scene.
// Target: linear in the boxes.
// Named apart, so that callgrind can count them alone (--toggle-collect).
[[gnu::noinline]] void TearDownScene(engine::Scene& scene) { scene.DestroyAll(); }
[[gnu::noinline]] void DestroyEveryBox(engine::Scene& scene) {
  for (VornBox* box : scene.FindObjectsOfType<VornBox>(true)) scene.Destroy(box->gameObject());
  scene.ProcessDestroys();
}

void BM_TeardownOfBoxes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double boxesAlone = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (const bool all : {false, true}) {
      RestoreWorld w;
      RestoreUntilRegistered(w, n);
      const Clock::time_point start = Clock::now();
      if (all) {
        TearDownScene(w.engine.scene());
        seconds = Seconds(start);
      } else {
        DestroyEveryBox(w.engine.scene());
        boxesAlone += Seconds(start);
      }
    }
    state.SetIterationTime(seconds);
  }
  state.counters["destroyed_ms"] = boxesAlone / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_TeardownOfBoxes)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The registration alone, without boxes or physics: n boxes at rest call
// AddDataObject and SaveDataObject on a save holding their n records.
void BM_RegistrationOfRecords(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RestoreWorld w;
  w.engine.Step(1.0f / 60);
  const std::string text = w.Records(n);
  std::vector<std::string> ids;
  std::vector<engine::Vector3> places;
  for (std::string_view line : WorldRecord::SplitLines(text)) {
    ids.emplace_back(line);
    places.push_back(VornBackend::StringToVector3(w.engine.log(), std::string(WorldRecord::Split(line)->position())));
  }
  engine::GameObject& box = w.engine.scene().Create("Interactive Box");
  w.prefs->SetString(VornRef::ContainerGamePlay, text);
  for (auto _ : state) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const WorldRecord r = *WorldRecord::Split(ids[i]);
      w.controller->AddDataObject(ids[i]);
      box.name = std::string(r.name());
      w.controller->SaveDataObject(box, std::string(r.icon()), std::string(r.title()), r.count(), places[i],
                                   engine::Vector3::zero(), std::string(r.instance()));
    }
  }
}
BENCHMARK(BM_RegistrationOfRecords)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the scene load of a save holding n small boxes of goods to the frame,
// 0.2 s of game time later, in which every box has registered its record;
// first_frame_ms is the end of the first frame (the store built and every box
// restored). Target: 10,000 records within 1 s to the first frame, and no
// more than ten times the time of 1,000.
void BM_GameStartWithBoxes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double first = 0;
  for (auto _ : state) {
    TempDir dir;
    engine::Engine engine{engine::EngineConfig{1, false}};
    std::shared_ptr<engine::Preferences> prefs = engine::OpenPreferences(dir.path(), engine.log()).store;
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    std::string text;
    for (int i = 0; i < n; ++i) {
      const engine::Vector3 at{-8 + 0.6f * static_cast<float>(i % 30), 0.2f + 0.5f * static_cast<float>(i / 900),
                               -4 + 0.6f * static_cast<float>(i / 30 % 30)};
      if (i) text += '\n';
      text +=
          WorldRecord::Compose("Interactive Box", "绿茶", "drink_green_tea", 0, 1 + i % 12,
                               VornBackend::Vector3ToString(at), "(0.00, 0.00, 0.00)", WorldRecord::InstanceId(i + 1));
    }
    prefs->SetString(VornRef::ContainerGamePlay, text);
    prefs->Flush();
    ProvideGameServices(engine, prefs);
    const Clock::time_point start = Clock::now();
    LoadGameScene(engine);
    engine.Step(1.0f / 60);
    first += Seconds(start);
    do engine.Step(1.0f / 60);
    while (!AllAdded(engine));
    state.SetIterationTime(Seconds(start));
  }
  state.counters["first_frame_ms"] = first / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_GameStartWithBoxes)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
