#include "app/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/prefs/OpenPreferences.h"

void RegisterScenes(engine::SceneManager& scenes) {
  // The loading, menu and game scenes take these places as they arrive.
  scenes.Register(0, "Empty", [](engine::Engine&) {});
}

bool InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir, std::string& error) {
  engine::PrefsOpenResult prefs = engine::OpenPreferences(dataDir, engine.log());
  if (!prefs) {
    error = prefs.error;
    return false;
  }
  engine.Provide<engine::Preferences>(prefs.store);
  return true;
}
