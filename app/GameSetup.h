#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

// The scenes of the build, by build index: the game's three, then the
// galleries for anyone changing the toolkit or the art.
void RegisterScenes(engine::SceneManager& scenes);

// Installs every platform service on the engine: the one place that decides
// which backend serves which interface. Headless gets the null renderer and
// the null sound device. Opens the save in dataDir (the store then commits at
// the end of every frame). False with the reason in error.
bool InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir, bool headless, std::string& error);
