/*
 * Keeps a table of scene builders and swaps the running scene for another. A request only records
 * an index; the swap happens when the engine processes it, so game code never loses its objects in
 * the middle of a frame phase.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  if (buildIndex < 0) return;
  // Registering index 3 in an empty table makes four entries; 0 to 2 have no builder and stay
  // invalid until registered.
  if (static_cast<std::size_t>(buildIndex) >= scenes_.size()) scenes_.resize(static_cast<std::size_t>(buildIndex) + 1);
  scenes_[static_cast<std::size_t>(buildIndex)] = {std::move(name), std::move(build)};
}

bool SceneManager::IsValid(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < sceneCount() && scenes_[static_cast<std::size_t>(buildIndex)].build;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  return IsValid(buildIndex) ? scenes_[static_cast<std::size_t>(buildIndex)].name : kNone;
}

void SceneManager::LoadScene(Engine& engine, int buildIndex) {
  if (!IsValid(buildIndex)) {
    engine.log().Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  // A second request in the same frame replaces the first.
  pending_ = buildIndex;
}

void SceneManager::LoadNow(Engine& engine, int buildIndex) {
  if (!IsValid(buildIndex)) {
    engine.log().Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  // Cleared before the builder runs, so a load that the builder itself requests stays queued.
  pending_ = -1;
  engine.scene().UnloadForSceneChange();
  active_ = buildIndex;
  {
    // Closes before the notification below, so the new objects are woken first unless an outer
    // batch is still open.
    SceneBatch batch(engine.scene());
    scenes_[static_cast<std::size_t>(buildIndex)].build(engine);
  }
  engine.NotifySceneLoaded();
}

void SceneManager::ProcessPendingLoad(Engine& engine) {
  if (pending_ >= 0) LoadNow(engine, pending_);
}

}  // namespace engine
