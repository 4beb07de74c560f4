#pragma once

namespace engine {
class Engine;
}

namespace game {

// Build index 0: the title and a progress bar while VornLoading waits its 3
// seconds, and the advert bridge "AdManager", which stays for the whole run.
class LoadingScene {
 public:
  static constexpr int kBuildIndex = 0;
  static constexpr const char* kName = "Loading";

  static void Build(engine::Engine& engine);
};

}  // namespace game
