#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

// The pause menu's behaviour, on its panel. While the panel shows, game time
// stands still (doors, routines, customers), the sound effects that were
// playing are silenced and the music plays quieter; hiding it gives all of
// that back. Its buttons return to the main menu or quit.
class PauseMenu : public engine::Behaviour {
 public:
  static constexpr float kMusicLevel = 0.35f;
  static constexpr int kMenuScene = 1;

  void OnEnable() override;
  void OnDisable() override;
  // Leaves the store for the main menu (what the player built is saved as it goes).
  void BackToMenu();
  void QuitGame();

 private:
  float timeScale_ = 1;
  std::vector<engine::Ref<engine::AudioSource>> silenced_;
};
