/*
 * Owns the scene and drives each frame in a fixed order. Step advances the clock, runs the fixed
 * steps that are due, then goes through update, routines, late update and rendering. Destroyed
 * objects are processed after the end-of-frame routines, and a pending load comes last, after the
 * systems' EndFrame.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineConfig config) : random_(config.seed), scene_(std::make_unique<Scene>(*this)) {
  log_.SetEcho(config.logEcho);
}

Engine::~Engine() {
  // Objects go first, while the systems that track their components still exist.
  scene_->DestroyAll();
  scene_.reset();
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
  if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  const int order = system->order();
  // Finds the place after systems of equal order, so ties keep the order in which they were added.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const std::shared_ptr<EngineSystem>& s) { return o < s->order(); });
  systems_.insert(at, std::move(system));
}

void Engine::NotifyComponentAdded(Component& c) {
  for (auto& s : systems_) s->OnComponentAdded(c);
}

void Engine::NotifyComponentRemoved(Component& c) {
  for (auto& s : systems_) s->OnComponentRemoved(c);
}

void Engine::NotifySceneLoaded() {
  for (auto& s : systems_) s->OnSceneLoaded(*this);
}

void Engine::Step(float realDelta) {
  realDelta = std::max(0.0f, realDelta);
  time_.realtimeSinceStartup += realDelta;
  time_.unscaledDeltaTime = realDelta;
  // The cap limits game time only; realtimeSinceStartup has already taken the full delta.
  const float dt = std::min(realDelta, Time::kMaximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;

  for (auto& s : systems_) s->BeginFrame(*this);
  scene_->RunPendingStarts();

  // Fixed steps: as many as the accumulated time asks for.
  fixedAccumulator_ += dt;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
  // tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6f) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    scene_->FixedUpdate();
    for (auto& s : systems_) s->FixedStep(*this, time_.fixedDeltaTime);
    scene_->RunPendingStarts();
  }
  time_.inFixedStep = false;
  // Fixed-step hooks saw the fixed step as deltaTime; the hooks below need the frame's own.
  time_.deltaTime = dt;

  scene_->RunPendingStarts();
  scene_->Update();
  scene_->ResumeRoutines(false);
  for (auto& s : systems_) s->AfterUpdate(*this);
  scene_->LateUpdate();
  for (auto& s : systems_) s->Render(*this);
  scene_->ResumeRoutines(true);
  scene_->ProcessDestroys();
  for (auto& s : systems_) s->EndFrame(*this);
  scenes_.ProcessPendingLoad(*this);
}

}  // namespace engine
