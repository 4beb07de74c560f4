#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {

// The window's drawable size in pixels; the window backend keeps it current.
struct Screen {
  int width = 1280;
  int height = 720;
  // Whether the window fills the display. The game may set it; a window
  // follows it at the next frame and writes back what it could do.
  bool fullScreen = false;
};

struct EngineConfig {
  std::uint32_t seed = 12345;
  bool logEcho = true;
};

// The one object that holds the running game: time, random numbers, log,
// platform services, the scene and the frame loop. There is no other global.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Services& services() { return services_; }
  SceneManager& scenes() { return scenes_; }
  Screen& screen() { return screen_; }

  // Registers a service under interface I; a service that is also an
  // EngineSystem joins the frame.
  template <class I, class Impl>
  void Provide(std::shared_ptr<Impl> impl) {
    services_.Provide<I>(std::static_pointer_cast<I>(impl));
    if constexpr (std::is_base_of_v<EngineSystem, Impl>) AddSystem(impl);
  }
  void AddSystem(std::shared_ptr<EngineSystem> system);
  const std::vector<std::shared_ptr<EngineSystem>>& systems() const { return systems_; }

  // Runs one frame of realDelta seconds (see docs/architecture.md for the order).
  void Step(float realDelta);
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  void NotifyComponentAdded(Component& c);
  void NotifyComponentRemoved(Component& c);
  void NotifySceneLoaded();

 private:
  Log log_;
  Time time_;
  Random random_;
  Services services_;
  SceneManager scenes_;
  Screen screen_;
  std::vector<std::shared_ptr<EngineSystem>> systems_;
  std::unique_ptr<Scene> scene_;
  float fixedAccumulator_ = 0;
  bool quit_ = false;
};

}  // namespace engine
