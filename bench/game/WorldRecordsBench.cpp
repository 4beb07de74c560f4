/*
 * Times VornController's calls against a text of box records kept under one preferences key. The
 * first four benchmarks build a Store, which seeds in-memory preferences with 10, 100 or 1,000
 * records, and then call the controller in the timed loop. The last one seeds preferences opened
 * in a temporary directory and flushes them after each simulated frame. Every seed text is made of
 * Record lines, so a change to that format reaches all the benchmarks here.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/OpenPreferences.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/stock/VornBox.h"
#include "vornkit/VornBackend.h"

namespace {

// Record(3, pos) gives "Interactive Box/Goods3/icon3/0/12/", then the position, then the fixed
// rotation. BM_UpdateDataObject searches for the "/0/12/" piece, so the two must change together.
std::string Record(int i, engine::Vector3 pos) {
  return "Interactive Box/Goods" + std::to_string(i) + "/icon" + std::to_string(i) + "/0/12/" +
         VornBackend::Vector3ToString(pos) + "/(0.00, 90.00, 0.00)";
}

struct Store {
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  VornController* controller = nullptr;
  engine::GameObject* box = nullptr;
  std::string initial;
  explicit Store(int records) {
    // The preferences are registered before the controller is added, so they are already there for
    // any lookup it makes.
    engine.Provide<engine::Preferences>(prefs);
    controller = &engine.scene().Create("Controller").AddComponent<VornController>();
    box = &engine.scene().Create("Interactive Box");
    // Record i stands at (i, 0, 1). The newline goes before every record but the first, so the
    // text has no empty last line.
    for (int i = 0; i < records; ++i) initial += (i ? "\n" : "") + Record(i, {static_cast<float>(i), 0, 1});
    prefs->SetString(VornRef::ContainerGamePlay, initial);
  }
};

void BM_SaveDataObject(benchmark::State& state) {
  Store s(static_cast<int>(state.range(0)));
  const int target = static_cast<int>(state.range(0)) / 2;
  // Moves the box by 0.5 before each save, so an iteration does not repeat the position of the one
  // before.
  float x = 0;
  for (auto _ : state)
    s.controller->SaveDataObject(*s.box, "icon" + std::to_string(target), "Goods" + std::to_string(target), 12,
                                 {x += 0.5f, 0, 1}, {0, 90, 0});
}
BENCHMARK(BM_SaveDataObject)->Arg(10)->Arg(100)->Arg(1000);

void BM_AddDataObjectExisting(benchmark::State& state) {
  Store s(static_cast<int>(state.range(0)));
  // Names the last seeded record's title and icon but places it at (0, 0, 0). With 10 records the
  // seeded one is at (9, 0, 1), so the two texts differ in the position.
  const std::string id = Record(static_cast<int>(state.range(0)) - 1, {0, 0, 0});
  for (auto _ : state) s.controller->AddDataObject(id);
}
BENCHMARK(BM_AddDataObjectExisting)->Arg(10)->Arg(100)->Arg(1000);

void BM_UpdateDataObject(benchmark::State& state) {
  Store s(static_cast<int>(state.range(0)));
  VornBox& box = s.box->AddComponent<VornBox>();
  const int target = static_cast<int>(state.range(0)) - 1;
  // The position must be the seeded one, (target, 0, 1), for this to be the exact text of the last
  // record.
  const std::string up = Record(target, {static_cast<float>(target), 0, 1});
  std::string down = up;
  down.replace(down.find("/0/12/"), 6, "/0/11/");
  bool flip = false;
  for (auto _ : state) {
    // 12 -> 11 and back, so the store keeps its size.
    if ((flip = !flip))
      s.controller->UpdateDataObject(up, 1, box.CountItems);
    else
      s.controller->UpdateDataObject(down, -1, box.CountItems);
  }
}
BENCHMARK(BM_UpdateDataObject)->Arg(10)->Arg(100)->Arg(1000);

void BM_RemoveThenAdd(benchmark::State& state) {
  Store s(static_cast<int>(state.range(0)));
  // Matches seeded record 0 character for character, since that one also stands at (0, 0, 1).
  const std::string id = Record(0, {0, 0, 1});
  for (auto _ : state) {
    s.controller->RemoveObject(id);
    s.controller->AddDataObject(id);
  }
}
BENCHMARK(BM_RemoveThenAdd)->Arg(10)->Arg(100)->Arg(1000);

// One frame in which 100 carried or pushed boxes each rewrite their record,
// then the end-of-frame commit to the SQLite file, on a save of 100 or 1,000
// records. Target: under 2 ms.
void BM_FrameOf100BoxesSaving(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  // mkdtemp overwrites the X characters in place, so it needs a writable buffer and not a literal.
  std::string pattern = (std::filesystem::temp_directory_path() / "vm-bench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  {
    // The inner scope ends the engine and the opened store before the directory under them is
    // removed.
    engine::Engine engine{engine::EngineConfig{1, false}};
    engine::PrefsOpenResult r = engine::OpenPreferences(dir, engine.log());
    if (!r) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    engine.Provide<engine::Preferences>(r.store);
    auto& controller = engine.scene().Create("Controller").AddComponent<VornController>();
    engine::GameObject& box = engine.scene().Create("Interactive Box");
    std::string text;
    for (int i = 0; i < records; ++i) text += (i ? "\n" : "") + Record(i, {static_cast<float>(i), 0, 1});
    r.store->SetString(VornRef::ContainerGamePlay, text);
    // The names are built ahead so that the timed frames do not pay for making them.
    std::vector<std::string> icons, titles;
    for (int i = 0; i < 100; ++i) {
      icons.push_back("icon" + std::to_string(i));
      titles.push_back("Goods" + std::to_string(i));
    }
    float t = 0;
    for (auto _ : state) {
      // Shifts all 100 boxes a little each frame: box 3 is saved at x 3.01, then at about 3.02.
      t += 0.01f;
      for (int i = 0; i < 100; ++i)
        controller.SaveDataObject(box, icons[static_cast<std::size_t>(i)], titles[static_cast<std::size_t>(i)], 12,
                                  {static_cast<float>(i) + t, 0, 1}, {0, 90, 0});
      r.store->Flush();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FrameOf100BoxesSaving)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
