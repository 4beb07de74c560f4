/*
 * Starts the music and hooks the click sound to the scene's buttons once, then copies the stored
 * volumes onto both sources every frame, so a changed setting is heard without any notification.
 */
#include "vornkit/VornAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "vornkit/VornBackend.h"

using Vornkit::Enum::VolumeMode;

void VornAudio::Start() {
  if (MusicBg) MusicBg->Play();
  // A weak reference: buttons that survive the scene outlive this source.
  engine::Ref<engine::AudioSource> click(SoundClick);
  for (engine::ui::Button* button : scene().FindObjectsOfType<engine::ui::Button>(true))
    button->onClick.AddListener([click] {
      if (click) click->Play();
    });
}

void VornAudio::LateUpdate() {
  const auto* prefs = engine().services().Find<engine::Preferences>();
  if (!prefs) return;
  // A stored music volume of 1 with MusicLevel 0.5 plays at 0.5; the click has no such factor.
  if (MusicBg) MusicBg->volume = VornBackend::GetVolume(*prefs, VolumeMode::music) * MusicLevel;
  if (SoundClick) SoundClick->volume = VornBackend::GetVolume(*prefs, VolumeMode::sound);
}

void VornAudio::Fields(engine::FieldVisitor& f) {
  f.Field("MusicBg", MusicBg);
  f.Field("SoundClick", SoundClick);
  f.Field("MusicLevel", MusicLevel);
}
