/*
 * Times the physics world at fixed steps: ray casts through a shop, mostly resting bodies, bodies
 * kept awake, and a whole shop frame with a moving character. World joins an engine to a
 * PhysicsWorld and offers Box and Step, which the benchmarks use to fill and advance the scene.
 * BuildStore lays out the shop shared by the ray and frame benchmarks. Each benchmark runs some
 * steps before its timed loop, so first-step work is not counted.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct World {
  Engine engine{EngineConfig{42, false}};
  // Takes the engine in its constructor, so engine must stay declared above it: members are built
  // in declaration order.
  std::shared_ptr<PhysicsWorld> physics = std::make_shared<PhysicsWorld>(engine);
  World() { engine.Provide<PhysicsWorld>(physics); }

  // Returns the collider so that the caller can turn it into a trigger or reach its object to add
  // a Rigidbody.
  BoxCollider& Box(Vector3 p, Vector3 size, int layer = 0) {
    GameObject& o = engine.scene().Create("Box");
    o.transform().SetPosition(p);
    o.SetLayer(layer);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    return c;
  }
  void Step() { engine.Step(Time::kFixedDeltaTime); }
};

// About 300 colliders laid out like the store: floor, walls, rows of shelf units
// with boxes of goods on them, counters and a few trigger zones.
void BuildStore(World& w) {
  // The floor's top is at y 0, and the walls' inner faces are at x 20 and z 15 on either side,
  // flush with its edges.
  w.Box({0, -0.5f, 0}, {40, 1, 30});
  w.Box({-20.5f, 2, 0}, {1, 4, 30});
  w.Box({20.5f, 2, 0}, {1, 4, 30});
  w.Box({0, 2, -15.5f}, {40, 4, 1});
  w.Box({0, 2, 15.5f}, {40, 4, 1});
  // 48 units with five goods each give 288 colliders; floor, walls, counters and zones bring the
  // boxes to 300. The goods are centred 0.5 in front of the unit's middle, just clear of its 0.3
  // half depth.
  for (int row = 0; row < 6; ++row)
    for (int unit = 0; unit < 8; ++unit) {
      const Vector3 base{-14.0f + unit * 4.0f, 0, -10.0f + row * 4.0f};
      w.Box(base + Vector3{0, 1, 0}, {2, 2, 0.6f}, 11);
      for (int good = 0; good < 5; ++good)
        w.Box(base + Vector3{-0.7f + good * 0.35f, 1.5f, 0.5f}, {0.3f, 0.3f, 0.3f}, 6);
    }
  for (int i = 0; i < 4; ++i) w.Box({-16.0f + i * 3.0f, 0.5f, 12}, {2, 1, 0.8f});
  for (int i = 0; i < 3; ++i) {
    BoxCollider& zone = w.Box({-16.0f + i * 3.0f, 1, 13.5f}, {2, 2, 1.5f});
    zone.isTrigger = true;
  }
  GameObject& player = w.engine.scene().Create("Player");
  player.transform().SetPosition({0, 1.1f, 13});
  player.AddComponent<CharacterController>();
}

void BM_RaycastStore(benchmark::State& state) {
  World w;
  BuildStore(w);
  w.Step();
  Random& r = w.engine.random();
  std::vector<std::pair<Vector3, Vector3>> rays;
  // The rays are drawn before timing, so the loop measures casting alone. Their number must stay a
  // power of two, because the loop wraps its index with & 1023.
  for (int i = 0; i < 1024; ++i) {
    const Vector3 o{r.Float(-18, 18), r.Float(0.5f, 2.5f), r.Float(-13, 13)};
    const float a = r.Float(0, 6.2831853f), p = r.Float(-0.6f, 0.3f);
    // Yaw a and pitch p give a direction of length 1, so the 6.0 passed to Raycast is a distance
    // in world units.
    rays.push_back({o, {std::cos(a) * std::cos(p), std::sin(p), std::sin(a) * std::cos(p)}});
  }
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    const auto& ray = rays[i++ & 1023];
    // The mask has every bit set but bit 21, which leaves that one layer out.
    hits += w.physics->Raycast(ray.first, ray.second, 6.0f, ~(1 << 21), hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["colliders"] = static_cast<double>(w.physics->colliderCount());
  // i has counted the casts by now; the max keeps the division valid if there were none.
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(std::max<std::size_t>(i, 1));
}
BENCHMARK(BM_RaycastStore);

// 100 boxes at rest in a grid, 20 more dropping from above (put back up once they land).
void BM_Step100Resting20Falling(benchmark::State& state) {
  World w;
  w.Box({0, -0.5f, 0}, {60, 1, 60});
  // Column i % 10 and row i / 10, spaced 4 apart: box 37 stands at x 10, z -6. A centre at 0.5
  // puts the unit cube exactly on the floor.
  for (int i = 0; i < 100; ++i)
    w.Box({-18.0f + (i % 10) * 4.0f, 0.5f, -18.0f + (i / 10) * 4.0f}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
  for (int i = 0; i < 150; ++i) w.Step();  // let them settle and sleep
  std::vector<Rigidbody*> falling;
  // These fall along z 20, beyond the last resting row at z 18, so they do not strike the grid.
  // Starting heights from 6 to 10 spread out their landings.
  for (int i = 0; i < 20; ++i) {
    auto& c = w.Box({-19.0f + i * 2.0f, 6.0f + static_cast<float>(i % 5), 20}, {0.5f, 0.5f, 0.5f});
    falling.push_back(&c.gameObject().AddComponent<Rigidbody>());
  }
  for (auto _ : state) {
    for (Rigidbody* rb : falling)
      if (rb->transform().position().y < 1.5f) {
        // The velocity is cleared too, or the box would start its next drop at the speed of the
        // last. The limit of 1.5 is above the 0.25 at which such a box would rest, so every fall
        // reaches it.
        rb->transform().SetPosition({rb->transform().position().x, 10, 20});
        rb->velocity = Vector3::zero();
      }
    w.Step();
  }
  state.counters["bodies"] = static_cast<double>(w.physics->bodyCount());
}
BENCHMARK(BM_Step100Resting20Falling)->Unit(benchmark::kMicrosecond);

// The same 100 boxes kept awake, each step solving every resting contact.
void BM_Step100AwakeBoxes(benchmark::State& state) {
  World w;
  w.Box({0, -0.5f, 0}, {60, 1, 60});
  std::vector<Rigidbody*> bodies;
  // Two layers of 50: box 73 is at (-3, 1.51, -5), right above box 23 at (-3, 0.5, -5). The 0.01
  // gap keeps the pairs from overlapping at the start.
  for (int i = 0; i < 100; ++i)
    bodies.push_back(
        &w.Box({-9.0f + (i % 10) * 2.0f, 0.5f + static_cast<float>(i / 50) * 1.01f, -9.0f + ((i / 10) % 5) * 2.0f},
               {1, 1, 1})
             .gameObject()
             .AddComponent<Rigidbody>());
  for (int i = 0; i < 50; ++i) w.Step();
  for (auto _ : state) {
    // Repeated before each step, since a body left at rest could fall asleep and drop out of the
    // work being measured.
    for (Rigidbody* rb : bodies) rb->WakeUp();
    w.Step();
  }
}
BENCHMARK(BM_Step100AwakeBoxes)->Unit(benchmark::kMicrosecond);

// One frame of the store: the transform sync of ~300 colliders, a step, and the player's move.
void BM_StoreFrame(benchmark::State& state) {
  World w;
  BuildStore(w);
  auto* cc = w.engine.scene().Find("Player")->GetComponent<CharacterController>();
  for (int i = 0; i < 10; ++i) w.Step();
  float t = 0;
  for (auto _ : state) {
    w.Step();
    t += Time::kFixedDeltaTime;
    // The heading turns with t, so the player swings back and forth, up to about 8 units each way
    // in x, and does not walk off in one direction.
    cc->Move(Vector3{std::cos(t), 0, std::sin(t) * 0.2f} * (8 * Time::kFixedDeltaTime));
    if (!cc->isGrounded()) cc->Move(w.physics->gravity() * Time::kFixedDeltaTime);
  }
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
