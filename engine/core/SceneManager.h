#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Scenes by build index. A scene is a function that builds its objects; a load
// replaces the current scene at the end of the frame, keeping only objects
// marked to survive scene loads.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  void Register(int buildIndex, std::string name, Builder build);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  bool IsValid(int buildIndex) const;
  // Build index of a scene name, or -1.
  int IndexOf(std::string_view name) const;
  const std::string& NameOf(int buildIndex) const;
  int activeSceneIndex() const { return active_; }

  // Queues a load for the end of this frame; an unknown index is logged and ignored.
  void LoadScene(Engine& engine, int buildIndex);
  // Builds the scene right away (start-up and tests).
  void LoadNow(Engine& engine, int buildIndex);
  // Runs a queued load; called by the engine at the end of each frame.
  void ProcessPendingLoad(Engine& engine);

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> scenes_;
  int active_ = -1;
  int pending_ = -1;
};

}  // namespace engine
