/*
 * Freezes time and quiets sound while the menu is enabled, and undoes both on disable from the
 * state saved in timeScale_ and silenced_.
 */
#include "game/shell/PauseMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "vornkit/VornAudio.h"
#include "vornkit/VornBackend.h"

void PauseMenu::OnEnable() {
  timeScale_ = engine().time().timeScale;
  engine().time().timeScale = 0;
  VornAudio* audio = scene().FindObjectOfType<VornAudio>();
  if (audio) audio->MusicLevel = kMusicLevel;
  for (engine::AudioSource* source : scene().FindObjectsOfType<engine::AudioSource>()) {
    // Sources that are already muted are skipped and not remembered, so OnDisable() does not
    // unmute something that was silent before the pause.
    if ((audio && source == audio->MusicBg) || source->mute || !source->isPlaying()) continue;
    source->mute = true;
    silenced_.emplace_back(source);
  }
}

void PauseMenu::OnDisable() {
  engine().time().timeScale = timeScale_;
  if (VornAudio* audio = scene().FindObjectOfType<VornAudio>()) audio->MusicLevel = 1;
  for (const engine::Ref<engine::AudioSource>& source : silenced_)
    if (source) source->mute = false;
  silenced_.clear();
}

void PauseMenu::BackToMenu() {
  // Hiding the panel first runs OnDisable(), which restores the time scale before the next scene
  // loads.
  gameObject().SetActive(false);
  VornBackend::LoadSceneMode(engine(), Vornkit::Enum::SceneLoadMode::target, kMenuScene);
}

void PauseMenu::QuitGame() {
  gameObject().SetActive(false);
  engine().RequestQuit();
}
