#pragma once

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace game {

// Registers the game's three scenes by build index: 0 "Loading", 1 "Menu",
// 2 "Game".
void RegisterGameScenes(engine::Engine& engine);
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game

// The launcher names it without the namespace.
using game::RegisterGameScenes;
