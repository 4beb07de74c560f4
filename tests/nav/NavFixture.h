#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"

// A small shop floor: 20 x 12 units with its top at y = 0, split by two walls
// into three bays joined at opposite ends, so the way from west to east winds:
//
//   z = +6  +-----------+-----------------+
//           |   west    |  mid     W      |
//           |    A      W  (gap)   a  east|
//   z = +2  |           a          l      |
//           |   gap     l          l  B   |
//   z = -2  |           l                 |
//           |           |     (gap)       |
//   z = -6  +-----------+-----------------+
//         x = -10     x = -3     x = 3   x = 10
//
// Wall A stands at x = -3 from z = -6 to z = 2; wall B at x = 3 from z = -2 to z = 6.
struct NavFixture : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::Engine engine{engine::EngineConfig{7, false}};
  engine::Scene& scene = engine.scene();
  std::shared_ptr<engine::NavMeshSystem> nav;

  explicit NavFixture(engine::NavMeshSettings settings = {}) : nav(std::make_shared<engine::NavMeshSystem>(settings)) {
    engine.Provide<engine::NavMeshSystem>(nav);
    engine::SceneBatch batch(scene);
    Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 12}, engine::NavMeshSource::Kind::Walkable);
    Box("WallA", {-3, 1, -2}, {0.4f, 2, 8}, engine::NavMeshSource::Kind::Obstacle);
    Box("WallB", {3, 1, 2}, {0.4f, 2, 8}, engine::NavMeshSource::Kind::Obstacle);
  }

  engine::GameObject& Box(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                          engine::NavMeshSource::Kind kind) {
    engine::GameObject& o = scene.Create(name);
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<engine::NavMeshSource>();
    s.kind = kind;
    s.size = size;
    return o;
  }

  engine::NavMeshAgent& Agent(const std::string& name, engine::Vector3 at, float speed = 3.5f) {
    engine::GameObject& o = scene.Create(name);
    o.transform().SetPosition(at);
    auto& a = o.AddComponent<engine::NavMeshAgent>();
    a.speed = speed;
    return a;
  }

  engine::NavMeshObstacle& Obstacle(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                                    float yawDegrees = 0) {
    engine::GameObject& o = scene.Create(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles({0, yawDegrees, 0});
    auto& ob = o.AddComponent<engine::NavMeshObstacle>();
    ob.size = size;
    return ob;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Steps until done() holds or the time runs out; true when done() held.
  bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& eachFrame = {}) {
    for (float t = 0; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
  static bool Arrived(const engine::NavMeshAgent& a) {
    return !a.pathPending() && !a.hasPath() && a.velocity().magnitude() < 1e-4f;
  }
  static float Flat(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};
