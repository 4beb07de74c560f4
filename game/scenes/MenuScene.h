#pragma once

namespace engine {
class Engine;
}

namespace game {

// Build index 1: the store front seen from across the street, with the start
// button (VornMain::StartGame), a small settings panel, the quit button and
// a carousel of playing tips.
class MenuScene {
 public:
  static constexpr int kBuildIndex = 1;
  static constexpr const char* kName = "Menu";

  static void Build(engine::Engine& engine);
};

}  // namespace game
