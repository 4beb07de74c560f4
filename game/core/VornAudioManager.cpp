/*
 * Hooks the click sound to the buttons found at start, and on request plays one randomly chosen
 * source of a set.
 */
#include "game/core/VornAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

void VornAudioManager::Start() {
  // A weak reference: buttons that survive the scene outlive this source.
  engine::Ref<engine::AudioSource> click(ClickSound);
  // Runs once, so a button created later has no listener from here.
  for (engine::ui::Button* button : scene().FindObjectsOfType<engine::ui::Button>(true))
    button->onClick.AddListener([click] {
      if (click) click->Play();
    });
}

void VornAudioManager::SoundPlay(const std::vector<engine::AudioSource*>& SD) {
  if (SD.empty()) return;
  // Three sources ask for an index from 0 to 2; the check above keeps the upper bound from
  // becoming -1.
  const int i = engine().random().Int(0, static_cast<int>(SD.size()) - 1);
  // Drawing a null entry plays nothing.
  if (engine::AudioSource* source = SD[static_cast<std::size_t>(i)]) source->Play();
}

void VornAudioManager::PlayClick() {
  if (ClickSound) ClickSound->Play();
}

void VornAudioManager::Fields(engine::FieldVisitor& f) {
  f.Field("SoundCash", SoundCash);
  f.Field("SoundEarn", SoundEarn);
  f.Field("SoundItemPut", SoundItemPut);
  f.Field("SoundBigBox", SoundBigBox);
  f.Field("ClickSound", ClickSound);
}
