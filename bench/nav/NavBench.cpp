/*
 * Times the navigation system on a synthetic shop floor: a full mesh rebuild, frames of a walking
 * crowd, and frames in which one carving obstacle moves. Each benchmark builds its own Store,
 * whose constructor places the walkable and obstacle sources that the mesh is made from. The crowd
 * and obstacle benchmarks add their objects next, then call NotifySceneLoaded and step the engine
 * before timing starts, so the work of the first frames stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A store of 40 x 30 units: floor tiles, outer walls, ten aisles of shelf
// units, checkout counters and pillars, about three hundred sources.
struct Store {
  Engine engine{EngineConfig{42, false}};
  std::shared_ptr<NavMeshSystem> nav = std::make_shared<NavMeshSystem>();
  int sources = 0;

  Store() {
    engine.Provide<NavMeshSystem>(nav);
    SceneBatch batch(engine.scene());
    // Twelve tiles of 10 x 10 with centres at x -15 to 15 and z -10 to 10, which together cover
    // the 40 x 30 floor without gaps. Each is 0.1 thick and centred at -0.05, so the walking
    // surface is at y 0.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        Box({-15.0f + 10.0f * static_cast<float>(i), -0.05f, -10.0f + 10.0f * static_cast<float>(j)}, {10, 0.1f, 10},
            NavMeshSource::Kind::Walkable);
    Box({0, 1.5f, -15}, {40, 3, 0.3f}, NavMeshSource::Kind::Obstacle);
    Box({0, 1.5f, 15}, {40, 3, 0.3f}, NavMeshSource::Kind::Obstacle);
    Box({-20, 1.5f, 0}, {0.3f, 3, 30}, NavMeshSource::Kind::Obstacle);
    Box({20, 1.5f, 0}, {0.3f, 3, 30}, NavMeshSource::Kind::Obstacle);
    // Makes 240 shelf units. The two sides of an aisle are 0.62 apart and 0.6 deep, so they stand
    // almost back to back, and the next pair starts 2.4 further on. That leaves a lane of 1.18 to
    // walk in.
    for (int aisle = 0; aisle < 10; ++aisle)
      for (int unit = 0; unit < 12; ++unit)
        for (int side = 0; side < 2; ++side)
          Box({-16.0f + 2.2f * static_cast<float>(unit), 1.0f,
               -11.0f + 2.4f * static_cast<float>(aisle) + 0.62f * static_cast<float>(side)},
              {2.0f, 2.0f, 0.6f}, NavMeshSource::Kind::Obstacle);
    for (int c = 0; c < 4; ++c)
      Box({12.0f, 0.5f, -10.0f + 4.0f * static_cast<float>(c)}, {3, 1, 1}, NavMeshSource::Kind::Obstacle);
    for (int p = 0; p < 40; ++p)
      Box({-18.0f + 0.9f * static_cast<float>(p), 1.5f, 13.8f}, {0.4f, 3, 0.4f}, NavMeshSource::Kind::Obstacle);
  }

  // The running count both names the object and ends up as the "sources" counter, so sources
  // should be added through here.
  void Box(Vector3 at, Vector3 size, NavMeshSource::Kind kind) {
    GameObject& o = engine.scene().Create("Source" + std::to_string(sources++));
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<NavMeshSource>();
    s.size = size;
    s.kind = kind;
  }

  // A random open spot of the floor.
  Vector3 Spot() {
    // Draws points until one lies within 0.2 of the mesh, and returns the point on the mesh, not
    // the one drawn. It does not return if the store has no walkable area. The ranges stay 1 unit
    // inside the floor's edges.
    for (;;) {
      const Vector3 p(engine.random().Float(-19.0f, 19.0f), 0, engine.random().Float(-14.0f, 14.0f));
      NavMeshHit hit;
      if (nav->SamplePosition(p, 0.2f, hit)) return hit.position;
    }
  }
};

void BM_BuildStoreMesh(benchmark::State& state) {
  Store store;
  for (auto _ : state) benchmark::DoNotOptimize(store.nav->Rebuild());
  state.counters["sources"] = store.sources;
}
BENCHMARK(BM_BuildStoreMesh)->Unit(benchmark::kMillisecond);

// One frame of navigation for a crowd of customers walking between random
// spots; an arrived customer is sent on at once.
void BM_CrowdFrame(benchmark::State& state) {
  Store store;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = store.engine.scene().Create("Customer" + std::to_string(i));
    o.transform().SetPosition(store.Spot());
    auto& a = o.AddComponent<NavMeshAgent>();
    a.speed = store.engine.random().Float(1.0f, 2.5f);
    agents.push_back(&a);
  }
  store.engine.NotifySceneLoaded();
  for (NavMeshAgent* a : agents) a->SetDestination(store.Spot());
  // 120 steps of 1/60 s are two simulated seconds.
  for (int i = 0; i < 120; ++i) store.engine.Step(kFrame);  // past the first path searches
  for (auto _ : state) {
    // A new goal is given only when no path is held and none is being searched for. Without the
    // pending test, an agent waiting for its search would get another goal every frame.
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && !a->hasPath()) a->SetDestination(store.Spot());
    store.engine.Step(kFrame);
  }
  state.counters["agents"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Putting one piece of furniture down somewhere else: its hole is lifted and cut again.
void BM_CarveOneObstacle(benchmark::State& state) {
  Store store;
  GameObject& crate = store.engine.scene().Create("Crate");
  crate.transform().SetPosition({-18, 0.5f, 13});
  auto& ob = crate.AddComponent<NavMeshObstacle>();
  ob.size = {1.2f, 1, 1.2f};
  // The crate moves before every timed step and so never stays put; carving limited to stationary
  // obstacles would leave nothing to measure.
  ob.carveOnlyStationary = false;
  store.engine.NotifySceneLoaded();
  store.engine.Step(kFrame);
  bool flip = false;
  for (auto _ : state) {
    // The first pass goes to x -16, away from the starting -18, so every iteration is a real move.
    // The crate is 1.2 wide, so the old and new footprints do not overlap.
    flip = !flip;
    crate.transform().SetPosition(flip ? Vector3(-16, 0.5f, 13) : Vector3(-18, 0.5f, 13));
    store.engine.Step(kFrame);
  }
}
BENCHMARK(BM_CarveOneObstacle)->Unit(benchmark::kMicrosecond);

}  // namespace
